// Every command the client sends, byte for byte as it goes on the wire.
#include "telephony/InterfaceComandos.h"

#include <gtest/gtest.h>

namespace IC = InterfaceComandos;
using P = TTipoConsultaProconDiscar;
using D = TListaGrupoDeslogado;

namespace {

// One row of the table: the text printed for the case, the command as built, and the exact bytes
// expected on the wire.
struct CasoComando
{
    const char *descricao;
    TComandoPabx comando;
    QByteArray linha;
};

// Makes gtest print the description, instead of raw bytes, when a parameterized case fails.
void PrintTo(const CasoComando &caso, std::ostream *os)
{
    *os << caso.descricao;
}

// A fixed moment keeps the date field of LogarOperVirtual deterministic; it is written as
// day/month/year, then hours:minutes:seconds.
const TDataHoraPabx momento(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)));

class ComandoNoFio : public ::testing::TestWithParam<CasoComando>
{};

TEST_P(ComandoNoFio, BytesExatos)
{
    // Compares byte arrays, so both the code-page encoding and the CR LF terminator are checked.
    EXPECT_EQ(GetParam().comando.getLinha(), GetParam().linha) << GetParam().descricao;
}

// Rules the cases pin down: every line ends in CR LF; optional empty fields keep their separators,
// so each value stays at its position; CR, LF, TAB and NUL inside a value become spaces, so a
// value cannot start a second command; ';' inside Pausar's description becomes '.'; a character
// outside the code page becomes '?'; commands with no arguments, or with an empty user in
// Deslogar, go without parentheses.
INSTANTIATE_TEST_SUITE_P(
    TodosOsComandos, ComandoNoFio,
    ::testing::Values(
        CasoComando{"Logar com acento em Windows-1252",
                    IC::Logar("1001", "s3nh@", "5000", "pa-01", "José da Silva", "1.0.0.1", "2.3", 7, "Preditivo", true),
                    "Logar(1001;s3nh@;5000;pa-01;Jos\xE9 da Silva;1.0.0.1;2.3;7;Preditivo;1)\r\n"},
        CasoComando{"Logar sem notificar eventos e com grupo negativo",
                    IC::Logar("1001", "x", "5000", "pa", "Ana", "1", "2", -3, "Manual", false),
                    "Logar(1001;x;5000;pa;Ana;1;2;-3;Manual;0)\r\n"},
        CasoComando{"LogarOperVirtual com data zero: último campo vazio",
                    IC::LogarOperVirtual("2001", "x", "12", "Receptivo", "5000", "Ura Um", "77", TDataHoraPabx()),
                    "LogarOperVirtual(2001;x;12;Receptivo;5000;Ura Um;77;)\r\n"},
        CasoComando{"LogarOperVirtual com data menos um: último campo vazio",
                    IC::LogarOperVirtual("2001", "x", "12", "R", "5000", "U", "77", TDataHoraPabx::MenosUm()),
                    "LogarOperVirtual(2001;x;12;R;5000;U;77;)\r\n"},
        CasoComando{"LogarOperVirtual com data",
                    IC::LogarOperVirtual("2001", "x", "12", "R", "5000", "U", "77", momento),
                    "LogarOperVirtual(2001;x;12;R;5000;U;77;05/03/2024 07:08:09)\r\n"},
        CasoComando{"Deslogar", IC::Deslogar("1001"), "Deslogar(1001)\r\n"},
        CasoComando{"Deslogar sem usuário sai sem parênteses", IC::Deslogar(""), "Deslogar\r\n"},
        CasoComando{"Pausar leva Deprecated na posição 1 e troca ; por .",
                    IC::Pausar("1001", 3, 2, "Almoço; rápido", "sup"),
                    "Pausar(1001;Deprecated;3;2;Almo\xE7o. r\xE1pido;sup)\r\n"},
        CasoComando{"Despausar", IC::Despausar("1001"), "Despausar(1001)\r\n"},
        CasoComando{"Discar sem limites de toque envia -1 e -1",
                    IC::Discar("42", "11", "999990000", "7", "5000", "", "1001", P::cpDefaultServidor),
                    "Discar(42;11;999990000;;7;5000;;;;;1001;;-1;-1)\r\n"},
        CasoComando{"Discar com idDiscagem vazio mantém a posição de cada campo",
                    IC::Discar("", "11", "999990000", "7", "5000", "srv", "1001", P::cpConsultar, 30000, 25000),
                    "Discar(;11;999990000;;7;5000;;srv;;;1001;S;30000;25000)\r\n"},
        CasoComando{"Discar ignorando a consulta",
                    IC::Discar("1", "21", "3", "4", "5", "", "u", P::cpIgnorar, 0, 0),
                    "Discar(1;21;3;;4;5;;;;;u;N;0;0)\r\n"},
        CasoComando{"RespPrepararReceberChamada",
                    IC::RespPrepararReceberChamada(1234, "1001", true, "Operador pronto."),
                    "RespPrepararReceberChamada(1234;1001;1;Operador pronto.)\r\n"},
        CasoComando{"RespPrepararReceberChamada recusada",
                    IC::RespPrepararReceberChamada(-1, "1001", false, ""),
                    "RespPrepararReceberChamada(-1;1001;0;)\r\n"},
        CasoComando{"AbortarSaida", IC::AbortarSaida(55), "AbortarSaida(55)\r\n"},
        CasoComando{"DesligarChamada", IC::DesligarChamada("1001"), "DesligarChamada(1001)\r\n"},
        CasoComando{"SairOcupado", IC::SairOcupado("1001"), "SairOcupado(1001)\r\n"},
        CasoComando{"FinalizarClerical", IC::FinalizarClerical("1001"), "FinalizarClerical(1001)\r\n"},
        CasoComando{"setOperadorOcupado: descrição antes do código",
                    IC::setOperadorOcupado("1001", 1, "Pesquisa"), "setOperadorOcupado(1001;Pesquisa;1)\r\n"},
        CasoComando{"setIdDiscagem", IC::setIdDiscagem(77, "88"), "setIdDiscagem(77;88)\r\n"},
        CasoComando{"ReEnviarUltimoEventoUsuario", IC::ReEnviarUltimoEventoUsuario("1001"),
                    "ReEnviarUltimoEventoUsuario(1001)\r\n"},
        CasoComando{"ListaGrupo com todos os deslogados",
                    IC::ListaGrupo({"5000", "5001"}, "sup", D::desTodos, 99, true), "ListaGrupo(5000,5001;sup;-1;1)\r\n"},
        CasoComando{"ListaGrupo sem deslogados", IC::ListaGrupo({"5000"}, "sup", D::desNenhum, 99, false),
                    "ListaGrupo(5000;sup;;0)\r\n"},
        CasoComando{"ListaGrupo com deslogados há pouco", IC::ListaGrupo({"5000"}, "sup", D::desTempoParam, 600, true),
                    "ListaGrupo(5000;sup;600;1)\r\n"},
        CasoComando{"Monitorar", IC::Monitorar("1001"), "Monitorar(1001)\r\n"},
        CasoComando{"InterromperMonitoramento sai sem parênteses", IC::InterromperMonitoramento(),
                    "InterromperMonitoramento\r\n"},
        CasoComando{"CR LF num valor não abre um segundo comando",
                    IC::Deslogar("1001\r\nDeslogar(1002)"), "Deslogar(1001  Deslogar(1002))\r\n"},
        CasoComando{"TAB e NUL viram espaço",
                    IC::Monitorar(QStringLiteral("a\tb") + QChar(0) + QStringLiteral("c")), "Monitorar(a b c)\r\n"},
        CasoComando{"parênteses num valor seguem como estão", IC::Despausar("(x)"), "Despausar((x))\r\n"},
        CasoComando{"caractere fora da página de código vira ?", IC::Despausar(QStringLiteral("a\u4e2db")),
                    "Despausar(a?b)\r\n"}));

