/*
 * Supplies, for each enumeration declared in Enumeracoes.h, the TabelaEnum specialization that
 * returns its table of entries. Each entry pairs an enumerator with its integer stored key and a
 * display text. Each table is a function-local static built on the first call and returned by
 * reference for the rest of the run, so a caller may keep the reference. The file ends with two
 * predicates that decide whether a category kind or a special tabulation closes a lead, and with
 * the two-way mapping between TRegAtivo and the index of its two-item combo.
 */
#include "data/Enumeracoes.h"

namespace {
// Key of every "none" entry except the three that use IdNenhum, and of each Outros entry. -1 lies
// outside the positive keys that all other entries carry, so it never equals another entry's key.
constexpr int SemId = -1;
// Only TRegTemperaturaLead, TRegSexo and TRegTipoStatusAtendimento use it. The last one uses it
// for both tsaNenhum and tsaNaoInformado, so those two share one stored key.
constexpr int IdNenhum = 999999; // "none" stored where the column may not be null
} // namespace

// Defines the explicit specialization of TabelaEnum for Tipo. `using enum` lets the entries name
// enumerators without the Tipo:: prefix. The variadic argument is the whole parenthesized list and
// expands right after the variable name, so `tabela ({...})` or `tabela ({...}, slOutros)`
// direct-initializes the table with one or two constructor arguments. The static local is
// initialized once, on the first call, and under C++11 rules that initialization is thread-safe.
#define TABELA(Tipo, ...)                                                                   \
    template <>                                                                         \
    const TTabelaEnum<Tipo> &TabelaEnum<Tipo>()                                         \
    {                                                                                   \
        using enum Tipo;                                                                \
        static const TTabelaEnum<Tipo> tabela __VA_ARGS__;                              \
        return tabela;                                                                  \
    }

// Each entry is {enumerator, stored key, text}. Keys need not follow the enumerators' order or be
// contiguous: TRegStatusTelefone jumps from 5 to 10, TRegTipoCategoria from 1 to 10,
// TRecUsuarioEspec runs 1, 13, 12, 11, 10, and TRegImportacaoCampoEspec uses 100 and 101. The
// tables with an Outros entry give it SemId, like their none entry, and pass it as the second
// argument. Texts are empty for every none entry and for whole tables such as
// TRegPrioridadeAgendamento and TRegSexo.
TABELA(TRegAtivo, ({{atNenhum, SemId, ""}, {atAtivo, 1, "ATIVO"}, {atInativo, 2, "INATIVO"}}))

TABELA(TRegTipoDiscagem, ({{tdNenhum, SemId, ""},
                           {tdManual, 1, "MANUAL"},
                           {tdPreditivo, 2, "AUTOMÁTICO - PREDITIVO"},
                           {tdPreview, 3, "AUTOMÁTICO - PREVIEW"},
                           {tdReceptivo, 4, "RECEPTIVO"}}))

TABELA(TRegTipoAgenda, ({{taNenhum, SemId, ""},
                         {taNovo, 1, "NOVOS"},
                         {taNovoDiscado, 2, "NOVOS DISCADOS"},
                         {taAgendaGrupo, 3, "AGENDA GRUPO"},
                         {taAgendaIndividual, 4, "AGENDA INDIVIDUAL"},
                         {taFinalizado, 5, "FINALIZADO"}}))

TABELA(TRegStaOcupado, ({{stoNenhum, SemId, ""}, {stoPesqLead, 1, "Pesquisando Lead"}, {stoNovoLead, 2, "Novo Lead"}}))

TABELA(TRegTipoPausa,
       ({{tppNenhum, SemId, ""}, {tppProdutiva, 1, "PAUSA PRODUTIVA"}, {tppImprodutiva, 2, "PAUSA IMPRODUTIVA"}}))

TABELA(TRegPrioridadeAgendamento, ({{paNenhum, SemId, ""},
                                    {paMuitoAlta, 1, ""},
                                    {paAlta, 2, ""},
                                    {paMedia, 3, ""},
                                    {paBaixa, 4, ""},
                                    {paMuitoBaixa, 5, ""}}))

TABELA(TRegOrigemPlanilha, ({{opNenhum, SemId, ""},
                             {opImportacao, 1, "IMPORTAÇÃO"},
                             {opWebService, 2, "WEBSERVICE"},
                             {opOperador, 3, "OPERADOR"},
                             {opReceptivo, 4, "RECEPTIVO"}}))

