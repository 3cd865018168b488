/*
 * Declares the enumerations whose entries are tabled in Enumeracoes.cpp, one macro line per
 * enumeration, list aliases for subsets of them, the lead-closing predicates and the combo
 * mapping. Each enumeration keeps the default int positions 0, 1, 2…, which are not its stored
 * keys. For example, TRegStatusTelefone::stImpRegraDescanso sits at position 7 but is stored as
 * 11, so casting an enumerator to int gives only its position. Every enumeration starts with a
 * Nenhum member at position 0.
 */
#pragma once

#include "data/TabelaEnum.h"

// Fixed identifiers of the lookup tables. Each enumeration's mapping to its
// stored keys and texts is one table in Enumeracoes.cpp; stored data uses
// these keys, so they never change.

enum class TRegAtivo { atNenhum, atAtivo, atInativo };
enum class TRegTipoDiscagem { tdNenhum, tdManual, tdPreditivo, tdPreview, tdReceptivo };
enum class TRegTipoAgenda { taNenhum, taNovo, taNovoDiscado, taAgendaGrupo, taAgendaIndividual, taFinalizado };
enum class TRegStaOcupado { stoNenhum, stoPesqLead, stoNovoLead };
enum class TRegTipoPausa { tppNenhum, tppProdutiva, tppImprodutiva };
enum class TRegPrioridadeAgendamento { paNenhum, paMuitoAlta, paAlta, paMedia, paBaixa, paMuitoBaixa };
enum class TRegOrigemPlanilha { opNenhum, opImportacao, opWebService, opOperador, opReceptivo };
// The three Imp members, at positions 6 to 8, are stored as 10 to 12, and the keys 6 to 9 belong
// to no member.
enum class TRegStatusTelefone {
    stNenhum,
    stLivre,
    stTentativasExcedidas,
    stBloqueadoProcon,
    stErroCadastro,
    stBloqueadoBlackList,
    stImpDuplicidadeArquivo,
    stImpRegraDescanso,
    stImpOutroLeadAberto
};
enum class TRegTipoCampo { tcNenhum, tcCaracter, tcInteiro, tcValor, tcDataHora };
enum class TRegTipoArquivoLayout { talNenhum, talExcel, talCSV };
enum class TRegStatusImportacao { siNenhum, siNaoLiberado, siLiberado, siDescontinuado };
enum class TRegTemperaturaLead { tplNenhum, tplMuitoQuente, tplQuente, tplMorno, tplFrio, tplMuitoFrio };
enum class TRegSexo { sxNenhum, sxFeminino, sxMasculino };
enum class TRegSituacaoPlanilha { stpNenhum, stpEmImportacao, stpAtivo, stpBloqueado, stpDescontinuado };
enum class TRegOrigemTabulacao {
    otabNenhum,
    otabImportacaoArquivo,
    otabImportacaoWS,
    otabDiscador,
    otabUsuarioOperador,
    otabUsuarioAdm
};
enum class TRegTipoListaRestritiva { tlrNenhum, tlrProcon, tlrBlackList };
enum class TRegStatusSucesso { ssuNenhum, ssuPendente, ssuAprovado, ssuCancelado };
enum class TRegTipoAuditoria { taudNenhum, taudAutomatica, taudEmTela, taudBackoffice };
enum class TRegStatusAuditoria { saudNenhum, saudAuditado, saudPendente, saudAntiFraude };
// isCatFinalizadora tests only the first two members, so every member added here counts as
// finalizing. The stored keys are 1 for scheduling and 10 to 14 for the finalizing kinds.
enum class TRegTipoCategoria {
    tcatNenhum,
    tcatAgendamento,
    tcatFinalizadoOutros,
    tcatFinalizadoSucesso,
    tcatFinalizadoRecusa,
    tcatFinalizadoOffTarget,
    tcatFinalizadoSucessoCancelado
};
// tsaNaoInformado and tsaNenhum share the stored key IdNenhum while holding different positions, 5
// and 0.
enum class TRegTipoStatusAtendimento {
    tsaNenhum,
    tsaContatoDecisor,
    tsaDecisorAusente,
    tsaFalhaAtendimento,
    tsaErroCadastro,
    tsaNaoInformado
};
enum class TRegFormatoFiltro { ffNenhum, ffTexto, ffInteiro, ffNumerico, ffDataHora, ffData };
// Declared in a different order from its keys: usuNaoInformado, usuImportacao, usuDiscador and
// usuWebService are stored as 13, 12, 11 and 10.
enum class TRecUsuarioEspec { usuNenhum, usuAdministrador, usuNaoInformado, usuImportacao, usuDiscador, usuWebService };
// slOutros shares the key SemId with slNenhum and is the table's second constructor argument. The
// other keys, between 1 and 49, are not contiguous.
enum class TRegStatusLigacaoEspec {
    slNenhum,
    slOutros,
    slRetornoDesconhecido,
    slTimeOutServidor,
    slProcon,
    slBlockList,
    slLigacaoEmCurso,
    slAtendimento
};
// Under isTabFinalizadora, every member except tabNenhum, tabNaoTabulado and
// tabTempoPosChamadaExcedido closes a lead, including any member added here.
enum class TRegTabulacaoEspec {
    tabNenhum,
    tabOutros,
    tabNaoTabulado,
    tabTempoPosChamadaExcedido,
    tabExcessoTentativas,
    tabSemTelefoneDiscar,
    tabDuplicidadeArquivo,
    tabOutroLeadAbertoTelefone,
    tabOutroLeadAbertoCPF,
    tabRegraDescansoCPF,
    tabRegraDesncasoTelefone,
    tabLeadDescontinuado,
    tabBloqueadoProcon,
    tabBloqueadoBlackList
};
enum class TRegCategoriaEspec { catNenhum, catOutros, catNaoTabulado, catFinalizadoImportacao, catFinalizadoDiscador };
// impcDDD and impcTelefone are stored as 100 and 101, apart from the keys 2, 3 and 5 of the other
// fields.
enum class TRegImportacaoCampoEspec { impcNenhum, impcOutros, impcDDD, impcTelefone, impCPFCNPJ, impcNome, impcEmail };
enum class TRegStatusAtendimentoEspec { statNenhum, statOutros, statNaoInformado };
enum class TRegPrestadoraEspec { presNenhum, presOutros, presNaoInformado };

