#!/usr/bin/env bash
# Fills the demo campaign of a private database with a campaign of N leads
# (default 1,000,000), as a working campaign holds them:
# - 20 lots (one inactive, one out of production, one expired);
# - customers, two phones each (a mobile and a landline) over 30 area codes
#   of the four time zones, one mobile in seven unavailable;
# - the initial history row of every lead and, for 60% of them, the row of
#   the last call: schedule kinds new 40%, new-dialled 30%, group schedule
#   10%, individual schedule 5% and finished 15% (sales with one or two
#   Venda rows, refusals, others), with the demo tabulations and categories;
# - dialler schedules for a third of the dialled and group-scheduled leads
#   (half past, half future), a dialling start in the future on 2% of the
#   leads and an expired limit on 0.5%;
# - one call per lead over the last 30 days in 20 groups, dialer locks on 1%
#   of the leads and a block log;
# - the demo users, campaign and groups and the demo distribution catalogue
#   (schema/demo/53_distribuicao_demo.sql) over the generated lots: group 1
#   works every item but lot 20 and area code 99.
# The schema is loaded afresh first.
#
#   bench/gerar_campanha.sh [N]
#
# BRISVANE_DB_DIR (default .local/db-bench) and BRISVANE_DB_PORT (default
# 3415) choose the server, as for scripts/db. Then run bench_leads_consultas
# with BRISVANE_TEST_DB_PORT / BRISVANE_TEST_DB_SOCKET pointing at it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
n=${1:-1000000}
[[ "$n" =~ ^[0-9]+$ ]] || { echo "N must be a number" >&2; exit 2; }
export BRISVANE_DB_DIR=${BRISVANE_DB_DIR:-$root/.local/db-bench}
export BRISVANE_DB_PORT=${BRISVANE_DB_PORT:-3415}
db() { "$root/scripts/db" "$@"; }

db reset
# The demo users, campaign and groups, then the campaign's skill and the demo
# tabulations and categories (the history rows below use them).
db sql < "$root/schema/demo/10_usuarios_demo.sql"
db sql -e "INSERT INTO campanha_demo.Skill (id_Skill, skl_Desc) VALUES (1, 'SKILL BENCH')"
db sql < "$root/schema/demo/41_tabulacoes_demo.sql"
echo "generating $n leads..."
start=$(date +%s)
# Thirty area codes of the four time zones, for the phones.
ddd="ELT(1 + (seq DIV 7) % 30, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 24, 27, 31, 32, 34, 41, 43, 47, 48, 51, 61, 99,
         65, 67, 68, 71, 81, 85, 92)"
# Which stage a lead has reached (0-7 new, 8-13 dialled, 14-15 group
# schedule, 16 individual schedule, 17 sale, 18 refusal, 19 other end),
# independent of its lot (1 + seq % 20).
etapa="((seq DIV 20) % 20)"
db sql <<SQL
SET SESSION foreign_key_checks = 0, unique_checks = 0;
USE campanha_demo;

INSERT INTO dominiox.USUARIO (id_Usuario, usu_Nome, usu_Login)
SELECT 100000 + seq, CONCAT('OPERADOR BENCH ', seq), CONCAT('bench', seq) FROM dominiox.seq_1_to_50;

-- Lot 17 has expired, lot 18 is out of production, lot 19 is inactive.
INSERT INTO Lote (id_Lote, id_Skill, lot_Data, lot_Desc, lot_Inicio, lot_Fim, id_Ativo, lot_Producao, lot_Prioridade)
SELECT seq, 1, SYSDATE() - INTERVAL seq DAY, CONCAT('LOTE ', seq), SYSDATE() - INTERVAL 60 DAY,
       IF(seq = 17, SYSDATE() - INTERVAL 1 DAY, SYSDATE() + INTERVAL 60 DAY), IF(seq = 19, 2, 1), IF(seq = 18, 'N', 'S'),
       seq % 3
  FROM dominiox.seq_1_to_20;

INSERT INTO Planilha (id_Planilha, id_Campanha, id_Lote, id_OrigemPlanilha, id_SituacaoPlanilha,
                      id_Usuario_SituacaoPlanilha, plan_DataSituacaoPlanilha, plan_DataImportacao, id_HistoricoTab,
                      plan_DataInicioDiscar, plan_DataLimite, plan_TrabalhadoOper)