TABELA(TRegStatusTelefone, ({{stNenhum, SemId, ""},
                             {stLivre, 1, "Livre"},
                             {stTentativasExcedidas, 2, "Tentativas Excedidas"},
                             {stBloqueadoProcon, 3, "Bloqueado Procon"},
                             {stErroCadastro, 4, "Erro de Cadastro"},
                             {stBloqueadoBlackList, 5, "Bloqueado Black-List"},
                             {stImpDuplicidadeArquivo, 10, "Imp. Duplicidade Arquivo"},
                             {stImpRegraDescanso, 11, "Imp. Regra Descanso"},
                             {stImpOutroLeadAberto, 12, "Imp. Outro Lead Aberto"}}))

TABELA(TRegTipoCampo, ({{tcNenhum, SemId, ""},
                        {tcCaracter, 1, ""},
                        {tcInteiro, 2, ""},
                        {tcValor, 3, ""},
                        {tcDataHora, 4, ""}}))

TABELA(TRegTipoArquivoLayout, ({{talNenhum, SemId, ""}, {talExcel, 1, ""}, {talCSV, 2, ""}}))

TABELA(TRegStatusImportacao,
       ({{siNenhum, SemId, ""}, {siNaoLiberado, 1, ""}, {siLiberado, 2, ""}, {siDescontinuado, 3, ""}}))

TABELA(TRegTemperaturaLead, ({{tplNenhum, IdNenhum, ""},
                              {tplMuitoQuente, 1, ""},
                              {tplQuente, 2, ""},
                              {tplMorno, 3, ""},
                              {tplFrio, 4, ""},
                              {tplMuitoFrio, 5, ""}}))

TABELA(TRegSexo, ({{sxNenhum, IdNenhum, ""}, {sxFeminino, 1, ""}, {sxMasculino, 2, ""}}))

TABELA(TRegSituacaoPlanilha, ({{stpNenhum, SemId, ""},
                               {stpEmImportacao, 1, ""},
                               {stpAtivo, 2, ""},
                               {stpBloqueado, 3, ""},
                               {stpDescontinuado, 4, ""}}))

TABELA(TRegOrigemTabulacao, ({{otabNenhum, SemId, ""},
                              {otabImportacaoArquivo, 1, "IMPORTAÇÃO ARQUIVO"},
                              {otabImportacaoWS, 2, "IMPORTAÇÃO WS"},
                              {otabDiscador, 3, "DISCADOR"},
                              {otabUsuarioOperador, 4, "USUÁRIO OPERADOR"},
                              {otabUsuarioAdm, 5, "USUÁRIO ADM"}}))

TABELA(TRegTipoListaRestritiva, ({{tlrNenhum, SemId, ""}, {tlrProcon, 1, ""}, {tlrBlackList, 2, ""}}))

TABELA(TRegStatusSucesso, ({{ssuNenhum, SemId, ""},
                            {ssuPendente, 1, "PENDENTE"},
                            {ssuAprovado, 2, "APROVADO"},
                            {ssuCancelado, 3, "CANCELADO"}}))

TABELA(TRegTipoAuditoria, ({{taudNenhum, SemId, ""},
                            {taudAutomatica, 1, "AUTOMÁTICA"},
                            {taudEmTela, 2, "EM TELA"},
                            {taudBackoffice, 3, "BACKOFFICE"}}))

TABELA(TRegStatusAuditoria,
       ({{saudNenhum, SemId, ""}, {saudAuditado, 1, ""}, {saudPendente, 2, ""}, {saudAntiFraude, 3, ""}}))

TABELA(TRegTipoCategoria, ({{tcatNenhum, SemId, ""},
                            {tcatAgendamento, 1, "AGENDAMENTO"},
                            {tcatFinalizadoOutros, 10, "FINALIZADO - OUTROS"},
                            {tcatFinalizadoSucesso, 11, "FINALIZADO - SUCESSO"},
                            {tcatFinalizadoRecusa, 12, "FINALIZADO - RECUSA"},
                            {tcatFinalizadoOffTarget, 13, "FINALIZADO - OFFTARGET"},
                            {tcatFinalizadoSucessoCancelado, 14, "FINALIZADO - SUCESSO CANCELADO"}}))

TABELA(TRegTipoStatusAtendimento, ({{tsaNenhum, IdNenhum, ""},
                                    {tsaContatoDecisor, 1, "CONTATO DECISOR"},
                                    {tsaDecisorAusente, 2, "DECISOR AUDENTE"},
                                    {tsaFalhaAtendimento, 3, "FALHA ATENDIMENTO"},
                                    {tsaErroCadastro, 4, "ERRO DE CADASTRO"},
                                    {tsaNaoInformado, IdNenhum, ""}}))

TABELA(TRegFormatoFiltro, ({{ffNenhum, SemId, ""},
                            {ffTexto, 1, "TEXTO"},
                            {ffInteiro, 2, "INTEIRO"},
                            {ffNumerico, 3, "NUMÉRICO"},
                            {ffDataHora, 4, "DATA/HORA"},
                            {ffData, 5, "DATA"}}))

