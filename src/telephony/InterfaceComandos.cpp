/*
 * Maps the wire integers for agent status and call origin onto their enums, and builds each
 * command the client sends. Every builder lists its values in wire order through comando, which
 * feeds them one by one to TFormatParams. TComandoPabx then joins the name and parameters into the
 * Windows-1252 line that the session writes to the socket.
 */
#include "telephony/InterfaceComandos.h"

#include "foundation/CodePage.h"

// ---------------------------------------------------------------- enumerations

namespace StatusUsuarioOperador {

TStatusUsuarioOperador FromInt(int valor)
{
    using S = TStatusUsuarioOperador;
    switch (valor) {
    case 1: return S::suoLivre;
    case 2: return S::suoSemConexaoVOIP;
    case 3: return S::suoChamando;
    case 4: return S::suoFalando;
    case 5: return S::suoClerical;
    case 6: return S::suoPausa;
    case 7: return S::suoDiscandoAvulsa;
    case 8: return S::suoDiscandoAgendaPessoal;
    case 9: return S::suoErroConexaoVOIP;
    case 10: return S::suoFilaDerivacao;
    case 11: return S::suoOcupado;
    case 12: return S::suoPreparandoDerivacao;
    case 13: return S::suoFalhaPreparandoDerivacao;
    // Zero, negative and any integer above 13 all land here.
    default: return S::suoDeslogado;
    }
}

int ToInt(TStatusUsuarioOperador status)
{
    using S = TStatusUsuarioOperador;
    switch (status) {
    // Both statuses share 0 on the wire, so FromInt(0) always returns suoDeslogado and never
    // suoReservado.
    case S::suoReservado:
    case S::suoDeslogado: return 0;
    case S::suoLivre: return 1;
    case S::suoSemConexaoVOIP: return 2;
    default:
        // From suoChamando on, the wire integer follows the declared order.
        return int(status) - int(S::suoChamando) + 3;
    }
}

bool isLogado(TStatusUsuarioOperador status)
{
    using S = TStatusUsuarioOperador;
    return status != S::suoReservado && status != S::suoDeslogado && status != S::suoSemConexaoVOIP;
}

} // namespace StatusUsuarioOperador

namespace TipoOrigemDerivacao {

TTipoOrigemDerivacao FromInt(int valor)
{
    // The valid range is 0 to 6, the positions of todIndeterminado through
    // todUraReversaOperVirtual, so the cast below always names a declared value.
    if (valor < 0 || valor > int(TTipoOrigemDerivacao::todUraReversaOperVirtual))
        return TTipoOrigemDerivacao::todIndeterminado;
    return TTipoOrigemDerivacao(valor);
}

} // namespace TipoOrigemDerivacao

qint64 IdNumerico(const QString &texto)
{
    bool ok = false;
    // Leading and trailing blanks are dropped, so " 42 " gives 42. Text that is not a base-10
    // integer, or that does not fit in qint64, leaves ok false.
    const qint64 valor = texto.trimmed().toLongLong(&ok, 10);
    // Negative numbers and zero collapse to 0 as well, so "-3", "0" and "abc" all return 0.
    return ok && valor > 0 ? valor : 0;
}

// ---------------------------------------------------------------- commands

QString TComandoPabx::getTexto() const
{
    const QString params = Parametros.get();
    // Happens when there are no parameters at all, so InterromperMonitoramento() produces just
    // "InterromperMonitoramento".
    if (params.isEmpty())
        return Nome;
    return Nome + QLatin1Char('(') + params + QLatin1Char(')');
}

QByteArray TComandoPabx::getLinha() const
{
    // Text is converted to Windows-1252 before the CR LF terminator is appended.
    return CodePage::paraWindows1252(getTexto()) + "\r\n";
}

