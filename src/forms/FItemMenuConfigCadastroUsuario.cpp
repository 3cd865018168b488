/*
 * Lists users found by a filter panel placed above the registry list. Buscar sets Buscou and
 * reloads the list; until then Selecionar closes the user DAO, so nothing is shown. getFiltro
 * turns the panel into a TFiltroListaUsuario. Campaigns for the campaign filter are loaded only
 * the first time their combo takes the focus, through the event filter.
 */
#include "forms/FItemMenuConfigCadastroUsuario.h"

#include "forms/CampoTela.h"
#include "forms/ComboLookup.h"
#include "forms/FLancamentoCadastroUsuario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

TFItemMenuConfigCadastroUsuario::TFItemMenuConfigCadastroUsuario(QWidget *owner)
    : TFItemMenuCadastro(owner, QStringLiteral("Cadastro de Usuários"))
{
    auto *filtros = new QGroupBox(QStringLiteral("Filtros"), pnlCorpo);
    edtNome = new QLineEdit(filtros);
    TCampoTela::setMaiusculas(edtNome);
    edtCodigo = new QLineEdit(filtros);
    // At most nine digits are accepted, so the code fits the 64-bit conversion in getFiltro; empty
    // text gives 0.
    edtCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edtCodigo));
    edtCodigo->setMaximumWidth(90);
    edtLogin = new QLineEdit(filtros);
    TCampoTela::setMaiusculas(edtLogin);
    cmbAtualizaVersao = new QComboBox(filtros);
    cmbAtualizaVersao->addItems({QStringLiteral("SIM"), QStringLiteral("NÃO")});
    // No choice at the start, which getFiltro reads as boNenhum.
    cmbAtualizaVersao->setCurrentIndex(-1);
    InstalarLimpezaPorTecla(cmbAtualizaVersao);
    cmbStatus = new QComboBox(filtros);
    RegCarregarComboBox<TRegAtivo>(cmbStatus);
    cmbCampanha = new QComboBox(filtros);
    CampanhaLookup =
        new TComboLookupDAO(cmbCampanha, &oDaoCampanha, QStringLiteral("camp_Desc"), QStringLiteral("id_Campanha"));
    // Lets eventFilter load the campaigns when this combo first gets the focus.
    cmbCampanha->installEventFilter(this);
    chkPerfilOperador = new QCheckBox(QStringLiteral("Buscar Perfil de Operador"), filtros);
    chkPerfilOperador->setChecked(true);
    chkPerfilAdm = new QCheckBox(QStringLiteral("Buscar Perfil Administrativo"), filtros);
    chkPerfilAdm->setChecked(true);
    btnAtualizar = new QPushButton(QStringLiteral("Buscar"), filtros);

    auto *grade = new QGridLayout(filtros);
    int coluna = 0;
    // Each title goes in row 0 with its field under it in row 1, one column per pair; coluna ends
    // at 6 after the six pairs.
    for (const auto &[titulo, campo] : std::initializer_list<std::pair<const char *, QWidget *>>{
             {"Nome do Usuário", edtNome},
             {"Código", edtCodigo},
             {"Login", edtLogin},
             {"Atualiza Versão", cmbAtualizaVersao},
             {"Status", cmbStatus},
             {"Campanha", cmbCampanha}}) {
        grade->addWidget(new QLabel(QString::fromUtf8(titulo), filtros), 0, coluna);
        grade->addWidget(campo, 1, coluna++);
    }
    // Columns 0 and 5, the name and the campaign, take the extra width.
    grade->setColumnStretch(0, 2);
    grade->setColumnStretch(5, 2);
    grade->addWidget(chkPerfilOperador, 0, coluna);
    // The two checkboxes share column 6, and Buscar sits in column 7 on the field row.
    grade->addWidget(chkPerfilAdm, 1, coluna++);
    grade->addWidget(btnAtualizar, 1, coluna);

    TDefinicaoListaCadastro d;
    d.Titulo = QStringLiteral("Lista de Usuários");
    d.Dao = &oDaoUsuario;
    d.Colunas = {{QStringLiteral("id_Usuario"), QStringLiteral("Cód. Usuário")},
                 {QStringLiteral("usu_Nome"), QStringLiteral("Nome")},
                 {QStringLiteral("usu_Login"), QStringLiteral("Login")},
                 {QStringLiteral("ATUALIZAVERSAO_DESC"), QStringLiteral("Atualiza Versão")},
                 {QStringLiteral("at_Desc"), QStringLiteral("Status")}};
    d.CampoChave = QStringLiteral("id_Usuario");
    d.CampoDescricao = QStringLiteral("usu_Nome");
    d.Selecionar = [this] { Selecionar(); };
    d.TextoNovo = QStringLiteral("Novo Usuário");
    d.TextoAlterar = QStringLiteral("Alterar Usuário");
    d.TextoExcluir = QStringLiteral("Excluir Usuário");
    d.Editar = [this](qint64 idUsuario) {
        TFLancamentoCadastroUsuario dialogo(this, false);
        return dialogo.AbrirLancamento(idUsuario) == QDialog::Accepted ? dialogo.getIdUsuario() : 0;
    };
    d.PerguntaExcluir = QStringLiteral("Confirma a exclusão do usuário ");
    d.TituloExcluir = QStringLiteral("Excluir Usuário");
    d.Inativo = {QStringLiteral("Usuário Inativo"), {}, {}};
    Montar(std::move(d), filtros);

    connect(btnAtualizar, &QPushButton::clicked, this, [this] {
        // Set before the reload so that Selecionar, the list's Selecionar here, runs the query
        // instead of closing the DAO.
        Buscou = true;
        Proteger([this] { Lista->Carregar(); });
    });
}