TABELA(TRecUsuarioEspec, ({{usuNenhum, SemId, ""},
                           {usuAdministrador, 1, ""},
                           {usuNaoInformado, 13, ""},
                           {usuImportacao, 12, ""},
                           {usuDiscador, 11, ""},
                           {usuWebService, 10, ""}}))

TABELA(TRegStatusLigacaoEspec, ({{slNenhum, SemId, ""},
                                 {slOutros, SemId, ""},
                                 {slRetornoDesconhecido, 35, "Retorno Desconhecido"},
                                 {slTimeOutServidor, 30, "Time-Out Servidor"},
                                 {slProcon, 7, "Bloqueio Procon"},
                                 {slBlockList, 49, "Block-List"},
                                 {slLigacaoEmCurso, 16, "Ligação em Curso"},
                                 {slAtendimento, 1, "Atendimento"}},
                                slOutros))

TABELA(TRegTabulacaoEspec, ({{tabNenhum, SemId, ""},
                             {tabOutros, SemId, ""},
                             {tabNaoTabulado, 1, ""},
                             {tabTempoPosChamadaExcedido, 2, ""},
                             {tabExcessoTentativas, 10, ""},
                             {tabSemTelefoneDiscar, 18, ""},
                             {tabDuplicidadeArquivo, 3, ""},
                             {tabOutroLeadAbertoTelefone, 19, ""},
                             {tabOutroLeadAbertoCPF, 20, ""},
                             {tabRegraDescansoCPF, 4, ""},
                             {tabRegraDesncasoTelefone, 5, ""},
                             {tabLeadDescontinuado, 22, ""},
                             {tabBloqueadoProcon, 8, ""},
                             {tabBloqueadoBlackList, 9, ""}},
                            tabOutros))

TABELA(TRegCategoriaEspec, ({{catNenhum, SemId, ""},
                             {catOutros, SemId, ""},
                             {catNaoTabulado, 1, ""},
                             {catFinalizadoImportacao, 2, ""},
                             {catFinalizadoDiscador, 3, ""}},
                            catOutros))

TABELA(TRegImportacaoCampoEspec, ({{impcNenhum, SemId, ""},
                                   {impcOutros, SemId, ""},
                                   {impcDDD, 100, ""},
                                   {impcTelefone, 101, ""},
                                   {impCPFCNPJ, 3, ""},
                                   {impcNome, 2, ""},
                                   {impcEmail, 5, ""}},
                                  impcOutros))

TABELA(TRegStatusAtendimentoEspec,
       ({{statNenhum, SemId, ""}, {statOutros, SemId, ""}, {statNaoInformado, 1, ""}}, statOutros))

TABELA(TRegPrestadoraEspec,
       ({{presNenhum, SemId, ""}, {presOutros, SemId, ""}, {presNaoInformado, 1, ""}}, presOutros))

bool isCatFinalizadora(TRegTipoCategoria valor)
{
    // Written as an exclusion, so any enumerator added to TRegTipoCategoria later counts as
    // finalizing unless it is also added to this test. Example: tcatFinalizadoRecusa and
    // tcatFinalizadoSucessoCancelado give true, while tcatAgendamento and tcatNenhum give false.
    return valor != TRegTipoCategoria::tcatNenhum && valor != TRegTipoCategoria::tcatAgendamento;
}

// Also an exclusion: tabOutros counts as finalizing, and so does any enumerator added to
// TRegTabulacaoEspec later.
bool isTabFinalizadora(TRegTabulacaoEspec valor)
{
    using enum TRegTabulacaoEspec;
    // Example: tabExcessoTentativas (key 10) and tabBloqueadoProcon (key 8) give true.
    // tabTempoPosChamadaExcedido (key 2) gives false, so a call whose post-call time ran out
    // leaves the lead open.
    return valor != tabNenhum && valor != tabNaoTabulado && valor != tabTempoPosChamadaExcedido;
}

int getItemIndexCombo(TRegAtivo valor)
{
    // atNenhum, or any integer cast into TRegAtivo beyond its three enumerators, fails both tests
    // and falls through to -1.
    return valor == TRegAtivo::atAtivo ? 0 : (valor == TRegAtivo::atInativo ? 1 : -1);
}

// Inverse of getItemIndexCombo: feeding its result back gives the same value for all three
// enumerators, including -1 back to atNenhum.
TRegAtivo setItemIndexCombo(int indice)
{
    // Any index other than 0 and 1, such as -1 or 5, yields atNenhum.
    return indice == 0 ? TRegAtivo::atAtivo : (indice == 1 ? TRegAtivo::atInativo : TRegAtivo::atNenhum);
}
