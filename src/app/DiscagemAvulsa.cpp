/*
 * Prepares a manual call to one phone of the open lead. Preparar wraps Executar so that any thrown
 * std::exception becomes a failed TRetornoMsg. Executar runs its checks in order: the connection,
 * that the phone link exists and is free, the restrictive lists when a lookup was given, and the
 * group's per-lead limits through VerificarLimiteAvulsas. Only after all of them pass does it
 * count the call on the attendance, write the call row through TDaoLigacao and fill Comando.
 */
#include "app/DiscagemAvulsa.h"

#include "data/calls/DaoLigacao.h"
#include "data/leads/DaoPlanilha.h"
#include "data/leads/DaoRTelefonePlanilha.h"

// Surrounding spaces are ignored, so " 3000 " gives 3000. An empty or non-numeric value gives -1,
// and a negative number passes through unchanged.
int LimiteNaoAtende(const QString &Valor)
{
    bool ok = false;
    const int ms = Valor.trimmed().toInt(&ok);
    return ok ? ms : -1;
}

namespace {

using TD = TRegTipoDiscagem;

// One limit: reached when not unlimited and the count got to it.
bool Atingido(int Limite, int Qtde)
{
    // Any negative limit means unlimited. A limit of 0 is reached even at Qtde 0, which is how
    // zero disables manual calls. With a limit of 3, three calls made reach it and two do not.
    return Limite >= 0 && Qtde >= Limite;
}

TRetornoMsg Recusa(int Limite, const QString &Canal)
{
    TRetornoMsg r;
    // A zero limit reports manual calls on that channel as disabled. Any other reached limit
    // reports the per-lead limit for the channel named in Canal.
    r.setFalse(Limite == 0 ? QStringLiteral("Ligações avulsas no %1 esta desabilitada. Verifique com o supervisor.").arg(Canal)
                           : QStringLiteral("Limite de ligações avulsas no %1 atingido para este lead. Verifique com o "
                                            "supervisor.")
                                 .arg(Canal));
    return r;
}

} // namespace

TRetornoMsg VerificarLimiteAvulsas(TRegTipoDiscagem TipoDiscagemOrigem, TRegTipoAgenda idTipoAgenda, int Qtde,
                                   const TConfGrupoUsuario &Conf)
{
    // The receptive limit applies only to leads opened from a receptive call; other origins, such
    // as manual, pass every check here.
    if (TipoDiscagemOrigem == TD::tdReceptivo && Atingido(Conf.LimLigAvulsaPlanRecep, Qtde))
        return Recusa(Conf.LimLigAvulsaPlanRecep, QStringLiteral("receptivo"));
    // Predictive and preview share the predictive limit, which is checked first. For a lead with
    // an individual schedule, the AGI limit is checked as well, so whichever of the two is lower
    // refuses first.
    if (TipoDiscagemOrigem == TD::tdPreditivo || TipoDiscagemOrigem == TD::tdPreview) {
        if (Atingido(Conf.LimLigAvulsaPlanPred, Qtde))
            return Recusa(Conf.LimLigAvulsaPlanPred, QStringLiteral("preditivo"));
        if (idTipoAgenda == TRegTipoAgenda::taAgendaIndividual && Atingido(Conf.LimLigAvulsaPlanPredAGI, Qtde))
            return Recusa(Conf.LimLigAvulsaPlanPredAGI, QStringLiteral("preditivo (AGI)"));
    }
    TRetornoMsg ok;
    ok.setTrue();
    return ok;
}

TRetornoMsg TDiscagemAvulsa::Preparar(qint64 idPlanilha, qint64 idTelefone, const TContexto &Contexto,
                                      TAtendimentoConsole &Atendimento, TComandoDiscarAvulsa &Comando)
{
    // Exceptions from the DAOs or from the list lookup become a failed result carrying e.what()
    // decoded as UTF-8. Exceptions not derived from std::exception still propagate.
    try {
        return Executar(idPlanilha, idTelefone, Contexto, Atendimento, Comando);
    } catch (const std::exception &e) {
        TRetornoMsg r;
        r.setFalse(QString::fromUtf8(e.what()));
        return r;
    }
}

