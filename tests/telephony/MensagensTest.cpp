// Every message the client understands, decoded into its record: positions,
// defaults, the two "no date" markers, and missing or malformed fields.
#include "telephony/ProcessaComandoTCP.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using S = TStatusUsuarioOperador;
namespace PC = ProcessaComandoTCP;

// Builds an expected date and time from its parts, with the hour, minute and second defaulting to
// midnight.
TDataHoraPabx dh(int a, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    return TDataHoraPabx(QDateTime(QDate(a, m, d), QTime(h, mi, s)));
}
// These are the two distinct "no date" markers; the FimChamada test checks that they differ.
const TDataHoraPabx zero = TDataHoraPabx::Zero();
const TDataHoraPabx menosUm = TDataHoraPabx::MenosUm();

// Decodes a line into a default-constructed record and ignores what Ler returns. Cases built with
// it therefore see whatever Ler leaves in the record, even when Ler reports failure.
template <typename Registro>
Registro ler(const char *linha)
{
    Registro r;
    PC::Ler(TComandoRecebido(QString::fromUtf8(linha)), r);
    return r;
}

template <typename Registro>
struct Caso
{
    const char *linha;
    Registro esperado;
};

// Compares whole records with ==, printing the case line on failure so the failing case can be
// found.
template <typename Registro, size_t N>
void verificar(const Caso<Registro> (&casos)[N])
{
    for (const auto &caso : casos)
        EXPECT_TRUE(ler<Registro>(caso.linha) == caso.esperado) << caso.linha;
}

// Name lookup ignores letter case, and an unknown or empty name gives nullopt.
TEST(Mensagens, NomesSemDiferencaDeCaixa)
{
    EXPECT_EQ(PC::IdentificarMensagem("EventoUsuario"), TMensagemPabx::EventoUsuario);
    EXPECT_EQ(PC::IdentificarMensagem("eventousuario"), TMensagemPabx::EventoUsuario);
    EXPECT_EQ(PC::IdentificarMensagem("DADOSCHAMADA"), TMensagemPabx::DadosChamada);
    EXPECT_EQ(PC::IdentificarMensagem("atendimento"), TMensagemPabx::Atendimento);
    EXPECT_EQ(PC::IdentificarMensagem("Logar"), std::nullopt);
    EXPECT_EQ(PC::IdentificarMensagem(""), std::nullopt);
    // Round-trips every enumerator from 0 through RespInterromperMonitoramento. This assumes the
    // values are contiguous from zero and that this one is the last.
    for (int i = 0; i <= int(TMensagemPabx::RespInterromperMonitoramento); ++i) {
        const auto m = TMensagemPabx(i);
        EXPECT_EQ(PC::IdentificarMensagem(PC::NomeMensagem(m)), m) << i;
    }
}

TEST(Mensagens, ConexaoAceita)
{
    // Without parentheses there is no parameter, so the peer IP comes out as a null QString.
    EXPECT_EQ(PC::LerPeerIP(TComandoRecebido("ConexaoAceita(10.1.2.3)")), QStringLiteral("10.1.2.3"));
    EXPECT_EQ(PC::LerPeerIP(TComandoRecebido("ConexaoAceita")), QString());
}