SELECT seq, 1, 1 + seq % 20, 1, IF(seq % 100 = 0, 3, 2), 100001 + seq % 50,
       SYSDATE() - INTERVAL (seq % 90) DAY, SYSDATE() - INTERVAL (seq % 90) DAY, seq,
       IF(seq % 47 = 3, SYSDATE() + INTERVAL 2 DAY, NULL), IF(seq % 200 = 5, SYSDATE() - INTERVAL 1 DAY, NULL),
       IF($etapa >= 14, 'S', 'N')
  FROM dominiox.seq_1_to_${n};

INSERT INTO CRMPlanilha (id_Planilha, crm_Nome, crm_CpfCnpj, crm_Codigo)
SELECT seq, CONCAT('CLIENTE ', seq), LPAD(seq * 7919 % 100000000000, 11, '0'), CONCAT('C', seq)
  FROM dominiox.seq_1_to_${n};
INSERT INTO CRMEndereco (id_Planilha) SELECT seq FROM dominiox.seq_1_to_${n};

INSERT INTO dominiox.Telefone (id_Telefone, id_DDD, tel_Telefone, tel_Prefixo, tel_Sufixo, tel_Movel)
SELECT seq, $ddd, CONCAT('9', LPAD(seq, 8, '0')),
       CONCAT('9', LEFT(LPAD(seq, 8, '0'), 4)), RIGHT(LPAD(seq, 8, '0'), 4), 'S'
  FROM dominiox.seq_1_to_${n};
INSERT INTO dominiox.Telefone (id_Telefone, id_DDD, tel_Telefone, tel_Prefixo, tel_Sufixo, tel_Movel)
SELECT ${n} + seq, $ddd, CONCAT('3', LPAD(seq, 7, '0')),
       CONCAT('3', LEFT(LPAD(seq, 7, '0'), 3)), RIGHT(LPAD(seq, 7, '0'), 4), 'N'
  FROM dominiox.seq_1_to_${n};

INSERT INTO R_TelefonePlanilha (id_TelefonePlanilha, id_Planilha, id_Telefone, id_StatusTelefone, ptel_Sequencia)
SELECT seq, seq, seq, IF(seq % 7 = 0, 2, 1), 1 FROM dominiox.seq_1_to_${n};
INSERT INTO R_TelefonePlanilha (id_TelefonePlanilha, id_Planilha, id_Telefone, id_StatusTelefone, ptel_Sequencia)
SELECT ${n} + seq, seq, ${n} + seq, 1, 2 FROM dominiox.seq_1_to_${n};

INSERT INTO HistoricoTab (id_HistoricoTab, id_Planilha, id_OrigemTabulacao, his_DataEvento, his_DataLancamento,
                          id_Usuario_Lancamento, id_Usuario, id_Tabulacao, id_TipoAgenda, his_TabInicial, id_Lote)
SELECT seq, seq, 1, SYSDATE() - INTERVAL (seq % 90) DAY, SYSDATE() - INTERVAL (seq % 90) DAY, 12, 100001 + seq % 50,
       1, 1, 'S', 1 + seq % 20
  FROM dominiox.seq_1_to_${n};
-- The last call's row of the leads past the new stage (the lead then points
-- at it): dialled without contact, scheduled by an operator, or finished.
INSERT INTO HistoricoTab (id_HistoricoTab, id_Planilha, id_OrigemTabulacao, his_DataEvento, his_DataLancamento,
                          id_Usuario_Lancamento, id_Usuario, id_Tabulacao, id_TipoAgenda, his_DataAgendamento,
                          his_TabInicial, id_Lote)
SELECT ${n} + seq, seq, IF($etapa < 14, 1, 4), SYSDATE() - INTERVAL (seq % 30) DAY, SYSDATE() - INTERVAL (seq % 30) DAY,
       100001 + seq % 50, 100001 + seq % 50,
       CASE WHEN $etapa < 14 THEN 1 WHEN $etapa < 16 THEN 102 WHEN $etapa = 16 THEN 101
            WHEN $etapa = 17 THEN 110 + seq % 2 WHEN $etapa = 18 THEN 120 + seq % 3 ELSE 130 + seq % 2 END,
       CASE WHEN $etapa < 14 THEN 2 WHEN $etapa < 16 THEN 3 WHEN $etapa = 16 THEN 4 ELSE 5 END,
       IF($etapa BETWEEN 14 AND 16, SYSDATE() + INTERVAL (CAST(seq % 72 AS SIGNED) - 24) HOUR, NULL), 'N', 1 + seq % 20
  FROM dominiox.seq_1_to_${n} WHERE $etapa >= 8;