namespace InterfaceComandos {

namespace {

// A command with its values appended in order.
template <typename... Valores>
TComandoPabx comando(const char *nome, const Valores &...valores)
{
    TComandoPabx c;
    c.Nome = QString::fromLatin1(nome);
    (c.Parametros.Add(valores), ...);
    return c;
}

QString textoProcon(TTipoConsultaProconDiscar procon)
{
    switch (procon) {
    case TTipoConsultaProconDiscar::cpConsultar: return QStringLiteral("S");
    case TTipoConsultaProconDiscar::cpIgnorar: return QStringLiteral("N");
    // The server default travels as an empty value that still takes its field position.
    case TTipoConsultaProconDiscar::cpDefaultServidor: break;
    }
    return {};
}

QString textoDeslogados(TListaGrupoDeslogado tipo, int segundos)
{
    switch (tipo) {
    // desTodos is sent as -1 and desTempoParam as the given number of seconds, for example 300
    // gives "300". desNenhum falls through to an empty field.
    case TListaGrupoDeslogado::desTodos: return QStringLiteral("-1");
    case TListaGrupoDeslogado::desTempoParam: return QString::number(segundos);
    case TListaGrupoDeslogado::desNenhum: break;
    }
    return {};
}

// Fills the fixed positions that these builders always send empty.
const QString vazio;

} // namespace

TComandoPabx Logar(const QString &UserName, const QString &Senha, const QString &Grupo, const QString &HostName,
                   const QString &Nome, const QString &VersaoClient, const QString &VersaoSP, int CodGrupo,
                   const QString &IdentGrupo, bool NotificaEventos)
{
    return comando("Logar", UserName, Senha, Grupo, HostName, Nome, VersaoClient, VersaoSP, CodGrupo, IdentGrupo,
                   NotificaEventos);
}

TComandoPabx LogarOperVirtual(const QString &UserName, const QString &Senha, const QString &CodGrupo,
                              const QString &IdentGrupo, const QString &Grupo, const QString &Nome,
                              const QString &idUra, const TDataHoraPabx &DataHoraDeslogar)
{
    return comando("LogarOperVirtual", UserName, Senha, CodGrupo, IdentGrupo, Grupo, Nome, idUra, DataHoraDeslogar);
}

TComandoPabx Deslogar(const QString &UserName)
{
    return comando("Deslogar", UserName);
}

TComandoPabx Pausar(const QString &UserName, int CodigoPausa, int SubCodigoPausa, const QString &Descricao,
                    const QString &UserNameSolicitante)
{
    // The literal occupies the second field, so the pause codes stay at positions 3 and 4.
    return comando("Pausar", UserName, "Deprecated", CodigoPausa, SubCodigoPausa, Descricao, UserNameSolicitante);
}

TComandoPabx Despausar(const QString &UserName)
{
    return comando("Despausar", UserName);
}

TComandoPabx Discar(const QString &idDiscagem, const QString &DDD, const QString &Telefone, const QString &Rota,
                    const QString &Grupo, const QString &Servico, const QString &UsuarioDerivar,
                    TTipoConsultaProconDiscar ConsultaProcon, int MsNaoAtendeDiscando, int MsNaoAtendeChamando)
{
    // The empty values sit at positions 4, 7, 9 and 10 (counting from 1). The Procon text goes to
    // position 12 and the two ring limits to 13 and 14.
    return comando("Discar", idDiscagem, DDD, Telefone, vazio, Rota, Grupo, vazio, Servico, vazio, vazio,
                   UsuarioDerivar, textoProcon(ConsultaProcon), MsNaoAtendeDiscando, MsNaoAtendeChamando);
}

TComandoPabx RespPrepararReceberChamada(int idMakeCall, const QString &UserName, bool Resultado,
                                        const QString &LogMsgResultado)
{
    return comando("RespPrepararReceberChamada", idMakeCall, UserName, Resultado, LogMsgResultado);
}

TComandoPabx AbortarSaida(int idMakeCall)
{
    return comando("AbortarSaida", idMakeCall);
}

TComandoPabx DesligarChamada(const QString &UserName)
{
    return comando("DesligarChamada", UserName);
}

TComandoPabx SairOcupado(const QString &UserName)
{
    return comando("SairOcupado", UserName);
}

TComandoPabx FinalizarClerical(const QString &UserName)
{
    return comando("FinalizarClerical", UserName);
}

TComandoPabx setOperadorOcupado(const QString &UserName, int CodOcupado, const QString &DescOcupado)
{
    // On the wire the description comes before the code, the reverse of the parameter order.
    return comando("setOperadorOcupado", UserName, DescOcupado, CodOcupado);
}

TComandoPabx setIdDiscagem(int idMakeCall, const QString &NewIdDiscagem)
{
    return comando("setIdDiscagem", idMakeCall, NewIdDiscagem);
}

TComandoPabx ReEnviarUltimoEventoUsuario(const QString &UserName)
{
    return comando("ReEnviarUltimoEventoUsuario", UserName);
}

TComandoPabx ListaGrupo(const QStringList &Grupos, const QString &UserName, TListaGrupoDeslogado TipoDeslogados,
                        int TempoDeslogado, bool RetornaFila)
{
    // All groups share one field, joined by ",". Neutralizar replaces only ";" and control
    // characters, so the commas reach the PABX intact.
    return comando("ListaGrupo", Grupos.join(QLatin1Char(',')), UserName,
                   textoDeslogados(TipoDeslogados, TempoDeslogado), RetornaFila);
}

TComandoPabx Monitorar(const QString &UserName)
{
    return comando("Monitorar", UserName);
}

TComandoPabx InterromperMonitoramento()
{
    return comando("InterromperMonitoramento");
}

} // namespace InterfaceComandos
