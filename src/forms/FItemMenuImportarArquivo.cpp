/*
 * Collects, in four numbered steps, a layout; a file with its type, separator and header flag;
 * either a new batch or an existing batch to complete; and the treatment rules held by
 * TFTratamentoImportacao. Choosing a layout through the combo fills defaults from that layout's
 * record: header, skill, validity days and the rest and open-lead rules. Choosing a file sets its
 * type from the extension and counts its lines. PreVisualizar gathers the widgets with getEstado
 * and lets RegrasImportarArquivo::Validar refuse them, focusing the field concerned. It then runs
 * the preview and the import summary through the replaceable callbacks AbrirPreVisualizacao and
 * AbrirResumo, and clears the screen.
 */
#include "forms/FItemMenuImportarArquivo.h"

#include "app/AcaoProtegida.h"
#include "app/Login.h"
#include "forms/ComboLookup.h"
#include "forms/FDetalheImportacao.h"
#include "forms/FPreVisualizarImportacao.h"
#include "foundation/Prompter.h"
#include "foundation/Tipos.h"
#include "frames/TratamentoImportacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TFItemMenuImportarArquivo::TFItemMenuImportarArquivo(QWidget *owner)
    : TFItemMenu(owner, QStringLiteral("Importar Arquivo"))
{
    auto *grpLayout = new QGroupBox(QStringLiteral("1. Layout"), pnlCorpo);
    cmbLayout = new QComboBox(grpLayout);
    // The lookup ties the combo to the Layouts DAO, showing lay_Desc and keyed on id_Layout.
    // SyncDBLookupComboBox serves as the guard before Layouts' fields are read for the chosen row,
    // as in AoEscolherLayout, AtualizarTipo and getEstado.
    lkpLayout = new TComboLookupDAO(cmbLayout, &Layouts, QStringLiteral("lay_Desc"), QStringLiteral("id_Layout"));
    (new QHBoxLayout(grpLayout))->addWidget(cmbLayout);

    auto *grpArquivo = new QGroupBox(QStringLiteral("2. Arquivo"), pnlCorpo);
    edtArquivo = new QLineEdit(grpArquivo);
    btnArquivo = new QPushButton(QStringLiteral("..."), grpArquivo);
    rbExcel = new QRadioButton(QStringLiteral("Arquivo Excel"), grpArquivo);
    rbCSV = new QRadioButton(QStringLiteral("Arquivo CSV"), grpArquivo);
    cmbSeparador = new QComboBox(grpArquivo);
    // These three entries are the indices SeparadorCSVToIndex is compared against and the index
    // getEstado reports as IndiceSeparador.
    cmbSeparador->addItems({QStringLiteral("Separado por Ponto e Vírgula ;"), QStringLiteral("Separado por Vírgula ,"),
                            QStringLiteral("Separado por Tabulação")});
    chkHeader = new QCheckBox(QStringLiteral("Possui Header"), grpArquivo);
    lblQtdeRegistros = new QLabel(grpArquivo);
    auto *linhaArquivo = new QHBoxLayout;
    linhaArquivo->addWidget(edtArquivo, 1);
    linhaArquivo->addWidget(btnArquivo);
    auto *linhaTipo = new QHBoxLayout;
    linhaTipo->addWidget(rbExcel);
    linhaTipo->addWidget(rbCSV);
    linhaTipo->addWidget(cmbSeparador);
    linhaTipo->addWidget(chkHeader);
    linhaTipo->addStretch();
    linhaTipo->addWidget(lblQtdeRegistros);
    auto *layoutArquivo = new QVBoxLayout(grpArquivo);
    layoutArquivo->addLayout(linhaArquivo);
    layoutArquivo->addLayout(linhaTipo);

    auto *grpLote = new QGroupBox(QStringLiteral("3. Lote"), pnlCorpo);
    rbNovoLote = new QRadioButton(QStringLiteral("Criar um novo lote"), grpLote);
    rbComplemento = new QRadioButton(QStringLiteral("Complementar um lote já existente"), grpLote);
    grpNovoLote = new QGroupBox(QStringLiteral("Novo Lote"), grpLote);
    edtDescricaoLote = new QLineEdit(grpNovoLote);
    edtDescricaoLote->setMaxLength(200);
    cmbSkill = new QComboBox(grpNovoLote);
    lkpSkill = new TComboLookupDAO(cmbSkill, &Skills, QStringLiteral("skl_Desc"), QStringLiteral("id_Skill"));
    dtInicio = new QDateEdit(grpNovoLote);
    dtFim = new QDateEdit(grpNovoLote);
    for (QDateEdit *d : {dtInicio, dtFim}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    lblVigencia = new QLabel(grpNovoLote);
    chkListaRestritiva = new QCheckBox(QStringLiteral("Consultar Lista Restritiva (Procon)"), grpNovoLote);
    auto *vigencia = new QHBoxLayout;
    vigencia->addWidget(dtInicio);
    vigencia->addWidget(new QLabel(QStringLiteral("até"), grpNovoLote));
    vigencia->addWidget(dtFim);
    vigencia->addWidget(lblVigencia);
    vigencia->addStretch();
    auto *formNovo = new QFormLayout(grpNovoLote);
    formNovo->addRow(QStringLiteral("Descrição"), edtDescricaoLote);
    formNovo->addRow(QStringLiteral("Skill"), cmbSkill);
    formNovo->addRow(QStringLiteral("Vigencia Inicio / Fim"), vigencia);
    formNovo->addRow(QString(), chkListaRestritiva);
    grpComplemento = new QGroupBox(QStringLiteral("Lote a Complementar"), grpLote);
    cmbLote = new QComboBox(grpComplemento);
    // Batches are shown by LOTE_DESC_GERAL and keyed on id_Lote; getEstado also takes the batch's
    // skill from the same Lotes row.
    lkpLote = new TComboLookupDAO(cmbLote, &Lotes, QStringLiteral("LOTE_DESC_GERAL"), QStringLiteral("id_Lote"));
    (new QHBoxLayout(grpComplemento))->addWidget(cmbLote);
    auto *escolhaLote = new QHBoxLayout;
    escolhaLote->addWidget(rbNovoLote);
    escolhaLote->addWidget(rbComplemento);
    escolhaLote->addStretch();
    auto *layoutLote = new QVBoxLayout(grpLote);
    layoutLote->addLayout(escolhaLote);
    layoutLote->addWidget(grpNovoLote);
    layoutLote->addWidget(grpComplemento);

    frmTratamento = new TFTratamentoImportacao(pnlCorpo);
    btnPreVisualizar = new QPushButton(QStringLiteral("4. Pré-Visualizar e Importar Dados"), pnlCorpo);

    auto *layout = new QVBoxLayout(pnlCorpo);
    layout->addWidget(grpLayout);
    layout->addWidget(grpArquivo);
    layout->addWidget(grpLote);
    layout->addWidget(frmTratamento);
    auto *acoes = new QHBoxLayout;
    acoes->addStretch();
    acoes->addWidget(btnPreVisualizar);
    layout->addLayout(acoes);
    layout->addStretch();

    // The filter passed in is handed over as the selected filter, so the dialog opens on the type
    // that matches the chosen radio button.
    EscolherArquivoDialogo = [this](const QString &filtro) {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Arquivo"), QString(),
                                            QStringLiteral("Arquivos Excel (*.xlsx);;Arquivos CSV (*.csv);;"
                                                           "Arquivos Excel e CSV (*.xlsx *.csv);;Todos os Arquivos (*)"),
                                            const_cast<QString *>(&filtro));
    };
    // Gives std::nullopt when the preview dialog is not accepted; otherwise it gives the import's
    // result, whose idArquivo is passed on to AbrirResumo.
    AbrirPreVisualizacao = [this](int idLayout, const TRecParamArquivo &arquivo, const TRecParamTratamentoImp &trat,
                                  const TRecParamLoteComplemento &complemento, const TRecParamNovoLote &novo,
                                  TTipoLoteImportacao tipo) -> std::optional<TRetExecutarImportacao> {
        TFPreVisualizarImportacao previa(this, getIdCampanhaLogada());
        if (previa.AbrirLancamento(idLayout, arquivo, trat, complemento, novo, tipo) != QDialog::Accepted)
            return std::nullopt;
        return previa.getRetExecutarImportacao();
    };
    // True only when the summary dialog is accepted; PreVisualizar warns in every other case.
    AbrirResumo = [this](qint64 idArquivo) {
        TFDetalheImportacao resumo(this);
        return resumo.AbrirLancamento(idArquivo) == QDialog::Accepted;
    };

    // Both the lookup's click hook and the combo's activated signal lead to AoEscolherLayout,
    // which applies that layout's defaults.
    lkpLayout->OnClick = [this] { Proteger([this] { AoEscolherLayout(); }); };
    connect(cmbLayout, &QComboBox::activated, this, [this] { Proteger([this] { AoEscolherLayout(); }); });
    connect(btnArquivo, &QPushButton::clicked, this, [this] {
        Proteger([this] {
            // The filter follows the file-type radio buttons, and is Excel when neither is
            // checked.
            const QString filtro = rbCSV->isChecked() ? QStringLiteral("Arquivos CSV (*.csv)")
                                                      : QStringLiteral("Arquivos Excel (*.xlsx)");
            const QString arquivo = EscolherArquivoDialogo(filtro);
            if (!arquivo.isEmpty())
                EscolherArquivo(arquivo);
        });
    });
    connect(edtArquivo, &QLineEdit::editingFinished, this, [this] {
        Proteger([this] {
            // editingFinished also fires when focus leaves with the text unchanged. isModified
            // limits the work to typed text, and clearing it afterwards keeps the same text from
            // being handled twice.
            if (!edtArquivo->text().trimmed().isEmpty() && edtArquivo->isModified())
                EscolherArquivo(edtArquivo->text().trimmed());
            edtArquivo->setModified(false);
        });
    });
    // Switching between the two radios fires toggled on both, so AtualizarTipo runs twice. It only
    // reads the current state, so the second run changes nothing.
    connect(rbExcel, &QRadioButton::toggled, this, [this] { AtualizarTipo(); });
    connect(rbCSV, &QRadioButton::toggled, this, [this] { AtualizarTipo(); });
    connect(chkHeader, &QCheckBox::toggled, this, [this] { AtualizarQtdeRegistros(); });
    connect(rbNovoLote, &QRadioButton::toggled, this, [this] { AtualizarLote(); });
    connect(rbComplemento, &QRadioButton::toggled, this, [this] { AtualizarLote(); });
    connect(dtInicio, &QDateEdit::dateChanged, this, [this] { AtualizarVigencia(); });
    connect(dtFim, &QDateEdit::dateChanged, this, [this] { AtualizarVigencia(); });
    connect(btnPreVisualizar, &QPushButton::clicked, this, [this] { Proteger([this] { PreVisualizar(); }); });

    // The three lookup lists are loaded once here; only Lotes is read again, after each import.
    Proteger([this] {
        Layouts.Selecionar(0, TRegAtivo::atAtivo);
        Skills.Selecionar(0);
        // The qint64 cast chooses the Selecionar overload that takes an id for the value 0.
        Lotes.Selecionar(qint64(0));
        LimparTela();
    });
}