TEST(FormatParams, CadaValorGuardaSuaPosicao)
{
    // Values are joined with ';', one separator between neighbours. A single empty value gives an
    // empty string, two give ";", and getQuantidade still counts the empty ones.
    TFormatParams p;
    p.Add(QString());
    EXPECT_EQ(p.get(), QString());
    p.Add(QString());
    EXPECT_EQ(p.get(), QStringLiteral(";"));
    // A 64-bit value past the 32-bit range keeps all its digits, and false is written as 0.
    p.Add(qint64(-9000000000));
    p.Add(false);
    EXPECT_EQ(p.get(), QStringLiteral(";;-9000000000;0"));
    EXPECT_EQ(p.getQuantidade(), 4);
    // Limpar drops all values, so the next Add starts a fresh list with no leading separator.
    p.Limpar();
    EXPECT_EQ(p.get(), QString());
    p.Add("x");
    EXPECT_EQ(p.get(), QStringLiteral("x"));
}

TEST(StatusUsuarioOperador, IdaEVoltaPeloInteiroDoFio)
{
    using S = TStatusUsuarioOperador;
    // Wire integers 0 to 13 map one to one onto the statuses and back.
    const std::pair<int, S> tabela[] = {
        {0, S::suoDeslogado}, {1, S::suoLivre}, {2, S::suoSemConexaoVOIP}, {3, S::suoChamando}, {4, S::suoFalando},
        {5, S::suoClerical}, {6, S::suoPausa}, {7, S::suoDiscandoAvulsa}, {8, S::suoDiscandoAgendaPessoal},
        {9, S::suoErroConexaoVOIP}, {10, S::suoFilaDerivacao}, {11, S::suoOcupado}, {12, S::suoPreparandoDerivacao},
        {13, S::suoFalhaPreparandoDerivacao},
    };
    for (const auto &[fio, status] : tabela) {
        EXPECT_EQ(StatusUsuarioOperador::FromInt(fio), status) << fio;
        EXPECT_EQ(StatusUsuarioOperador::ToInt(status), fio) << fio;
    }
    // Values outside 0..13, including negatives, read as suoDeslogado.
    for (int desconhecido : {-1, 14, 100, 999})
        EXPECT_EQ(StatusUsuarioOperador::FromInt(desconhecido), S::suoDeslogado) << desconhecido;
    // suoReservado has no number of its own and goes out as 0, the same as suoDeslogado, so it
    // does not survive a round trip.
    EXPECT_EQ(StatusUsuarioOperador::ToInt(S::suoReservado), 0);

    // Walks every enum value up to the last one; only suoReservado, suoDeslogado and
    // suoSemConexaoVOIP count as not logged in.
    for (int i = 0; i <= int(S::suoFalhaPreparandoDerivacao); ++i) {
        const auto s = S(i);
        const bool fora = s == S::suoReservado || s == S::suoDeslogado || s == S::suoSemConexaoVOIP;
        EXPECT_EQ(StatusUsuarioOperador::isLogado(s), !fora) << i;
    }
}

TEST(TipoOrigemDerivacao, InteiroForaDaFaixaEIndeterminado)
{
    // 0..6 keep their value; any other integer falls back to todIndeterminado.
    for (int i = 0; i <= 6; ++i)
        EXPECT_EQ(int(TipoOrigemDerivacao::FromInt(i)), i);
    for (int i : {-1, 7, 1000})
        EXPECT_EQ(TipoOrigemDerivacao::FromInt(i), TTipoOrigemDerivacao::todIndeterminado);
}

TEST(IdNumerico, SoNumeroInteiroPositivo)
{
    // Surrounding spaces are accepted, and so is the largest 64-bit value. Empty text, negatives,
    // exponent notation and trailing non-digit text all give 0.
    const std::pair<const char *, qint64> tabela[] = {
        {"42", 42}, {" 42 ", 42}, {"", 0}, {"abc", 0}, {"42; DROP TABLE x", 0}, {"-3", 0}, {"1e3", 0},
        {"9223372036854775807", 9223372036854775807LL},
    };
    for (const auto &[texto, esperado] : tabela)
        EXPECT_EQ(IdNumerico(QString::fromLatin1(texto)), esperado) << texto;
}

} // namespace