TEST(Mensagens, EventoUsuario)
{
    // Line positions do not follow the record order: TempoStatus and idMakeCall come last, at
    // positions 18 and 19, after TicketLivre. Status 6 maps to suoPausa. 4000000000 is larger than
    // any signed 32-bit value, so TempoStatus must be read unsigned.
    TRecEventoUsuario completo{.TicketLogin = "tl", .TicketStatus = "ts", .TicketAnterior = "ta", .Ordem = 9,
                               .DataHora = dh(2024, 2, 1, 10, 11, 12), .UserName = "1001", .Grupo = "5000",
                               .StatusCod = S::suoPausa, .StatusDesc = "Pausa", .StatusSubDesc = "Almoço",
                               .TempoStatus = 4000000000u, .PausaCodigo = "3", .PausaSubCodigo = "2",
                               .idDiscagem = "77", .idMakeCall = 1234, .CodGrupo = "10", .IdentGrupo = "Pred",
                               .CodOcupado = "1", .UserNamePausaSolicitante = "sup", .TicketLivre = "tv"};
    // With every other field empty, status 1 gives a default record whose StatusCod is suoLivre.
    TRecEventoUsuario vazio;
    vazio.StatusCod = S::suoLivre;
    // Ordem "x", 31 February, TempoStatus "-5" and idMakeCall "y" all leave their defaults. Status
    // 42 becomes suoDeslogado, and Ler still reports success.
    TRecEventoUsuario malformado = vazio;
    malformado.StatusCod = S::suoDeslogado;
    const Caso<TRecEventoUsuario> casos[] = {
        {"EventoUsuario(tl;ts;ta;9;01/02/2024 10:11:12;1001;5000;6;Pausa;Almoço;3;2;77;10;Pred;1;sup;tv;4000000000;1234)",
         completo},
        {"EventoUsuario(;;;;;;;1)", vazio},
        {"EventoUsuario(;;;x;31/02/2024 10:00:00;;;42;;;;;;;;;;;-5;y)", malformado},
    };
    for (const auto &caso : casos) {
        TRecEventoUsuario r;
        // The return value of Ler is checked here, unlike in ler, because every one of these cases
        // must be accepted.
        ASSERT_TRUE(PC::Ler(TComandoRecebido(caso.linha), r)) << caso.linha;
        EXPECT_TRUE(r == caso.esperado) << caso.linha;
    }
    // These checks pin the defaults that the expected records rely on: Ordem -1 and a zero date.
    EXPECT_EQ(vazio.Ordem, -1);
    EXPECT_TRUE(vazio.DataHora.isZero());
}

TEST(Mensagens, EventoUsuarioSemStatusNumericoOuCem)
{
    // Ler reports failure when the status at position 7 is 100, empty, non-numeric, or absent
    // because the line is too short or has no parentheses.
    for (const char *linha : {"EventoUsuario(a;b;c;1;;u;g;100)", "EventoUsuario(a;b;c;1;;u;g;)", "EventoUsuario(a;b;c;1;;u;g;x)",
                              "EventoUsuario(a;b;c)", "EventoUsuario"}) {
        TRecEventoUsuario r;
        EXPECT_FALSE(PC::Ler(TComandoRecebido(linha), r)) << linha;
    }
}

TEST(Mensagens, ResultLogar)
{
    // Position 1 is never read. Sucesso is set for codes 1 and 2, and a non-numeric code gives -1.
    // A final "1" sets UsuarioJaLogado, while "0" and "S" do not.
    verificar<TRecResultLogar>({
        {"ResultLogar(1001;x;1;Login efetuado;10.0.0.9;0)",
         {.UserName = "1001", .Sucesso = true, .StatusCod = 1, .Mensagem = "Login efetuado", .PeerIP = "10.0.0.9"}},
        {"ResultLogar(1001;;2;Já logado;ip;1)",
         {.UserName = "1001", .Sucesso = true, .UsuarioJaLogado = true, .StatusCod = 2, .Mensagem = "Já logado", .PeerIP = "ip"}},
        {"ResultLogar(1001;;0;Senha inválida)", {.UserName = "1001", .StatusCod = 0, .Mensagem = "Senha inválida"}},
        {"ResultLogar(1001;;3;;;S)", {.UserName = "1001", .StatusCod = 3}},
        {"ResultLogar(1001;;abc)", {.UserName = "1001", .StatusCod = -1}},
        {"ResultLogar", {}},
    });
}