void TFItemMenuImportarArquivo::LimparTela()
{
    lkpLayout->setKeyValueDBLookupComboBox(QString());
    edtArquivo->clear();
    // A checked auto-exclusive radio button cannot be unchecked with setChecked(false).
    // Exclusivity is therefore turned off, both buttons are cleared, and it is turned back on,
    // leaving neither checked.
    rbExcel->setAutoExclusive(false);
    rbCSV->setAutoExclusive(false);
    rbExcel->setChecked(false);
    rbCSV->setChecked(false);
    rbExcel->setAutoExclusive(true);
    rbCSV->setAutoExclusive(true);
    // -1 leaves no separator chosen, so AtualizarTipo fills one in once CSV is checked.
    cmbSeparador->setCurrentIndex(-1);
    chkHeader->setChecked(false);
    QtdeLinhas = 0;
    lblQtdeRegistros->clear();
    rbNovoLote->setAutoExclusive(false);
    rbComplemento->setAutoExclusive(false);
    rbNovoLote->setChecked(false);
    rbComplemento->setChecked(false);
    rbNovoLote->setAutoExclusive(true);
    rbComplemento->setAutoExclusive(true);
    edtDescricaoLote->clear();
    lkpSkill->setKeyValueDBLookupComboBox(QString());
    lkpLote->setKeyValueDBLookupComboBox(QString());
    // The validity dates are reset to today–today until a layout sets its own length.
    dtInicio->setDate(QDate::currentDate());
    dtFim->setDate(QDate::currentDate());
    chkListaRestritiva->setChecked(true);
    frmTratamento->setParamTratamento(TRecParamTratamentoImp(), false);
    frmTratamento->LimparOpcaoSkill();
    // Brings the dependent widgets in line with the cleared state: the separator is disabled, both
    // batch panels are hidden and the validity label is recomputed.
    AtualizarTipo();
    AtualizarLote();
    AtualizarVigencia();
}