-- Dialler schedules of a third of the dialled and group-scheduled leads,
-- from two days ago to two days ahead, with the retry step that set them.
INSERT INTO AgendaDiscador (id_Planilha, agd_Data, id_StatusLigacao, id_PerfilRenitenciaItem)
SELECT seq, SYSDATE() + INTERVAL (CAST(seq % 96 AS SIGNED) - 48) HOUR, 2, 1 + seq % 5
  FROM dominiox.seq_1_to_${n} WHERE $etapa BETWEEN 8 AND 15 AND seq % 3 = 0;

-- The sales of the leads that bought, a third of them with a second one.
INSERT INTO Venda (id_Planilha, ven_Data, ven_Total)
SELECT seq, SYSDATE() - INTERVAL (seq % 30) DAY, 50 + seq % 450 FROM dominiox.seq_1_to_${n} WHERE $etapa = 17;
INSERT INTO Venda (id_Planilha, ven_Data, ven_Total)
SELECT seq, SYSDATE() - INTERVAL (seq % 30) DAY, 20 + seq % 80 FROM dominiox.seq_1_to_${n} WHERE $etapa = 17 AND seq % 3 = 0;

INSERT INTO Ligacao (id_Ligacao, id_Ligacao_Principal, id_Planilha, id_Telefone, id_TelefonePlanilha, lig_DataEnvio,
                     id_StatusLigacao, id_TipoDiscagem, id_GrupoUsuario, id_Usuario, lig_DataSinalizacao,
                     lig_DataFimLigacao, lig_Telefone)
SELECT seq, seq, seq, seq, seq, SYSDATE() - INTERVAL (seq % 43200) MINUTE, ELT(1 + seq % 4, 1, 2, 3, 35), 2,
       1 + seq % 20, 100001 + seq % 50, SYSDATE() - INTERVAL (seq % 43200) MINUTE + INTERVAL 20 SECOND,
       SYSDATE() - INTERVAL (seq % 43200) MINUTE + INTERVAL 80 SECOND, CONCAT('119', LPAD(seq, 8, '0'))
  FROM dominiox.seq_1_to_${n};
INSERT INTO LigacaoSipResponse (id_Ligacao, lig_SipResponse, lig_SipDesc)
SELECT seq, 200, 'OK' FROM dominiox.seq_1_to_${n};

INSERT INTO LockPlan (id_Planilha, lck_Data, id_Usuario, lck_Discador, id_GrupoUsuario, id_TipoDiscagem, id_DID)
SELECT seq * 100 - 7, SYSDATE(), 100001 + seq % 50, 'S', 1 + seq % 20, 2, 1
  FROM dominiox.seq_1_to_${n} WHERE seq * 100 - 7 <= ${n};
INSERT INTO Log_BloqueioPlanilha (id_Planilha, log_DataBloqueio, id_Usuario_Bloqueio)
SELECT seq * 100, SYSDATE() - INTERVAL 1 DAY, 100001 FROM dominiox.seq_1_to_${n} WHERE seq * 100 <= ${n};

-- Leads created later by hand continue after the generated ones.
SELECT SETVAL(SQ_ID_PLANILHA, ${n});
SQL

# The distribution catalogue over the generated lots; group 1 leaves out one
# lot and one area code.
db sql < "$root/schema/demo/53_distribuicao_demo.sql"
db sql <<SQL
UPDATE campanha_demo.SelecaoDistribuicao SET sel_Selecionado = 'N'
 WHERE id_GrupoUsuario = 1 AND ((id_Distribuicao = 1 AND sel_ChaveID = 20) OR (id_Distribuicao = 2 AND sel_ChaveID = 99));
USE campanha_demo;
ANALYZE TABLE Lote, Planilha, CRMPlanilha, R_TelefonePlanilha, HistoricoTab, AgendaDiscador, Venda, Ligacao,
              LigacaoSipResponse, LockPlan, Log_BloqueioPlanilha, dominiox.Telefone, dominiox.USUARIO;
SQL
echo "done in $(( $(date +%s) - start )) s"
