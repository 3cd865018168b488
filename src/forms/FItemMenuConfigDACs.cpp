/*
 * Shows the logged-in campaign's DACs above the available routes, each a registry list built from
 * its own definition. The DAC list paints the route cell of rows whose route is inactive with the
 * same colour sample the route list uses for inactive rows. Any change in the route list reloads
 * the DAC list, so those cells and the route descriptions follow. Both lists are entered and left
 * together.
 */
#include "forms/FItemMenuConfigDACs.h"

#include "app/Login.h"
#include "forms/FLancamentoCadastroDAC.h"
#include "forms/FLancamentoCadastroRota.h"
#include "forms/ListaCadastro.h"

#include <QVBoxLayout>

const TAmostraCor &TFItemMenuConfigDACs::AmostraRotaInativa()
{
    // A single instance, built on the first call.
    static const TAmostraCor amostra{QStringLiteral("Rota Inativa"), TFListaCadastro::CorInativo, Qt::black};
    return amostra;
}

TFItemMenuConfigDACs::TFItemMenuConfigDACs(QWidget *owner) : TFItemMenu(owner, QStringLiteral("DACs / Rotas"))
{
    TDefinicaoListaCadastro dacs;
    dacs.Titulo = QStringLiteral("Derivação Automática de Canais (DAC)");
    dacs.Dao = &DIDs;
    dacs.Colunas = {{QStringLiteral("id_DID"), QStringLiteral("Cód. DAC")},
                    {QStringLiteral("did_Numero"), QStringLiteral("DAC Número")},
                    {QStringLiteral("tp_Desc"), QStringLiteral("Tipo Ligação")},
                    {QStringLiteral("DESC_GERAL_ROTA"), QStringLiteral("Rota Selecionada")}};
    dacs.CampoChave = QStringLiteral("id_DID");
    dacs.CampoDescricao = QStringLiteral("did_Numero");
    // With nobody logged in the campaign id passed is 0.
    dacs.Selecionar = [this] { DIDs.Selecionar(0, getIdCampanha()); };
    dacs.TextoNovo = QStringLiteral("Novo DAC");
    dacs.TextoAlterar = QStringLiteral("Alterar DAC");
    dacs.TextoExcluir = QStringLiteral("Excluir DAC");
    dacs.Editar = [this](qint64 idDID) {
        TFLancamentoCadastroDAC dialogo(this);
        // A positive id edits that DAC; otherwise a new one is made for the logged-in campaign,
        // with an empty description when nobody is logged in. The saved DAC's id is returned, or 0
        // when not accepted.
        const int resultado = idDID > 0 ? dialogo.AbrirLancamento(idDID)
                                        : dialogo.AbrirLancamento_Novo(getIdCampanha(),
                                                                       objLogin ? objLogin->getDaoUsuarioCampanha()->Camp_Desc
                                                                                : QString());
        return resultado == QDialog::Accepted ? dialogo.getIdDID() : 0;
    };
    dacs.PerguntaExcluir = QStringLiteral("Confirma a exclusão do DAC ");
    dacs.TituloExcluir = QStringLiteral("Excluir DAC");
    // Only the route's cell of a number whose route is inactive.
    dacs.Pintor = [](const TDataSet &ds, int linha, const QString &campo) -> const TAmostraCor * {
        // Field names are compared without regard to case.
        if (campo.compare(QLatin1String("DESC_GERAL_ROTA"), Qt::CaseInsensitive) != 0)
            return nullptr;
        const int ativo = ds.IndiceCampo(QStringLiteral("id_Ativo_Rota"));
        // A missing id_Ativo_Rota column paints nothing; any value other than "1", such as "2" or
        // empty, paints the cell.
        return ativo >= 0 && ds.getValor(linha, ativo).toString() != QLatin1String("1") ? &AmostraRotaInativa() : nullptr;
    };
    pnlDACs = new TFListaCadastro(std::move(dacs), pnlCorpo);
    pnlDACs->setObjectName(QStringLiteral("pnlDACs"));

    TDefinicaoListaCadastro rotas;
    rotas.Titulo = QStringLiteral("Rotas Disponíveis");
    rotas.Dao = &Rotas;
    rotas.Colunas = {{QStringLiteral("id_Rota"), QStringLiteral("Cód. Rota")},
                     {QStringLiteral("pbx_Desc"), QStringLiteral("PABX")},
                     {QStringLiteral("rot_Numero"), QStringLiteral("Nr. Rota Sainte")},
                     {QStringLiteral("rot_Desc"), QStringLiteral("Descrição da Rota")},
                     {QStringLiteral("at_Desc"), QStringLiteral("Status")}};
    rotas.CampoChave = QStringLiteral("id_Rota");
    rotas.CampoDescricao = QStringLiteral("rot_Desc");
    rotas.Selecionar = [this] { Rotas.Selecionar(0); };
    rotas.TextoNovo = QStringLiteral("Nova Rota");
    rotas.TextoAlterar = QStringLiteral("Alterar Rota");
    rotas.TextoExcluir = QStringLiteral("Excluir Rota");
    rotas.Editar = [this](qint64 idRota) {
        TFLancamentoCadastroRota dialogo(this);
        return dialogo.AbrirLancamento(idRota) == QDialog::Accepted ? dialogo.getIdRota() : 0;
    };
    rotas.PerguntaExcluir = QStringLiteral("Confirma a exclusão da Rota ");
    rotas.TituloExcluir = QStringLiteral("Excluir Rota");
    // The same sample the DAC painter uses, so both lists show inactive routes alike.
    rotas.Inativo = AmostraRotaInativa();
    pnlRotas = new TFListaCadastro(std::move(rotas), pnlCorpo);
    pnlRotas->setObjectName(QStringLiteral("pnlRotas"));
    // Route changes reload the DACs with the key they had, since each DAC row shows its route's
    // description.
    pnlRotas->OnAlterado = [this] { pnlDACs->Carregar(pnlDACs->getChaveAtual()); };

    auto *layout = new QVBoxLayout(pnlCorpo);
    layout->addWidget(pnlDACs, 1);
    layout->addWidget(pnlRotas, 1);
}

qint64 TFItemMenuConfigDACs::getIdCampanha() const
{
    // Gives 0 when nobody is logged in.
    return objLogin ? objLogin->getDaoUsuarioCampanha()->id_Campanha : 0;
}

void TFItemMenuConfigDACs::EntrarItemMenu(bool PrimeiroAcesso)
{
    TFItemMenu::EntrarItemMenu(PrimeiroAcesso);
    pnlDACs->Entrar(PrimeiroAcesso);
    pnlRotas->Entrar(PrimeiroAcesso);
}

void TFItemMenuConfigDACs::SaiuItemMenu()
{
    pnlDACs->Sair();
    pnlRotas->Sair();
    TFItemMenu::SaiuItemMenu();
}