TFiltroListaUsuario TFItemMenuConfigCadastroUsuario::getFiltro()
{
    TFiltroListaUsuario f;
    f.idUsuario = edtCodigo->text().toLongLong();
    f.ContemNome = edtNome->text().trimmed();
    f.ContemLogin = edtLogin->text().trimmed();
    // Index 0 ("SIM") gives boTrue, 1 ("NÃO") gives boFalse, and -1 (nothing chosen) gives
    // boNenhum.
    switch (cmbAtualizaVersao->currentIndex()) {
    case 0:
        f.AtualizaVersao = boTrue;
        break;
    case 1:
        f.AtualizaVersao = boFalse;
        break;
    default:
        f.AtualizaVersao = boNenhum;
    }
    f.Ativo = ComboBoxToReg<TRegAtivo>(cmbStatus);
    // Stays 0 until the campaigns have been loaded, since the combo has no rows before that.
    f.ContemIdCampanha = CampanhasCarregadas ? CampanhaLookup->getKeyValueDBLookupComboBox().toLongLong() : 0;
    f.BuscarPerfilOperador = chkPerfilOperador->isChecked();
    f.BuscarPerfilAdm = chkPerfilAdm->isChecked();
    f.BuscarSemCampanha = true;
    return f;
}

void TFItemMenuConfigCadastroUsuario::Selecionar()
{
    // Nothing is listed before the first search.
    if (!Buscou) {
        oDaoUsuario.Close();
        return;
    }
    oDaoUsuario.Selecionar(getFiltro());
}

bool TFItemMenuConfigCadastroUsuario::eventFilter(QObject *objeto, QEvent *evento)
{
    // Only the first focus loads; CampanhasCarregadas stops later reloads.
    if (objeto == cmbCampanha && evento->type() == QEvent::FocusIn && !CampanhasCarregadas)
        Proteger([this] {
            oDaoCampanha.Selecionar(0, 0, TRegAtivo::atAtivo);
            // Leaves no campaign chosen after loading, so focusing the combo does not add a
            // campaign filter by itself.
            cmbCampanha->setCurrentIndex(-1);
            CampanhasCarregadas = true;
        });
    // The event always goes on to the base filter as well.
    return TFItemMenuCadastro::eventFilter(objeto, evento);
}