TRetornoMsg TDiscagemAvulsa::Executar(qint64 idPlanilha, qint64 idTelefone, const TContexto &Contexto,
                                      TAtendimentoConsole &Atendimento, TComandoDiscarAvulsa &Comando)
{
    TRetornoMsg r;
    // Each failure returns at once, so a refused call writes neither a count nor a call row.
    if (!Contexto.Conectado) {
        r.setFalse(QStringLiteral("Usuário não esta conectado."));
        return r;
    }
    TDaoRTelefonePlanilha telefone(FConexao);
    // Non-positive ids are refused before any query. Selecionar answering 0 means no row links
    // that lead to that phone.
    if (idPlanilha <= 0 || idTelefone <= 0
        || telefone.Selecionar({}, QString::number(idPlanilha), QString::number(idTelefone), false) == 0) {
        r.setFalse(QStringLiteral("Telefone não encontrado, Verifique."));
        return r;
    }
    // A phone in any status but free is refused, with that status's description as the message.
    if (telefone.id_StatusTelefone != TRegStatusTelefone::stLivre) {
        r.setFalse(RegStatusTelefoneDesc(telefone.id_StatusTelefone));
        return r;
    }
    const TConfGrupoUsuario &conf = Contexto.Conf;
    // Mobile and fixed phones have separate no-answer timeouts in the group configuration, one for
    // dialling and one for ringing. They go into the command as parsed, so an empty value becomes
    // -1.
    const int msDiscando = LimiteNaoAtende(telefone.tel_Movel ? conf.CelNaoAtendeDiscando : conf.FixoNaoAtendeDiscando);
    const int msChamando = LimiteNaoAtende(telefone.tel_Movel ? conf.CelNaoAtendeChamando : conf.FixoNaoAtendeChamando);

    const QString ddd = telefone.FieldByName(QStringLiteral("ddd_Numero")).asString();
    const TRecDadosConexaoTelefonia &conexao = Contexto.Conexao;
    // Without a lookup function the restrictive lists are skipped. lot_ConsultaListaRestritiva
    // chooses between every kind of list and only the black list.
    if (FConsultaListaRestritiva) {
        if (const auto restricao = FConsultaListaRestritiva(conexao.idCampanha, ddd, telefone.tel_Telefone,
                                                            telefone.lot_ConsultaListaRestritiva)) {
            r.setFalse(QStringLiteral("Restrição: ") + *restricao);
            return r;
        }
    }

    // A lead that cannot be read counts as having no schedule kind, so only the plain predictive
    // limit applies to it.
    TDaoPlanilha lead(FConexao);
    const TRegTipoAgenda tipoAgenda =
        lead.Selecionar(QString::number(idPlanilha)) > 0 ? lead.id_TipoAgenda : TRegTipoAgenda::taNenhum;
    // The count is taken before this call is counted, so with a limit of 2 the third call is the
    // one refused.
    r = VerificarLimiteAvulsas(Contexto.TipoDiscagemOrigem, tipoAgenda, Atendimento.getQtdeLigAvulsa(idPlanilha), conf);
    if (!r.Resultado)
        return r;
    Atendimento.ContarLigAvulsa(idPlanilha, idTelefone);

    // The row is a manual call whose DID kind, route, PABX, host and group come from the telephony
    // connection. The number joins DDD and phone, so "11" and "987654321" give "11987654321".
    TRecNovaDiscagem d;
    d.idTelefone = idTelefone;
    d.idTelefonePlanilha = telefone.id_TelefonePlanilha;
    d.idUsuario = int(conexao.idUsuario);
    d.idPlanilha = idPlanilha;
    d.idTipoDiscagem = TD::tdManual;
    d.idTipoDiscagemDID = conexao.idTipoDiscagem;
    d.HostEnvio = conexao.HostPA;
    d.IPEnvio = conexao.EnderecoIP;
    d.OSUser = conexao.OSUser;
    d.idPabx = int(conexao.idPabx);
    d.idDID = int(conexao.idDID);
    d.idRota = int(conexao.idRota);
    d.idGrupoUsuario = int(conexao.idGrupoUsuario);
    d.idTipoAgenda = tipoAgenda;
    d.TelefoneHorizontal = false;
    d.Telefone = ddd + telefone.tel_Telefone;
    TRecDadosUltimoAtt &att = Atendimento.getDados();
    // The new call is tied to the attendance's reference call. When the attendance has no
    // reference yet, this call becomes it for later ones.
    d.idLigacaoPrincipal = IdNumerico(att.idLigacaoRef);
    const qint64 idLigacao = TDaoLigacao(FConexao).NovaDiscagem(d);
    if (att.idLigacaoRef.isEmpty())
        att.idLigacaoRef = QString::number(idLigacao);

    // The command carries the new call id as text, the number split into DDD and phone, the route
    // and DID numbers, the user's extension and both timeouts in milliseconds.
    Comando = {QString::number(idLigacao), ddd, telefone.tel_Telefone, conexao.RotaNumero, conexao.DIDNumero,
               conexao.RamalUsuario, msDiscando, msChamando};
    r.setTrue();
    return r;
}