void TFItemMenuImportarArquivo::EscolherLayout(qint64 idLayout)
{
    lkpLayout->setKeyValueDBLookupComboBox(idLayout);
}

void TFItemMenuImportarArquivo::AoEscolherLayout()
{
    // With no layout chosen, nothing changes.
    if (!lkpLayout->SyncDBLookupComboBox())
        return;
    chkHeader->setChecked(Layouts.lay_Header);
    // The skill changes only when the layout names one; otherwise the current choice stays.
    if (Layouts.id_Skill_NovoLote > 0)
        lkpSkill->setKeyValueDBLookupComboBox(Layouts.id_Skill_NovoLote);
    dtInicio->setDate(QDate::currentDate());
    // The validity covers lay_DiasVigencia_NovoLote days, counting today. For example, 30 days
    // starting on 1 March end on 30 March, and 1 day ends today.
    dtFim->setDate(QDate::currentDate().addDays(Layouts.lay_DiasVigencia_NovoLote - 1));
    TRecParamTratamentoImp tratamento;
    tratamento.DescansoTelefone = Layouts.lay_RegraDescansoTel;
    tratamento.DescansoCPF = Layouts.lay_RegraDescansoCPF;
    tratamento.DiasDescanso = Layouts.lay_RegraDescansoDias;
    tratamento.LeadAbertoTelefone = Layouts.lay_RegraLeadAbertoTel;
    tratamento.LeadAbertoCPF = Layouts.lay_RegraLeadAbertoCPF;
    frmTratamento->setParamTratamento(tratamento, Layouts.lay_RegraBuscarTodosSkills);
    // If CSV is already checked but no separator is set, the layout's separator is filled in now.
    AtualizarTipo();
}

