/*
 * Builds a titled group around a grid bound to the definition's DAO, then adds the count label,
 * the buttons the definition asks for and the legends. Carregar reads the rows through Selecionar,
 * stands on a key and refreshes the count. Entrar and Sair carry the current key from one visit to
 * the next. Editar, Excluir and Mover run the definition's callbacks through Proteger, so a
 * failure is reported under the group's title, and then read the list again standing on the
 * affected key.
 */
#include "forms/ListaCadastro.h"

#include "app/AcaoProtegida.h"
#include "data/DAO.h"
#include "foundation/Prompter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

const QColor TFListaCadastro::CorInativo(255, 235, 234);
const QColor TFListaCadastro::CorSistema(234, 255, 250);
const QString TFListaCadastro::TextoTotal = QStringLiteral("Total de Registros: ");

TFListaCadastro::TFListaCadastro(TDefinicaoListaCadastro Definicao, QWidget *parent)
    : QGroupBox(Definicao.Titulo, parent), FDefinicao(std::move(Definicao))
{
    grdLista = new QTableView(this);
    grdLista->setObjectName(QStringLiteral("grdLista"));
    MontarGradeCadastro(grdLista, FDefinicao.Dao, FDefinicao.Colunas, FDefinicao.CamposCheckBox);
    // Only a non-empty caption turns the inactive rule on. Colours left invalid get the defaults,
    // and the sample is prepended so it shows first among the legends.
    if (!FDefinicao.Inativo.Caption.isEmpty()) {
        if (!FDefinicao.Inativo.Fundo.isValid())
            FDefinicao.Inativo.Fundo = CorInativo;
        if (!FDefinicao.Inativo.Fonte.isValid())
            FDefinicao.Inativo.Fonte = Qt::black;
        FDefinicao.Legendas.prepend(FDefinicao.Inativo);
    }
    // The system sample is appended after any legends the definition already brings.
    if (!FDefinicao.CampoSistema.isEmpty()) {
        if (!FDefinicao.Sistema.Fundo.isValid())
            FDefinicao.Sistema.Fundo = CorSistema;
        if (!FDefinicao.Sistema.Fonte.isValid())
            FDefinicao.Sistema.Fonte = Qt::black;
        FDefinicao.Legendas.append(FDefinicao.Sistema);
    }
    // The default painter is built only when none was given and there is an inactive or a system
    // rule. It tests the system rule first, so a row with 'S' in CampoSistema and id_Ativo 0 gets
    // the system colours.
    if (!FDefinicao.Pintor && (!FDefinicao.Inativo.Caption.isEmpty() || !FDefinicao.CampoSistema.isEmpty()))
        FDefinicao.Pintor = [this](const TDataSet &ds, int linha, const QString &) -> const TAmostraCor * {
            const int sistema = FDefinicao.CampoSistema.isEmpty() ? -1 : ds.IndiceCampo(FDefinicao.CampoSistema);
            if (sistema >= 0 && ds.getValor(linha, sistema).toString() == QLatin1String("S"))
                return &FDefinicao.Sistema;
            // The field index is looked up on each call. A dataset without id_Ativo gives -1, and
            // then no row is painted as inactive.
            const int ativo = FDefinicao.Inativo.Caption.isEmpty() ? -1 : ds.IndiceCampo(QStringLiteral("id_Ativo"));
            // Any value other than "1", such as "0" or an empty value, marks the row inactive.
            if (ativo < 0 || ds.getValor(linha, ativo).toString() == QLatin1String("1"))
                return nullptr;
            return &FDefinicao.Inativo;
        };
    if (FDefinicao.Pintor)
        PintarLinhasDBGrid(grdLista, FDefinicao.Pintor);
    lblQtdeRegistros = new QLabel(TextoTotal + QLatin1Char('0'), this);
    lblQtdeRegistros->setObjectName(QStringLiteral("lblQtdeRegistros"));

    // Buttons are only created when their callbacks are set. Otherwise the pointers keep the
    // nullptr they start with.
    auto *acoes = new QHBoxLayout;
    if (FDefinicao.Editar) {
        btnNovo = new QPushButton(FDefinicao.TextoNovo, this);
        btnAlterar = new QPushButton(FDefinicao.TextoAlterar, this);
        btnExcluir = new QPushButton(FDefinicao.TextoExcluir, this);
        for (QPushButton *b : {btnNovo, btnAlterar, btnExcluir})
            acoes->addWidget(b);
        // Key 0 tells the Editar callback to create a new row.
        connect(btnNovo, &QPushButton::clicked, this, [this] { Editar(0); });
        connect(btnAlterar, &QPushButton::clicked, this, [this] {
            if (!isVazia())
                Editar(getChaveAtual());
        });
        // A double click is ignored on an empty list, and also on system rows when
        // SistemaSemDuploClique is set.
        connect(grdLista, &QTableView::doubleClicked, this, [this] {
            if (!isVazia() && !(FDefinicao.SistemaSemDuploClique && isLinhaSistema()))
                Editar(getChaveAtual());
        });
        connect(btnExcluir, &QPushButton::clicked, this, &TFListaCadastro::Excluir);
    }
    if (FDefinicao.Mover) {
        btnAcima = new QPushButton(QStringLiteral("▲"), this);
        btnAcima->setObjectName(QStringLiteral("btnAcima"));
        btnAcima->setToolTip(QStringLiteral("Mover para cima"));
        btnAbaixo = new QPushButton(QStringLiteral("▼"), this);
        btnAbaixo->setObjectName(QStringLiteral("btnAbaixo"));
        btnAbaixo->setToolTip(QStringLiteral("Mover para baixo"));
        acoes->addWidget(btnAcima);
        acoes->addWidget(btnAbaixo);
        connect(btnAcima, &QPushButton::clicked, this, [this] { Mover(ordAcima); });
        connect(btnAbaixo, &QPushButton::clicked, this, [this] { Mover(ordAbaixo); });
    }
    // The stretch pushes the count and the legends to the right of the buttons.
    acoes->addStretch(1);
    acoes->addWidget(lblQtdeRegistros);
    for (const TAmostraCor &legenda : FDefinicao.Legendas)
        acoes->addWidget(legenda.CriarLegenda(this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grdLista, 1);
    layout->addLayout(acoes);
}

qint64 TFListaCadastro::getChaveAtual() const
{
    // The key is read from the DAO's current record. An empty list gives 0, which every caller
    // treats as no row.
    return isVazia() ? 0 : FDefinicao.Dao->FieldByName(FDefinicao.CampoChave).asInteger();
}

bool TFListaCadastro::isVazia() const
{
    return FDefinicao.Dao->RecordCount() == 0;
}

bool TFListaCadastro::isLinhaSistema() const
{
    return !isVazia() && !FDefinicao.CampoSistema.isEmpty()
           && FDefinicao.Dao->FieldByName(FDefinicao.CampoSistema).asString() == QLatin1String("S");
}

void TFListaCadastro::Mover(TOrdemAbaixoAcima Ordem)
{
    if (isVazia())
        return;
    // The key is taken before the move so the reload can stand on the same row at its new place.
    // The two Proteger calls are separate, so the list is read again even when the move fails.
    const qint64 chave = getChaveAtual();
    Proteger([&] { FDefinicao.Mover(chave, Ordem); });
    Proteger([&] { Carregar(chave); });
}

void TFListaCadastro::Carregar(qint64 Chave)
{
    FDefinicao.Selecionar();
    // Only positive keys are located. With 0, the current row is whatever Selecionar leaves.
    if (Chave > 0)
        FDefinicao.Dao->Locate(FDefinicao.CampoChave, Chave);
    lblQtdeRegistros->setText(TextoTotal + QString::number(FDefinicao.Dao->RecordCount()));
}

void TFListaCadastro::Entrar(bool PrimeiroAcesso)
{
    // The first visit starts with no key; later visits use the key Sair stored.
    Proteger([&] { Carregar(PrimeiroAcesso ? 0 : FChaveAoSair); });
}

void TFListaCadastro::Sair()
{
    // The key is read before Close, while the DAO still has its current row.
    FChaveAoSair = getChaveAtual();
    FDefinicao.Dao->Close();
}

bool TFListaCadastro::Proteger(const std::function<void()> &Acao)
{
    // Editar takes the boolean result as whether the action finished without failure.
    return ExecutarProtegido(title(), Acao);
}

void TFListaCadastro::Editar(qint64 Chave)
{
    qint64 salva = 0;
    // The list is reloaded and OnAlterado called only when the callback finished and returned a
    // positive key. A cancel (0) leaves the list as it was.
    if (!Proteger([&] { salva = FDefinicao.Editar(Chave); }) || salva <= 0)
        return;
    Proteger([&] { Carregar(salva); });
    if (OnAlterado)
        OnAlterado();
}

void TFListaCadastro::Excluir()
{
    if (isVazia())
        return;
    // The question is the prefix, then the quoted description and "?". Without CampoDescricao it
    // is the prefix alone.
    QString pergunta = FDefinicao.PerguntaExcluir;
    if (!FDefinicao.CampoDescricao.isEmpty())
        pergunta += QLatin1Char('"') + FDefinicao.Dao->FieldByName(FDefinicao.CampoDescricao).asString()
            + QStringLiteral("\"?");
    if (!objPrompter().Pergunta(pergunta, FDefinicao.TituloExcluir))
        return;
    // The key is captured before the delete, so the list is read again on that key whether or not
    // the delete succeeded. OnAlterado fires only on success, and a failure is reported under
    // TituloExcluir.
    const qint64 chave = getChaveAtual();
    const bool excluido = ExecutarProtegido(FDefinicao.TituloExcluir, [this] { FDefinicao.Dao->Excluir(); });
    Proteger([&] { Carregar(chave); });
    if (excluido && OnAlterado)
        OnAlterado();
}