// Subsets offered by some combos, and categories filtered by kind.
using TSetRegTipoAgendas = QList<TRegTipoAgenda>;
using TSetRegOrigemTabulacao = QList<TRegOrigemTabulacao>;
using TSetRegTiposCategoria = QList<TRegTipoCategoria>;

// A new enumeration gets a line here as well as a TABELA entry in Enumeracoes.cpp, as each one
// above has.
BRISVANE_TABELA_ENUM(TRegAtivo, RegAtivo)
BRISVANE_TABELA_ENUM(TRegTipoDiscagem, RegTipoDiscagem)
BRISVANE_TABELA_ENUM(TRegTipoAgenda, RegTipoAgenda)
BRISVANE_TABELA_ENUM(TRegStaOcupado, RegStaOcupado)
BRISVANE_TABELA_ENUM(TRegTipoPausa, RegTipoPausa)
BRISVANE_TABELA_ENUM(TRegPrioridadeAgendamento, RegPrioridadeAgendamento)
BRISVANE_TABELA_ENUM(TRegOrigemPlanilha, RegOrigemPlanilha)
BRISVANE_TABELA_ENUM(TRegStatusTelefone, RegStatusTelefone)
BRISVANE_TABELA_ENUM(TRegTipoCampo, RegTipoCampo)
BRISVANE_TABELA_ENUM(TRegTipoArquivoLayout, RegTipoArquivoLayout)
BRISVANE_TABELA_ENUM(TRegStatusImportacao, RegStatusImportacao)
BRISVANE_TABELA_ENUM(TRegTemperaturaLead, RegTemperaturaLead)
BRISVANE_TABELA_ENUM(TRegSexo, RegSexo)
BRISVANE_TABELA_ENUM(TRegSituacaoPlanilha, RegSituacaoPlanilha)
BRISVANE_TABELA_ENUM(TRegOrigemTabulacao, RegOrigemTabulacao)
BRISVANE_TABELA_ENUM(TRegTipoListaRestritiva, RegTipoListaRestritiva)
BRISVANE_TABELA_ENUM(TRegStatusSucesso, RegStatusSucesso)
BRISVANE_TABELA_ENUM(TRegTipoAuditoria, RegTipoAuditoria)
BRISVANE_TABELA_ENUM(TRegStatusAuditoria, RegStatusAuditoria)
BRISVANE_TABELA_ENUM(TRegTipoCategoria, RegTipoCategoria)
BRISVANE_TABELA_ENUM(TRegTipoStatusAtendimento, RegTipoStatusAtendimento)
BRISVANE_TABELA_ENUM(TRegFormatoFiltro, RegFormatoFiltro)
BRISVANE_TABELA_ENUM(TRecUsuarioEspec, RecUsuarioEspec)
BRISVANE_TABELA_ENUM(TRegStatusLigacaoEspec, RegStatusLigacaoEspec)
BRISVANE_TABELA_ENUM(TRegTabulacaoEspec, RegTabulacaoEspec)
BRISVANE_TABELA_ENUM(TRegCategoriaEspec, RegCategoriaEspec)
BRISVANE_TABELA_ENUM(TRegImportacaoCampoEspec, RegImportacaoCampoEspec)
BRISVANE_TABELA_ENUM(TRegStatusAtendimentoEspec, RegStatusAtendimentoEspec)
BRISVANE_TABELA_ENUM(TRegPrestadoraEspec, RegPrestadoraEspec)

inline QString RegStatusTelefoneDesc(TRegStatusTelefone valor) { return ToDesc(valor); }

// Every category kind except none and scheduling closes the lead.
bool isCatFinalizadora(TRegTipoCategoria valor);
// Every special tabulation except none, not tabulated and post-call time exceeded closes the lead.
bool isTabFinalizadora(TRegTabulacaoEspec valor);

// Position of an activity in the two-item combo: active 0, inactive 1, else -1.
int getItemIndexCombo(TRegAtivo valor);
// Inverse of getItemIndexCombo: 0 gives atAtivo, 1 gives atInativo, and any other index gives
// atNenhum.
TRegAtivo setItemIndexCombo(int indice);