TEST(Mensagens, ResultadosComCodigo)
{
    // In these cases Sucesso is set only for code 1, and absent fields keep the record defaults.
    // RespSetOperadorOcupado puts the code first and the user name last, with an empty code giving
    // -1. In RespSetIdDiscagem, a non-numeric id gives -1.
    verificar<TRecResultDeslogar>({
        {"ResultDeslogar(1001;;1;OK)", {.UserName = "1001", .Sucesso = true, .StatusCod = 1, .Mensagem = "OK"}},
        {"ResultDeslogar(1001;;2;Não)", {.UserName = "1001", .StatusCod = 2, .Mensagem = "Não"}},
        {"ResultDeslogar(1001)", {.UserName = "1001"}},
    });
    verificar<TRecResultPausar>({
        {"ResultPausar(1001;;1;Pausado)", {.UserName = "1001", .Codigo = 1, .Mensagem = "Pausado"}},
        {"ResultPausar(1001;;-)", {.UserName = "1001", .Codigo = -1}},
    });
    verificar<TRecResultFinalizarClerical>({
        {"ResultFinalizarClerical(1001;;1;OK)", {.UserName = "1001", .Sucesso = true, .StatusCod = 1, .Mensagem = "OK"}},
        {"ResultFinalizarClerical(1001;;0;Não)", {.UserName = "1001", .StatusCod = 0, .Mensagem = "Não"}},
        {"ResultFinalizarClerical()", {}},
    });
    verificar<TRecRespSetOperadorOcupado>({
        {"RespSetOperadorOcupado(1;OK;1001)", {.UserName = "1001", .Sucesso = true, .StatusCod = 1, .Mensagem = "OK"}},
        {"RespSetOperadorOcupado(;;1001)", {.UserName = "1001", .StatusCod = -1}},
    });
    verificar<TRecRespSetIdDiscagem>({
        {"RespSetIdDiscagem(1;OK;77)", {.idMakeCall = 77, .Sucesso = true, .StatusCod = 1, .Mensagem = "OK"}},
        {"RespSetIdDiscagem(0;Não;x)", {.idMakeCall = -1, .StatusCod = 0, .Mensagem = "Não"}},
    });
}

TEST(Mensagens, RespFazerChamada)
{
    // Position 0 is idDiscagem, kept as text; position 1 is not read; position 2 is the numeric
    // idMakeCall. Shorter lines leave the remaining fields at their defaults.
    verificar<TRecRespFazerChamada>({
        {"RespFazerChamada(42;1001;1234;1;Discando;11999990000;21;ura9)",
         {.idMakeCall = 1234, .idDiscagem = "42", .Sucesso = true, .StatusCod = 1, .Mensagem = "Discando",
          .TelefoneDiscar = "11999990000", .CodPrestadora = "21", .idUraReversa = "ura9"}},
        {"RespFazerChamada(42;;;0;Ocupado)", {.idDiscagem = "42", .StatusCod = 0, .Mensagem = "Ocupado"}},
        {"RespFazerChamada(42)", {.idDiscagem = "42"}},
    });
}

TEST(Mensagens, AvisosDeChamada)
{
    // AvisoInicioGravacaoOK lists the file name, fixed path and initial path first, and only then
    // the two ids.
    verificar<TRecAvisoInicioGravacao>({
        {"AvisoInicioGravacaoOK(arq.ump;/fixo;/ini;42;1234)",
         {.idMakeCall = 1234, .idDiscagem = "42", .PathInicial = "/ini", .PathFixo = "/fixo", .NomeArquivo = "arq.ump"}},
        {"AvisoInicioGravacaoOK(arq.ump)", {.NomeArquivo = "arq.ump"}},
    });
    verificar<TRecInicioDiscandoAGP>({
        {"InicioDiscagemAGP(42;1234)", {.idMakeCall = 1234, .idDiscagem = "42"}},
        {"InicioDiscagemAGP(42;z)", {.idDiscagem = "42"}},
    });
    verificar<TRecPrepararReceberChamada>({
        {"PrepararReceberChamada(1234;42;ref-1)", {.idMakeCall = 1234, .idDiscagem = "42", .RefCallId = "ref-1"}},
        {"PrepararReceberChamada(;42)", {.idDiscagem = "42"}},
    });
    verificar<TRecDerivacaoCancelada>({
        {"DerivacaoCancelada(1234;42)", {.idMakeCall = 1234, .idDiscagem = "42"}},
        {"DerivacaoCancelada", {}},
    });
    // DestinoRingando accepts only the year-first date form. A day-first date leaves the zero
    // marker, the same as an empty field.
    verificar<TRecDestinoRingando>({
        {"DestinoRingando(a;b;1234;2024-02-01 10:11:12;42)",
         {.idMakeCall = 1234, .idDiscagem = "42", .DataHora = dh(2024, 2, 1, 10, 11, 12)}},
        // The day-first form is not the form of this message.
        {"DestinoRingando(;;1234;01/02/2024 10:11:12;42)", {.idMakeCall = 1234, .idDiscagem = "42", .DataHora = zero}},
        {"DestinoRingando(;;;;42)", {.idDiscagem = "42"}},
    });
}

