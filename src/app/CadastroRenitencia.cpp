/*
 * Holds one item of a profile tied to a call status as its dialog edits it, and saves a campaign
 * skill's profiles per agenda kind. An item starts from a status with Novo or from a stored item
 * with Carregar. The second and third schedules are chained, so the third applies only with the
 * second. CampoObrigatorio names the first missing field and Confirmacoes lists the warnings to
 * confirm; Aplicar then writes only the parts the status allows.
 */
#include "app/CadastroRenitencia.h"

#include "data/DaoApoio.h"
#include "data/dialer/DaoPerfilRenitenciaItem.h"
#include "data/dialer/DaoRenitencia.h"

const QString TCadastroRenitenciaItem::TituloValidacao = QStringLiteral("Renitência");

// Resets every field first, then takes the status's permissions, description and priority, plus
// the default maximum from the data class.
void TCadastroRenitenciaItem::Novo(const TDaoPerfilRenitenciaItem &Status)
{
    *this = TCadastroRenitenciaItem();
    idStatusLigacao = Status.id_StatusLigacao;
    StatusDesc = Status.sta_Desc;
    PermiteAgendamento = Status.sta_Permite_Agendamento;
    PermiteTentativas = Status.sta_Permite_Tentativas;
    Prioridade = Status.sta_id_PrioridadeAgendamento;
    QtdeMax = TDaoPerfilRenitenciaItem::QtdeMaxPadrao;
}

void TCadastroRenitenciaItem::Carregar(const TDaoPerfilRenitenciaItem &Item)
{
    idStatusLigacao = Item.id_StatusLigacao;
    StatusDesc = Item.sta_Desc;
    PermiteAgendamento = Item.sta_Permite_Agendamento;
    PermiteTentativas = Item.sta_Permite_Tentativas;
    Ativo = Item.id_Ativo;
    Prioridade = Item.id_PrioridadeAgendamento;
    Agendar1 = Item.ren_Agendar1;
    Agendar2 = Item.ren_Agendar2;
    Agendar3 = Item.ren_Agendar3;
    // A null second schedule turns off both the second and the third; the third counts only when
    // both are present.
    UsarAgendar2 = !Agendar2.Nulo;
    UsarAgendar3 = UsarAgendar2 && !Agendar3.Nulo;
    Ciclar = Item.ren_CiclaTelefone;
    QtdeMax = Item.ren_QtdeMax;
}

// Unchecking the second schedule also unchecks the third.
void TCadastroRenitenciaItem::setUsarAgendar2(bool Valor)
{
    UsarAgendar2 = Valor;
    if (!Valor)
        UsarAgendar3 = false;
}

// The third can be checked only while the second is.
void TCadastroRenitenciaItem::setUsarAgendar3(bool Valor)
{
    UsarAgendar3 = Valor && UsarAgendar2;
}

// Priority is required only when the status allows scheduling.
QString TCadastroRenitenciaItem::CampoObrigatorio() const
{
    if (idStatusLigacao <= 0)
        return QStringLiteral("Retorno da Ligação");
    if (Ativo == TRegAtivo::atNenhum)
        return QStringLiteral("Ativo/Inativo");
    if (PermiteAgendamento && Prioridade == TRegPrioridadeAgendamento::paNenhum)
        return QStringLiteral("Prioridade na Ligação do Agendamento");
    return {};
}

QStringList TCadastroRenitenciaItem::Confirmacoes() const
{
    // The two carriage returns separate the warning from the question.
    const QString continuar = QStringLiteral("\r\rDeseja continuar mesmo assim?");
    QStringList perguntas;
    if (PermiteAgendamento && !Agendar1.isExisteAgenda())
        perguntas << QStringLiteral("Nenhum agendamento foi definido para o retorno da ligação \"%1\".").arg(StatusDesc)
                + continuar;
    // Only a maximum of exactly 0 is warned about.
    if (PermiteTentativas && QtdeMax == 0)
        perguntas << QStringLiteral("Não foi definido o número máximo de tentativas para o retorno da ligação \"%1\".")
                             .arg(StatusDesc)
                + continuar;
    return perguntas;
}

void TCadastroRenitenciaItem::Aplicar(TDaoPerfilRenitenciaItem &Item) const
{
    Item.id_StatusLigacao = idStatusLigacao;
    Item.id_Ativo = Ativo;
    // Parts the status does not allow keep whatever Item already holds.
    if (PermiteAgendamento) {
        Item.id_PrioridadeAgendamento = Prioridade;
        Item.ren_Agendar1 = Agendar1;
        // An unused schedule is written as a default TAgendaDiaHoraMin; the third also requires
        // the second.
        Item.ren_Agendar2 = UsarAgendar2 ? Agendar2 : TAgendaDiaHoraMin();
        Item.ren_Agendar3 = UsarAgendar2 && UsarAgendar3 ? Agendar3 : TAgendaDiaHoraMin();
        Item.ren_CiclaTelefone = Ciclar;
    }
    if (PermiteTentativas)
        Item.ren_QtdeMax = QtdeMax;
}

namespace RenitenciaCampanha {

const QString MsgSelecionePerfil = QStringLiteral("Selecione o Perfil da Renitência para gravar.");
const QString TituloGravar = QStringLiteral("Gravar Perfil");

// An empty list returns true after an empty transaction.
TRetornoMsg Gravar(TDaoRenitencia &Renitencia, qint64 idSkill, const QList<QPair<TRegTipoAgenda, qint64>> &PerfisPorTipo)
{
    TRetornoMsg retorno;
    // Every kind is checked before anything is written.
    for (const auto &par : PerfisPorTipo)
        if (par.second <= 0) {
            retorno.setFalse(MsgSelecionePerfil);
            return retorno;
        }
    // All kinds are saved in one transaction, so either every profile is stored or none is.
    DaoApoio::EmTransacao(Renitencia.getDataModuleConexao(), QStringLiteral("RenitenciaCampanha.Gravar"), [&] {
        for (const auto &par : PerfisPorTipo)
            Renitencia.Salvar(par.first, idSkill, par.second);
    });
    retorno.setTrue();
    return retorno;
}

} // namespace RenitenciaCampanha
