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
const QString TFListaCadastro::TextoTotal = QStringLiteral("Total de Registros: ");

TFListaCadastro::TFListaCadastro(TDefinicaoListaCadastro Definicao, QWidget *parent)
    : QGroupBox(Definicao.Titulo, parent), FDefinicao(std::move(Definicao))
{
    grdLista = new QTableView(this);
    grdLista->setObjectName(QStringLiteral("grdLista"));
    MontarGradeCadastro(grdLista, FDefinicao.Dao, FDefinicao.Colunas, FDefinicao.CamposCheckBox);
    if (!FDefinicao.Inativo.Caption.isEmpty()) {
        if (!FDefinicao.Inativo.Fundo.isValid())
            FDefinicao.Inativo.Fundo = CorInativo;
        if (!FDefinicao.Inativo.Fonte.isValid())
            FDefinicao.Inativo.Fonte = Qt::black;
        FDefinicao.Legendas.prepend(FDefinicao.Inativo);
        if (!FDefinicao.Pintor)
            FDefinicao.Pintor = [this](const TDataSet &ds, int linha, const QString &) -> const TAmostraCor * {
                const int coluna = ds.IndiceCampo(QStringLiteral("id_Ativo"));
                if (coluna < 0 || ds.getValor(linha, coluna).toString() == QLatin1String("1"))
                    return nullptr;
                return &FDefinicao.Inativo;
            };
    }
    if (FDefinicao.Pintor)
        PintarLinhasDBGrid(grdLista, FDefinicao.Pintor);
    lblQtdeRegistros = new QLabel(TextoTotal + QLatin1Char('0'), this);
    lblQtdeRegistros->setObjectName(QStringLiteral("lblQtdeRegistros"));

    auto *acoes = new QHBoxLayout;
    if (FDefinicao.Editar) {
        btnNovo = new QPushButton(FDefinicao.TextoNovo, this);
        btnAlterar = new QPushButton(FDefinicao.TextoAlterar, this);
        btnExcluir = new QPushButton(FDefinicao.TextoExcluir, this);
        for (QPushButton *b : {btnNovo, btnAlterar, btnExcluir})
            acoes->addWidget(b);
        connect(btnNovo, &QPushButton::clicked, this, [this] { Editar(0); });
        connect(btnAlterar, &QPushButton::clicked, this, [this] {
            if (!isVazia())
                Editar(getChaveAtual());
        });
        connect(grdLista, &QTableView::doubleClicked, this, [this] {
            if (!isVazia())
                Editar(getChaveAtual());
        });
        connect(btnExcluir, &QPushButton::clicked, this, &TFListaCadastro::Excluir);
    }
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
    return isVazia() ? 0 : FDefinicao.Dao->FieldByName(FDefinicao.CampoChave).asInteger();
}

bool TFListaCadastro::isVazia() const
{
    return FDefinicao.Dao->RecordCount() == 0;
}

void TFListaCadastro::Carregar(qint64 Chave)
{
    FDefinicao.Selecionar();
    if (Chave > 0)
        FDefinicao.Dao->Locate(FDefinicao.CampoChave, Chave);
    lblQtdeRegistros->setText(TextoTotal + QString::number(FDefinicao.Dao->RecordCount()));
}

void TFListaCadastro::Entrar(bool PrimeiroAcesso)
{
    Proteger([&] { Carregar(PrimeiroAcesso ? 0 : FChaveAoSair); });
}

void TFListaCadastro::Sair()
{
    FChaveAoSair = getChaveAtual();
    FDefinicao.Dao->Close();
}

bool TFListaCadastro::Proteger(const std::function<void()> &Acao)
{
    return ExecutarProtegido(title(), Acao);
}

void TFListaCadastro::Editar(qint64 Chave)
{
    qint64 salva = 0;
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
    const QString descricao = FDefinicao.Dao->FieldByName(FDefinicao.CampoDescricao).asString();
    if (!objPrompter().Pergunta(FDefinicao.PerguntaExcluir + QLatin1Char('"') + descricao + QStringLiteral("\"?"),
                                FDefinicao.TituloExcluir))
        return;
    const qint64 chave = getChaveAtual();
    const bool excluido = ExecutarProtegido(FDefinicao.TituloExcluir, [this] { FDefinicao.Dao->Excluir(); });
    Proteger([&] { Carregar(chave); });
    if (excluido && OnAlterado)
        OnAlterado();
}