TEST(Mensagens, AtendimentoNasDuasOrdens)
{
    // DadosChamada and Atendimento carry the same fields at different positions, and both must
    // decode to this one record.
    const TRecAtendimentoDerivacao esperado{
        .idMakeCall = 1234, .idDiscagem = "42", .DataHora = dh(2024, 2, 1, 10, 11, 12), .RefCallId = "ref",
        .RefTelefone = "11999", .TelSrvEntrante = "4000", .OperadorVirtual = true, .OperadorGrupo = "5000",
        .OperadorHostName = "pa-01", .OperadorUserName = "1001", .idUserUra = "uu", .idUra = "ura",
        .PontoUra = "ponto", .ChaveValorUra = "k=v"};
    TRecAtendimentoDerivacao vazio;
    verificar<TRecAtendimentoDerivacao>({
        {"DadosChamada(a;b;11999;42;1234;4000;5000;pa-01;1001;k=v;ponto;ref;uu;01/02/2024 10:11:12;ura;1)", esperado},
        {"Atendimento(a;b;42;1234;ref;01/02/2024 10:11:12;11999;4000;5000;pa-01;1001;ponto;k=v;uu;ura;1)", esperado},
        {"atendimento(a;b;42;1234;ref;01/02/2024 10:11:12;11999;4000;5000;pa-01;1001;ponto;k=v;uu;ura;1)", esperado},
        {"DadosChamada", vazio},
        {"Atendimento(;;;x;;99/99/2024 10:00:00)", vazio},
    });
    EXPECT_EQ(vazio.idMakeCall, -1);
    EXPECT_TRUE(vazio.DataHora.isZero());
}

TEST(Mensagens, FimChamadaGuardaMenosUmSemData)
{
    // FimChamada dates are day-first: the call end is at position 15 and the billing start and end
    // at 7 and 8. An unreadable or year-first billing date keeps the MenosUm default shown below.
    verificar<TRecFimChamada>({
        {"FimChamada(x;tronco;1234;1;42;;;01/02/2024 10:00:00;01/02/2024 10:05:00;21;200;OK;16;Normal;ref;01/02/2024 10:05:01)",
         {.idMakeCall = 1234, .idDiscagem = "42", .DataHora = dh(2024, 2, 1, 10, 5, 1), .StatusCod = 1, .Response = "200",
          .ResponseText = "OK", .Cause = "16", .CauseText = "Normal", .CodigoPrestadora = "21",
          .TroncoPrestadora = "tronco", .BilheteInicio = dh(2024, 2, 1, 10), .BilheteFim = dh(2024, 2, 1, 10, 5),
          .RefCallId = "ref"}},
        {"FimChamada(;;1234;3;42)", {.idMakeCall = 1234, .idDiscagem = "42", .StatusCod = 3}},
        {"FimChamada(;;1234;3;42;;;lixo;2024-02-01 10:00:00)", {.idMakeCall = 1234, .idDiscagem = "42", .StatusCod = 3}},
    });
    const auto semBilhete = ler<TRecFimChamada>("FimChamada(;;1;1;42)");
    EXPECT_TRUE(semBilhete.BilheteInicio.isMenosUm());
    EXPECT_TRUE(semBilhete.BilheteFim.isMenosUm());
    EXPECT_TRUE(semBilhete.DataHora.isMenosUm());
    // MenosUm and Zero compare unequal, so the two markers cannot be confused.
    EXPECT_FALSE(semBilhete.BilheteInicio == zero);
}

