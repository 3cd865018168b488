/*
 * Recognises PABX message names and fills each message's record from the positional parameters of
 * a received line. Names map to TMensagemPabx values through a pair of hash tables built once, on
 * first use, from a single list, so lookup ignores case while NomeMensagem keeps the spelling the
 * PABX writes. Each Ler overload reads its record's fields by fixed parameter index through
 * TComandoRecebido's getters, passing a fallback value to the numeric and date getters. Where a
 * record has a Sucesso flag it is derived from the status code just read, so it is set in the same
 * call as StatusCod.
 */
#include "telephony/ProcessaComandoTCP.h"

#include <QHash>

namespace ProcessaComandoTCP {

namespace {

// Fallback handed to getDataHora for the date fields of most records.
const TDataHoraPabx semData = TDataHoraPabx::Zero();
// Fallback used only by the FimChamada record's three date fields.
const TDataHoraPabx diaAnterior = TDataHoraPabx::MenosUm();

// Both directions of the name table, built together from one list so they always hold the same
// pairs.
struct TNomes
{
    QHash<QString, TMensagemPabx> porNome; // upper-case name
    // Keeps the list's original spelling, which NomeMensagem returns.
    QHash<TMensagemPabx, QString> nomes;
};

const TNomes &nomes()
{
    // A function-local static is initialised by the lambda on the first call to nomes(), and the
    // language makes that initialisation thread-safe; every later call returns the same table.
    static const TNomes tabela = [] {
        using M = TMensagemPabx;
        // The only place names are defined: a TMensagemPabx value left out of this list makes
        // IdentificarMensagem return nullopt for its name and NomeMensagem return a
        // default-constructed QString.
        const std::pair<M, const char *> lista[] = {
            {M::ConexaoAceita, "ConexaoAceita"},
            {M::EventoUsuario, "EventoUsuario"},
            {M::ResultLogar, "ResultLogar"},
            {M::ResultDeslogar, "ResultDeslogar"},
            {M::ResultPausar, "ResultPausar"},
            {M::ResultFinalizarClerical, "ResultFinalizarClerical"},
            {M::RespSetOperadorOcupado, "RespSetOperadorOcupado"},
            {M::RespSetIdDiscagem, "RespSetIdDiscagem"},
            {M::RespFazerChamada, "RespFazerChamada"},
            {M::AvisoInicioGravacaoOK, "AvisoInicioGravacaoOK"},
            {M::AvisoInicioPreGravacaoOK, "AvisoInicioPreGravacaoOK"},
            {M::InicioDiscagemAGP, "InicioDiscagemAGP"},
            {M::PrepararReceberChamada, "PrepararReceberChamada"},
            {M::DerivacaoCancelada, "DerivacaoCancelada"},
            {M::DestinoRingando, "DestinoRingando"},
            {M::DadosChamada, "DadosChamada"},
            {M::Atendimento, "Atendimento"},
            {M::FimChamada, "FimChamada"},
            {M::InicioListagemGrupo, "InicioListagemGrupo"},
            {M::ItemListagemGrupo, "ItemListagemGrupo"},
            {M::FimListagemGrupo, "FimListagemGrupo"},
            {M::RespMonitorar, "RespMonitorar"},
            {M::RespInterromperMonitoramento, "RespInterromperMonitoramento"},
        };
        TNomes t;
        for (const auto &[mensagem, nome] : lista) {
            // Keys are stored upper-cased and IdentificarMensagem upper-cases its input, so
            // "resultlogar" and "ResultLogar" both become "RESULTLOGAR" and match.
            t.porNome.insert(QString::fromLatin1(nome).toUpper(), mensagem);
            t.nomes.insert(mensagem, QString::fromLatin1(nome));
        }
        return t;
    }();
    return tabela;
}

} // namespace

std::optional<TMensagemPabx> IdentificarMensagem(const QString &nome)
{
    const auto &porNome = nomes().porNome;
    // An unknown name falls through to nullopt, which callers can test before decoding anything.
    const auto it = porNome.constFind(nome.toUpper());
    if (it == porNome.cend())
        return std::nullopt;
    return *it;
}

QString NomeMensagem(TMensagemPabx mensagem)
{
    // QHash::value returns a default-constructed QString for a value missing from the table.
    return nomes().nomes.value(mensagem);
}

QString LerPeerIP(const TComandoRecebido &c)
{
    return c.getParametro(0);
}

// The status at index 7 is parsed first, in base 10, and the check returns before any write, so r
// is left exactly as the caller passed it whenever false is returned.
bool Ler(const TComandoRecebido &c, TRecEventoUsuario &r)
{
    bool ok = false;
    const int status = c.getParametro(7).toInt(&ok, 10);
    if (!ok || status == 100)
        return false;
    r.TicketLogin = c.getParametro(0);
    r.TicketStatus = c.getParametro(1);
    r.TicketAnterior = c.getParametro(2);
    r.Ordem = c.getInteiro(3, -1);
    r.DataHora = c.getDataHora(4, semData);
    r.UserName = c.getParametro(5);
    r.Grupo = c.getParametro(6);
    // Reuses the integer already parsed for the check instead of reading index 7 again.
    r.StatusCod = StatusUsuarioOperador::FromInt(status);
    r.StatusDesc = c.getParametro(8);
    r.StatusSubDesc = c.getParametro(9);
    r.PausaCodigo = c.getParametro(10);
    r.PausaSubCodigo = c.getParametro(11);
    r.idDiscagem = c.getParametro(12);
    r.CodGrupo = c.getParametro(13);
    r.IdentGrupo = c.getParametro(14);
    r.CodOcupado = c.getParametro(15);
    r.UserNamePausaSolicitante = c.getParametro(16);
    r.TicketLivre = c.getParametro(17);
    r.TempoStatus = c.getInteiroSemSinal(18, 0);
    r.idMakeCall = c.getInteiro(19, 0);
    return true;
}

// Index 1 is not read. Success is accepted for status 1 or 2; the -1 fallback matches neither, so
// Sucesso is then false.
void Ler(const TComandoRecebido &c, TRecResultLogar &r)
{
    r.UserName = c.getParametro(0);
    r.StatusCod = c.getInteiro(2, -1);
    r.Mensagem = c.getParametro(3);
    r.PeerIP = c.getParametro(4);
    r.UsuarioJaLogado = c.getBooleano(5);
    r.Sucesso = r.StatusCod == 1 || r.StatusCod == 2;
}

// Same layout as ResultLogar up to index 3, but only status 1 counts as success.
void Ler(const TComandoRecebido &c, TRecResultDeslogar &r)
{
    r.UserName = c.getParametro(0);
    r.StatusCod = c.getInteiro(2, -1);
    r.Mensagem = c.getParametro(3);
    r.Sucesso = r.StatusCod == 1;
}

// No Sucesso flag here; the caller gets the raw Codigo, with -1 as fallback.
void Ler(const TComandoRecebido &c, TRecResultPausar &r)
{
    r.UserName = c.getParametro(0);
    r.Codigo = c.getInteiro(2, -1);
    r.Mensagem = c.getParametro(3);
}

void Ler(const TComandoRecebido &c, TRecResultFinalizarClerical &r)
{
    r.UserName = c.getParametro(0);
    r.StatusCod = c.getInteiro(2, -1);
    r.Mensagem = c.getParametro(3);
    r.Sucesso = r.StatusCod == 1;
}

// Unlike the Result records, the status comes first here and the user name last.
void Ler(const TComandoRecebido &c, TRecRespSetOperadorOcupado &r)
{
    r.StatusCod = c.getInteiro(0, -1);
    r.Mensagem = c.getParametro(1);
    r.UserName = c.getParametro(2);
    r.Sucesso = r.StatusCod == 1;
}

void Ler(const TComandoRecebido &c, TRecRespSetIdDiscagem &r)
{
    r.StatusCod = c.getInteiro(0, -1);
    r.Mensagem = c.getParametro(1);
    r.idMakeCall = c.getInteiro(2, -1);
    r.Sucesso = r.StatusCod == 1;
}

// Index 1 is not read; the status sits at 3, after both call identifiers.
void Ler(const TComandoRecebido &c, TRecRespFazerChamada &r)
{
    r.idDiscagem = c.getParametro(0);
    r.idMakeCall = c.getInteiro(2, -1);
    r.StatusCod = c.getInteiro(3, -1);
    r.Mensagem = c.getParametro(4);
    r.TelefoneDiscar = c.getParametro(5);
    r.CodPrestadora = c.getParametro(6);
    r.idUraReversa = c.getParametro(7);
    r.Sucesso = r.StatusCod == 1;
}

// One layout serves both AvisoInicioGravacaoOK and AvisoInicioPreGravacaoOK, since both events
// carry this record.
void Ler(const TComandoRecebido &c, TRecAvisoInicioGravacao &r)
{
    r.NomeArquivo = c.getParametro(0);
    r.PathFixo = c.getParametro(1);
    r.PathInicial = c.getParametro(2);
    r.idDiscagem = c.getParametro(3);
    r.idMakeCall = c.getInteiro(4, -1);
}

void Ler(const TComandoRecebido &c, TRecInicioDiscandoAGP &r)
{
    r.idDiscagem = c.getParametro(0);
    r.idMakeCall = c.getInteiro(1, -1);
}

void Ler(const TComandoRecebido &c, TRecPrepararReceberChamada &r)
{
    r.idMakeCall = c.getInteiro(0, -1);
    r.idDiscagem = c.getParametro(1);
    r.RefCallId = c.getParametro(2);
}

void Ler(const TComandoRecebido &c, TRecDerivacaoCancelada &r)
{
    r.idMakeCall = c.getInteiro(0, -1);
    r.idDiscagem = c.getParametro(1);
}

// The only record whose date is read with getDataHoraInternacional; indices 0 and 1 are not read.
void Ler(const TComandoRecebido &c, TRecDestinoRingando &r)
{
    r.idMakeCall = c.getInteiro(2, -1);
    r.DataHora = c.getDataHoraInternacional(3, semData);
    r.idDiscagem = c.getParametro(4);
}

// The two layouts are told apart by the line's own name: only "Atendimento" takes the first
// branch, and every other name, "DadosChamada" included, takes the second.
void Ler(const TComandoRecebido &c, TRecAtendimentoDerivacao &r)
{
    if (IdentificarMensagem(c.getNomeComando()) == TMensagemPabx::Atendimento) {
        r.idDiscagem = c.getParametro(2);
        r.idMakeCall = c.getInteiro(3, -1);
        r.RefCallId = c.getParametro(4);
        r.DataHora = c.getDataHora(5, semData);
        r.RefTelefone = c.getParametro(6);
        r.TelSrvEntrante = c.getParametro(7);
        r.OperadorGrupo = c.getParametro(8);
        r.OperadorHostName = c.getParametro(9);
        r.OperadorUserName = c.getParametro(10);
        r.PontoUra = c.getParametro(11);
        r.ChaveValorUra = c.getParametro(12);
        r.idUserUra = c.getParametro(13);
    } else {
        r.RefTelefone = c.getParametro(2);
        r.idDiscagem = c.getParametro(3);
        r.idMakeCall = c.getInteiro(4, -1);
        r.TelSrvEntrante = c.getParametro(5);
        r.OperadorGrupo = c.getParametro(6);
        r.OperadorHostName = c.getParametro(7);
        r.OperadorUserName = c.getParametro(8);
        r.ChaveValorUra = c.getParametro(9);
        r.PontoUra = c.getParametro(10);
        r.RefCallId = c.getParametro(11);
        r.idUserUra = c.getParametro(12);
        r.DataHora = c.getDataHora(13, semData);
    }
    // Indices 14 and 15 hold the same fields in both layouts, so they are read after the branch.
    r.idUra = c.getParametro(14);
    r.OperadorVirtual = c.getBooleano(15);
}

// Indices 0, 5 and 6 are not read; every date here falls back to diaAnterior rather than semData.
void Ler(const TComandoRecebido &c, TRecFimChamada &r)
{
    r.TroncoPrestadora = c.getParametro(1);
    r.idMakeCall = c.getInteiro(2, -1);
    r.StatusCod = c.getInteiro(3, -1);
    r.idDiscagem = c.getParametro(4);
    r.BilheteInicio = c.getDataHora(7, diaAnterior);
    r.BilheteFim = c.getDataHora(8, diaAnterior);
    r.CodigoPrestadora = c.getParametro(9);
    r.Response = c.getParametro(10);
    r.ResponseText = c.getParametro(11);
    r.Cause = c.getParametro(12);
    r.CauseText = c.getParametro(13);
    r.RefCallId = c.getParametro(14);
    r.DataHora = c.getDataHora(15, diaAnterior);
}

void Ler(const TComandoRecebido &c, TRecInicioListagemGrupo &r)
{
    r.Grupos = c.getParametro(0);
    r.UserName = c.getParametro(1);
}

// Indices 4 and 8 are not read; integers here fall back to 0 rather than the -1 used by the Result
// records.
void Ler(const TComandoRecebido &c, TRecItemListagemGrupo &r)
{
    r.Nome = c.getParametro(0);
    r.UserName = c.getParametro(1);
    r.Grupo = c.getParametro(2);
    r.HostName = c.getParametro(3);
    r.StatusCod = StatusUsuarioOperador::FromInt(c.getInteiro(5, 0));
    r.StatusDesc = c.getParametro(6);
    r.TempoStatus = c.getInteiroSemSinal(7, 0);
    r.PausaCodigo = c.getParametro(9);
    r.PausaSubCodigo = c.getParametro(10);
    r.PausarEmLivre = c.getBooleano(11);
    r.VersaoClient = c.getParametro(12);
    r.VersaoSP = c.getParametro(13);
    r.idMakeCall = c.getInteiro(14, 0);
    r.idDiscagem = c.getParametro(15);
    r.CodOrigemDerivacao = TipoOrigemDerivacao::FromInt(c.getInteiro(16, 0));
    r.DescOrigemDerivacao = c.getParametro(17);
    r.CodGrupo = c.getParametro(18);
    r.IdentGrupo = c.getParametro(19);
    r.DescricaoPausa = c.getParametro(20);
    r.OperVirtual = c.getBooleano(21);
    r.IdUraOperVirtual = c.getParametro(22);
    r.DtDeslogOperVirtual = c.getDataHora(23, semData);
    r.Monitorado = c.getBooleano(24);
    r.EnderecoIP = c.getParametro(25);
}

// Queue counts and the longest wait fall back to 0, so a short line reads as empty queues.
void Ler(const TComandoRecebido &c, TRecFimListagemGrupo &r)
{
    r.Grupos = c.getParametro(0);
    r.UserName = c.getParametro(1);
    r.QtdeFilaReceptivo = c.getInteiro(2, 0);
    r.QtdeFilaTransferencia = c.getInteiro(3, 0);
    r.QtdeFilaPreditivo = c.getInteiro(4, 0);
    r.QtdeFilaOutros = c.getInteiro(5, 0);
    r.TempoMaxFila = c.getInteiroSemSinal(6, 0);
}

// Status falls back to 0 here, which also leaves Sucesso false.
void Ler(const TComandoRecebido &c, TRecRespMonitorar &r)
{
    r.indexParticipante = c.getInteiro(0, 0);
    r.idMakeCall = c.getInteiro(1, 0);
    r.idDiscagem = c.getParametro(2);
    r.StatusCod = c.getInteiro(3, 0);
    r.Mensagem = c.getParametro(4);
    r.UserName = c.getParametro(5);
    r.Sucesso = r.StatusCod == 1;
}

void Ler(const TComandoRecebido &c, TRecRespInterromperMonitoramento &r)
{
    r.StatusCod = c.getInteiro(0, 0);
    r.Mensagem = c.getParametro(1);
    r.Sucesso = r.StatusCod == 1;
}

} // namespace ProcessaComandoTCP