void TFItemMenuImportarArquivo::EscolherArquivo(const QString &Arquivo)
{
    edtArquivo->setText(Arquivo);
    // Marked unmodified, so the editingFinished handler does not choose the same file again.
    edtArquivo->setModified(false);
    // The count is zeroed first, so a file with a bad extension shows 0 lines. Its radio buttons
    // keep their previous state.
    QtdeLinhas = 0;
    const TRegTipoArquivoLayout tipo = RegrasImportarArquivo::TipoPelaExtensao(Arquivo);
    if (tipo == TRegTipoArquivoLayout::talNenhum) {
        objPrompter().Aviso(QStringLiteral("O arquivo selecionado não tem a extenção válida. Verifique."),
                            QStringLiteral("Arquivo"));
    } else {
        (tipo == TRegTipoArquivoLayout::talExcel ? rbExcel : rbCSV)->setChecked(true);
        // For a CSV file with a layout chosen, the layout's separator replaces whatever the combo
        // held; without a layout, the combo keeps its value or AtualizarTipo fills it.
        if (tipo == TRegTipoArquivoLayout::talCSV && lkpLayout->SyncDBLookupComboBox())
            cmbSeparador->setCurrentIndex(SeparadorCSVToIndex(Layouts.lay_SeparadorCSV));
        QtdeLinhas = RegrasImportarArquivo::ContarLinhas(Arquivo, tipo);
    }
    AtualizarTipo();
    AtualizarQtdeRegistros();
}