TEST(Mensagens, ListagemDeGrupo)
{
    // The comma list stays one string, since only semicolons split fields.
    verificar<TRecInicioListagemGrupo>({
        {"InicioListagemGrupo(5000,5001;sup)", {.Grupos = "5000,5001", .UserName = "sup"}},
    });
    // Positions 4 and 8 are not read. Status 6 gives suoPausa and origin 2 gives todPreditivo. In
    // the last case, a non-numeric status, TempoStatus -1, "S" for PausarEmLivre, idMakeCall "x"
    // and origin 9 all leave the defaults.
    verificar<TRecItemListagemGrupo>({
        {"ItemListagemGrupo(Ana;1001;5000;pa-01;ignorado;6;Pausa;1500;ignorado;3;2;1;1.0;2.0;1234;42;2;Preditivo;10;"
         "Pred;Almoço;1;ura;01/02/2024 18:00:00;1;10.0.0.9)",
         {.Nome = "Ana", .UserName = "1001", .Grupo = "5000", .HostName = "pa-01", .StatusCod = S::suoPausa,
          .StatusDesc = "Pausa", .TempoStatus = 1500, .PausaCodigo = "3", .PausaSubCodigo = "2", .PausarEmLivre = true,
          .VersaoClient = "1.0", .VersaoSP = "2.0", .idMakeCall = 1234, .idDiscagem = "42",
          .CodOrigemDerivacao = TTipoOrigemDerivacao::todPreditivo, .DescOrigemDerivacao = "Preditivo",
          .CodGrupo = "10", .IdentGrupo = "Pred", .DescricaoPausa = "Almoço", .OperVirtual = true,
          .IdUraOperVirtual = "ura", .DtDeslogOperVirtual = dh(2024, 2, 1, 18), .Monitorado = true,
          .EnderecoIP = "10.0.0.9"}},
        {"ItemListagemGrupo(Ana;1001)", {.Nome = "Ana", .UserName = "1001"}},
        {"ItemListagemGrupo(;;;;;x;;-1;;;;S;;;x;;9)", {}},
    });
    verificar<TRecFimListagemGrupo>({
        {"FimListagemGrupo(5000;sup;1;2;3;4;60)",
         {.Grupos = "5000", .UserName = "sup", .QtdeFilaReceptivo = 1, .QtdeFilaTransferencia = 2,
          .QtdeFilaPreditivo = 3, .QtdeFilaOutros = 4, .TempoMaxFila = 60}},
        {"FimListagemGrupo(5000;sup;a;;3)", {.Grupos = "5000", .UserName = "sup", .QtdeFilaPreditivo = 3}},
    });
    // The queue total sums the four queue counts, 1+2+3+4=10, and leaves out TempoMaxFila.
    EXPECT_EQ(ler<TRecFimListagemGrupo>("FimListagemGrupo(g;u;1;2;3;4;5)").getQtdeFila(), 10);
}

TEST(Mensagens, Monitoramento)
{
    // A non-numeric index, idMakeCall or status leaves the default, while the text fields are
    // still filled.
    verificar<TRecRespMonitorar>({
        {"RespMonitorar(2;1234;42;1;Monitorando;1001)",
         {.indexParticipante = 2, .idMakeCall = 1234, .idDiscagem = "42", .Sucesso = true, .StatusCod = 1,
          .Mensagem = "Monitorando", .UserName = "1001"}},
        {"RespMonitorar(x;y;;z;Falhou;1001)", {.Mensagem = "Falhou", .UserName = "1001"}},
    });
    verificar<TRecRespInterromperMonitoramento>({
        {"RespInterromperMonitoramento(1;OK)", {.Sucesso = true, .StatusCod = 1, .Mensagem = "OK"}},
        {"RespInterromperMonitoramento", {}},
    });
}

