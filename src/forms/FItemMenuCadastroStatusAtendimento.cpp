/*
 * Lists the attendance statuses of the logged-in campaign through the shared registry list. The
 * constructor fills one list definition with the columns, checkbox fields, button texts, editing
 * dialog and up/down move, then hands it to Montar, which creates Lista.
 */
#include "forms/FItemMenuCadastroStatusAtendimento.h"

#include "app/Login.h"
#include "forms/FLancamentoStatusAtendimento.h"

namespace {
// Gives an empty description when nobody is logged in, so the title then ends in "()".
QString DescricaoCampanha()
{
    return objLogin ? objLogin->getDaoUsuarioCampanha()->Camp_Desc : QString();
}
} // namespace

TFItemMenuCadastroStatusAtendimento::TFItemMenuCadastroStatusAtendimento(QWidget *owner)
    : TFItemMenuCadastro(owner, QStringLiteral("Status de Atendimento"))
{
    TDefinicaoListaCadastro d;
    // The campaign's description is read once here, so the title keeps the campaign that was
    // current when the screen was built.
    d.Titulo = QStringLiteral("Lista de Status de Atendimento Diponíveis (") + DescricaoCampanha() + QLatin1Char(')');
    d.Dao = &Status;
    d.Colunas = {{QStringLiteral("sta_Ordem"), QStringLiteral("Ordem")},
                 {QStringLiteral("sta_Desc"), QStringLiteral("Descrição")},
                 {QStringLiteral("tps_Desc"), QStringLiteral("Tipo Status")},
                 {QStringLiteral("sta_PriorizarTelefone"), QStringLiteral("Priorizar Telefone")},
                 {QStringLiteral("sta_ReiniciarTentativas"), QStringLiteral("Reiniciar Tentativas")},
                 {QStringLiteral("at_Desc"), QStringLiteral("Status")}};
    d.CamposCheckBox = {QStringLiteral("sta_PriorizarTelefone"), QStringLiteral("sta_ReiniciarTentativas")};
    d.CampoChave = QStringLiteral("id_StatusAtendimento");
    d.CampoDescricao = QStringLiteral("sta_Desc");
    d.Selecionar = [this] { Status.Selecionar(QString(), boNenhum, TRegAtivo::atNenhum); };
    d.TextoNovo = QStringLiteral("Novo Status Att.");
    d.TextoAlterar = QStringLiteral("Alterar Status Att.");
    d.TextoExcluir = QStringLiteral("Excluir Status Att.");
    d.Editar = [this](qint64 idStatus) {
        TFLancamentoStatusAtendimento dialogo(this);
        // Gives the saved status's id, or 0 when the dialog is not accepted.
        return dialogo.AbrirLancamento(idStatus) == QDialog::Accepted ? dialogo.getIdStatusAtendimento() : 0;
    };
    d.PerguntaExcluir = QStringLiteral("Confirma a exclusão do status de atendimento ");
    d.TituloExcluir = QStringLiteral("Excluir Status Atendimento");
    d.Inativo = {QStringLiteral("Status Inativo"), {}, {}};
    d.CampoSistema = QStringLiteral("sta_Sistema");
    d.Sistema = {QStringLiteral("Status Sistema"), {}, {}};
    d.Mover = [this](qint64 idStatus, TOrdemAbaixoAcima Ordem) {
        // Ordem picks the direction: ordAcima moves the row up, and any other value moves it down.
        Ordem == ordAcima ? Status.setOrdemAcima(int(idStatus)) : Status.setOrdemAbaixo(int(idStatus));
    };
    Montar(std::move(d));
    // Named only after Montar, because Lista is created there.
    Lista->setObjectName(QStringLiteral("grbStatusAtendimento"));
}
