/*
 * Turns the PABX session's call events into updates of the call rows, through the call DAOs on one
 * connection. Almost every event first resolves its idDiscagem text with Ler. An event for an
 * unknown call writes nothing and returns the zero or default results. The answer of a delivered
 * call is written in one transaction; each other event writes its own steps.
 */
#include "app/LigacoesConsole.h"

#include "data/calls/DaoDerivacao.h"
#include "data/calls/DaoLigacao.h"
#include "data/calls/DaoLigacaoDerivacao.h"
#include "data/calls/DaoLigacaoGravacao.h"
#include "data/calls/DaoPrestadora.h"
#include "data/calls/DaoStatusLigacao.h"
#include "data/DaoApoio.h"

std::optional<TLigacaoConsole> TLigacoesConsole::Ler(const QString &idDiscagem)
{
    // Only a positive number is used, so the PABX text never reaches a query as text.
    const qint64 id = IdNumerico(idDiscagem);
    if (id <= 0)
        return std::nullopt;
    TDaoLigacao dao(FConexao);
    // A result of 0 means no row has that id, so the call is unknown.
    if (dao.Selecionar(QString::number(id), {}, {}) == 0)
        return std::nullopt;
    // After Selecionar, the DAO's fields hold the selected row.
    return TLigacaoConsole{dao.id_Ligacao, dao.id_Planilha, dao.id_Telefone, dao.id_TipoDiscagem, dao.id_TipoAgenda};
}

qint64 TLigacoesConsole::RegistrarDiscagem(const TRecRespFazerChamada &r)
{
    const auto ligacao = Ler(r.idDiscagem);
    if (!ligacao)
        return 0;
    // The carrier code is mapped to its id; toInt gives 0 when the lookup does not return a
    // number.
    const int idPrestadora = TDaoPrestadora(FConexao).getIdPrestadora(r.CodPrestadora).toInt();
    TDaoLigacao(FConexao).AtualizarRespDiscagem(ligacao->idLigacao, r.TelefoneDiscar, idPrestadora, r.idUraReversa);
    // The caller gets the phone row, or 0 when the call is unknown.
    return ligacao->idTelefone;
}

void TLigacoesConsole::RegistrarRingBack(const TRecDestinoRingando &r)
{
    if (const auto ligacao = Ler(r.idDiscagem))
        TDaoLigacao(FConexao).AtualizarDataHoraRingBack(ligacao->idLigacao, r.DataHora.getDataHora());
}

void TLigacoesConsole::RegistrarGravacao(const TRecAvisoInicioGravacao &r, bool PreAtendimento)
{
    const auto ligacao = Ler(r.idDiscagem);
    if (!ligacao)
        return;
    TDaoLigacaoGravacao dao(FConexao);
    // The same event fills either the pre-answer recording or the recording of the answered call.
    if (PreAtendimento)
        dao.InserirPreAtendimento(ligacao->idLigacao, r.PathInicial, r.PathFixo, r.NomeArquivo);
    else
        dao.InserirGravacao(ligacao->idLigacao, r.PathInicial, r.PathFixo, r.NomeArquivo);
}

qint64 TLigacoesConsole::RegistrarAtendimento(const TLigacaoConsole &Ligacao, qint64 idDerivacao,
                                              const TOperadorAtendimento &Operador, const TRecAtendimentoDerivacao &r)
{
    // The three writes run inside DaoApoio::EmTransacaoRepetivel under this name. The derivation
    // the lambda returns is the method's result.
    return DaoApoio::EmTransacaoRepetivel(FConexao, QStringLiteral("TLigacoesConsole.RegistrarAtendimento"), [&] {
        qint64 derivacao = idDerivacao;
        // An idDerivacao of 0 or less starts a new derivation from the operator's campaign and
        // user (narrowed to int), host name and address.
        if (derivacao <= 0)
            derivacao = TDaoDerivacao(FConexao).CriarNovaDerivacao(int(Operador.idCampanha), Ligacao.idPlanilha,
                                                                   int(Operador.idUsuario), r.OperadorHostName,
                                                                   Operador.EnderecoIP);
        TDaoLigacaoDerivacao(FConexao).CriarNovaLigacaoDerivacao(Ligacao.idLigacao, derivacao);
        TDaoLigacao(FConexao).AtualizarAtendimento(Ligacao.idLigacao, r.DataHora.getDataHora(), int(Operador.idUsuario),
                                                   r.RefCallId);
        return derivacao;
    });
}

void TLigacoesConsole::RegistrarAtendimentoRecusado(const TLigacaoConsole &Ligacao, const TOperadorAtendimento &Operador,
                                                    const TRecAtendimentoDerivacao &r)
{
    // Only the answer is written: no derivation and no link are created.
    TDaoLigacao(FConexao).AtualizarAtendimento(Ligacao.idLigacao, r.DataHora.getDataHora(), int(Operador.idUsuario),
                                               r.RefCallId);
}

TFimLigacaoConsole TLigacoesConsole::RegistrarFim(const TRecFimChamada &r)
{
    // Returned unchanged when the call is unknown: phone 0 with the default status.
    TFimLigacaoConsole fim;
    const auto ligacao = Ler(r.idDiscagem);
    if (!ligacao)
        return fim;
    fim.idTelefone = ligacao->idTelefone;
    const QString idPrestadora = TDaoPrestadora(FConexao).getIdPrestadora(r.CodigoPrestadora);
    bool ok = false;
    const int sipResponse = r.Response.trimmed().toInt(&ok);
    bool usarRotaAlternativa = false, incTentRotaAlternativa = false;
    // The final status comes from the PABX end code, the SIP response and cause, and the carrier
    // id.
    const TRetornoCodigo status = TDaoStatusLigacao(FConexao).getStatusLigFimChamada(
        r.StatusCod, ok ? sipResponse : 0, r.Cause, idPrestadora, usarRotaAlternativa, incTentRotaAlternativa);
    fim.idStatusLigacao = status.Codigo.toInt();
    fim.StatusDesc = status.Descricao;

    TRecFimLigacao dados;
    dados.idLigacao = ligacao->idLigacao;
    dados.DataHoraFimChamada = r.DataHora.getDataHora();
    dados.idStatusLigacao = fim.idStatusLigacao;
    dados.idPrestadora = idPrestadora.toInt();
    dados.ligCodPrestadora = r.CodigoPrestadora;
    dados.RefCallID = r.RefCallId;
    dados.BilheteInicio = r.BilheteInicio.getDataHora();
    dados.BilheteFim = r.BilheteFim.getDataHora();
    dados.SipResponse = ok ? sipResponse : 0;
    dados.SipResponseText = r.ResponseText;
    dados.SipCause = r.Cause;
    dados.SipCauseText = r.CauseText;
    // Every end detail goes in one update of the call row.
    TDaoLigacao(FConexao).AtualizarFimChamada(dados);
    return fim;
}

TFimLigacaoConsole TLigacoesConsole::RegistrarFimSemPabx(qint64 idLigacao)
{
    TFimLigacaoConsole fim;
    TDaoLigacao dao(FConexao);
    // The end is written first and the row is read back afterwards, so the phone and status
    // returned are the ones the update left.
    dao.AtualizarFimSemPabx(idLigacao);
    if (dao.Selecionar(QString::number(idLigacao), {}, {}) == 0)
        return fim;
    fim.idTelefone = dao.id_Telefone;
    fim.idStatusLigacao = dao.id_StatusLigacao;
    // The description comes from the status id converted to its enumeration.
    fim.StatusDesc = ToDesc(IDToRegStatusLigacaoEspec(QString::number(fim.idStatusLigacao)));
    return fim;
}