TEST(Mensagens, ClericalViraPosChamadaEmQualquerCampo)
{
    // "clerical" in any letter case is replaced by "Pós-Chamada" in every text field. In
    // EventoUsuario, status 5 maps to suoClerical.
    const auto r = ler<TRecResultPausar>("ResultPausar(clerical;;1;CleRiCaL)");
    EXPECT_EQ(r.UserName, QStringLiteral("Pós-Chamada"));
    EXPECT_EQ(r.Mensagem, QStringLiteral("Pós-Chamada"));
    TRecEventoUsuario e;
    ASSERT_TRUE(PC::Ler(TComandoRecebido("EventoUsuario(;;;1;;u;g;5;CLERICAL)"), e));
    EXPECT_EQ(e.StatusDesc, QStringLiteral("Pós-Chamada"));
    EXPECT_EQ(e.StatusCod, S::suoClerical);
    // Only the whole field is replaced.
    EXPECT_EQ(ler<TRecResultPausar>("ResultPausar(CLERICAL2)").UserName, QStringLiteral("CLERICAL2"));
}

TEST(DataHoraPabx, FormasAceitasERecusadas)
{
    struct CasoData
    {
        const char *texto;
        bool diaPrimeiro;
        std::optional<TDataHoraPabx> esperado; // none: the default
    };
    // Day-first accepts single-digit parts and a date with no time. It rejects 29 February 2023,
    // hour 25, the year-first form, midnight on 30/12/1899 and empty text. Year-first rejects the
    // day-first form and month 13.
    const CasoData casos[] = {
        {"01/02/2024 10:11:12", true, dh(2024, 2, 1, 10, 11, 12)},
        {"1/2/2024 9:05", true, dh(2024, 2, 1, 9, 5)},
        {"01/02/2024", true, dh(2024, 2, 1)},
        {"29/02/2023 10:00:00", true, std::nullopt},
        {"01/02/2024 25:00:00", true, std::nullopt},
        {"2024-02-01 10:11:12", true, std::nullopt},
        {"30/12/1899 00:00:00", true, std::nullopt},
        {"", true, std::nullopt},
        {"2024-02-01 10:11:12", false, dh(2024, 2, 1, 10, 11, 12)},
        {"2024-2-1", false, dh(2024, 2, 1)},
        {"01/02/2024 10:11:12", false, std::nullopt},
        {"2024-13-01 10:00:00", false, std::nullopt},
    };
    for (const auto &c : casos) {
        // Each case runs with both markers as the default, showing that a rejection returns the
        // caller's default rather than a fixed value.
        for (const TDataHoraPabx &padrao : {zero, menosUm}) {
            const QString texto = QString::fromLatin1(c.texto);
            const TDataHoraPabx lido = c.diaPrimeiro ? TDataHoraPabx::LerDiaPrimeiro(texto, padrao)
                                                     : TDataHoraPabx::LerInternacional(texto, padrao);
            EXPECT_TRUE(lido == c.esperado.value_or(padrao)) << c.texto;
        }
    }
    // Formatting pads every part to two digits, MenosUm formats as a null string, and an invalid
    // QDateTime builds the zero marker.
    EXPECT_EQ(dh(2024, 3, 5, 7, 8, 9).FormatarDiaPrimeiro(), QStringLiteral("05/03/2024 07:08:09"));
    EXPECT_EQ(menosUm.FormatarDiaPrimeiro(), QString());
    EXPECT_TRUE(TDataHoraPabx(QDateTime()).isZero());
}

} // namespace