void TFItemMenuImportarArquivo::AtualizarTipo()
{
    const bool csv = rbCSV->isChecked();
    cmbSeparador->setEnabled(csv);
    // Fills only an empty separator: the layout's if its mapping gives an index of 0 or more, and
    // otherwise index 0, the semicolon.
    if (csv && cmbSeparador->currentIndex() < 0) {
        const int doLayout = lkpLayout->SyncDBLookupComboBox() ? SeparadorCSVToIndex(Layouts.lay_SeparadorCSV) : -1;
        cmbSeparador->setCurrentIndex(doLayout >= 0 ? doLayout : 0);
    }
}

void TFItemMenuImportarArquivo::AtualizarQtdeRegistros()
{
    // With no file the label is cleared. Otherwise its text comes from the line count and from
    // whether a header line is present.
    if (edtArquivo->text().trimmed().isEmpty()) {
        lblQtdeRegistros->clear();
        return;
    }
    lblQtdeRegistros->setText(RegrasImportarArquivo::TextoQtdeRegistros(QtdeLinhas, chkHeader->isChecked()));
}

void TFItemMenuImportarArquivo::AtualizarLote()
{
    // Each panel follows its own radio, so both are hidden while neither is checked, as after
    // LimparTela.
    grpNovoLote->setVisible(rbNovoLote->isChecked());
    grpComplemento->setVisible(rbComplemento->isChecked());
}

void TFItemMenuImportarArquivo::AtualizarVigencia()
{
    const bool valida = RegrasImportarArquivo::isVigenciaValida(dtInicio->date(), dtFim->date());
    lblVigencia->setText(RegrasImportarArquivo::TextoVigencia(dtInicio->date(), dtFim->date()));
    // An invalid period is shown in red; the text comes from the same dates either way.
    lblVigencia->setStyleSheet(valida ? QString() : QStringLiteral("color: red;"));
}

TEstadoImportarArquivo TFItemMenuImportarArquivo::getEstado() const
{
    // A snapshot of the widgets for Validar and for building the parameters. Unchosen layout and
    // skill are 0, and the batch-to-complete fields keep the struct's defaults when no batch is
    // chosen.
    TEstadoImportarArquivo e;
    e.idLayout = lkpLayout->SyncDBLookupComboBox() ? int(Layouts.id_Layout) : 0;
    e.Arquivo = edtArquivo->text();
    e.Tipo = rbExcel->isChecked()  ? TRegTipoArquivoLayout::talExcel
        : rbCSV->isChecked()       ? TRegTipoArquivoLayout::talCSV
                                   : TRegTipoArquivoLayout::talNenhum;
    e.IndiceSeparador = cmbSeparador->currentIndex();
    e.PossuiHeader = chkHeader->isChecked();
    e.Lote = rbNovoLote->isChecked()   ? TEstadoImportarArquivo::TLote::Novo
        : rbComplemento->isChecked()   ? TEstadoImportarArquivo::TLote::Complemento
                                       : TEstadoImportarArquivo::TLote::Nenhum;
    e.DescricaoLote = edtDescricaoLote->text();
    e.idSkillLote = lkpSkill->SyncDBLookupComboBox() ? int(Skills.id_Skill) : 0;
    e.VigenciaInicio = dtInicio->date();
    e.VigenciaFim = dtFim->date();
    e.ConsultaListaRestritiva = chkListaRestritiva->isChecked();
    // The batch id and its skill come from the same Lotes row.
    if (lkpLote->SyncDBLookupComboBox()) {
        e.idLoteComplemento = Lotes.id_Lote;
        e.idSkillLoteComplemento = int(Lotes.id_Skill);
    }
    e.Tratamento = frmTratamento->getParamTratamento();
    e.BuscaSkill = frmTratamento->isBuscarTodosSkills()        ? TEstadoImportarArquivo::TBuscaSkill::Todos
        : frmTratamento->isBuscarApenasSkillLote()             ? TEstadoImportarArquivo::TBuscaSkill::ApenasLote
                                                               : TEstadoImportarArquivo::TBuscaSkill::Nenhuma;
    return e;
}

void TFItemMenuImportarArquivo::Focar(TCampoImportarArquivo campo)
{
    using C = TCampoImportarArquivo;
    QWidget *alvo = nullptr;
    // Maps each refusable field to a widget: Tipo goes to the CSV radio, Vigencia to the end date
    // and EscolhaLote to the first batch radio.
    switch (campo) {
    case C::Layout: alvo = cmbLayout; break;
    case C::Arquivo: alvo = edtArquivo; break;
    case C::Tipo: alvo = rbCSV; break;
    case C::Separador: alvo = cmbSeparador; break;
    case C::DescricaoLote: alvo = edtDescricaoLote; break;
    case C::SkillLote: alvo = cmbSkill; break;
    case C::Vigencia: alvo = dtFim; break;
    case C::LoteComplemento: alvo = cmbLote; break;
    case C::EscolhaLote: alvo = rbNovoLote; break;
    case C::DiasDescanso: alvo = frmTratamento->edtDiasDescanso; break;
    case C::BuscaSkill: alvo = frmTratamento->rbApenasSkillLote; break;
    }
    // A hidden target, such as the panel of the batch type not chosen, is not focused.
    if (alvo && alvo->isVisible())
        alvo->setFocus();
}

void TFItemMenuImportarArquivo::PreVisualizar()
{
    const TEstadoImportarArquivo e = getEstado();
    // Validar gives nothing when the state is accepted; otherwise it gives the message and the
    // field to focus.
    if (const auto recusa = RegrasImportarArquivo::Validar(e)) {
        objPrompter().Informacao(recusa->Mensagem, RegrasImportarArquivo::Caption);
        Focar(recusa->Campo);
        return;
    }
    TRecParamLoteComplemento complemento;
    // The batch to complete gets only its id; the remaining parameters come from
    // RegrasImportarArquivo.
    complemento.idLote = e.idLoteComplemento;
    // Any choice other than Novo is sent as a complement.
    const auto tipo = e.Lote == TEstadoImportarArquivo::TLote::Novo ? TTipoLoteImportacao::tliNovoLote
                                                                     : TTipoLoteImportacao::tliComplemento;
    const auto ret = AbrirPreVisualizacao(e.idLayout, RegrasImportarArquivo::ParamArquivo(e),
                                          RegrasImportarArquivo::ParamTratamento(e), complemento,
                                          RegrasImportarArquivo::ParamNovoLote(e), tipo);
    // If the preview is cancelled, the screen is kept as it was for another try.
    if (!ret)
        return;
    // Lotes is read again so the batch list reflects the import just run.
    Lotes.Refresh();
    // When the summary is not accepted, the user is told the file was not released and where to
    // follow it up.
    if (!AbrirResumo(ret->idArquivo))
        objPrompter().Aviso(QStringLiteral("O arquivo e seus respectivos leads não foram liberados para produção. "
                                           "Consulte a situação da importação em \"Gestão dos Arquivos Importados\"."),
                            RegrasImportarArquivo::Caption);
    // The screen is cleared after every completed import, whether or not the file was released.
    LimparTela();
}
