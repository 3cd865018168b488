#!/usr/bin/env bash
# Fills the demo campaign of a private database with a campaign of N leads
# (default 1,000,000): customers, two phones each, the initial history row,
# one call per lead over the last 30 days in 20 groups, dialer locks on 1% of
# the leads and a block log. The schema is loaded afresh first.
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
echo "generating $n leads..."
start=$(date +%s)
db sql <<SQL
SET SESSION foreign_key_checks = 0, unique_checks = 0;
USE campanha_demo;

INSERT INTO dominiox.USUARIO (id_Usuario, usu_Nome, usu_Login)
SELECT 100000 + seq, CONCAT('OPERADOR BENCH ', seq), CONCAT('bench', seq) FROM dominiox.seq_1_to_50;

INSERT INTO Skill (id_Skill, skl_Desc) VALUES (1, 'SKILL BENCH');
INSERT INTO Lote (id_Lote, id_Skill, lot_Data, lot_Desc, lot_Inicio, lot_Fim)
SELECT seq, 1, SYSDATE() - INTERVAL seq DAY, CONCAT('LOTE ', seq), SYSDATE() - INTERVAL 60 DAY, SYSDATE() + INTERVAL 60 DAY
  FROM dominiox.seq_1_to_10;

INSERT INTO Planilha (id_Planilha, id_Campanha, id_Lote, id_OrigemPlanilha, id_SituacaoPlanilha,
                      id_Usuario_SituacaoPlanilha, plan_DataSituacaoPlanilha, plan_DataImportacao, id_HistoricoTab)
SELECT seq, 1, 1 + seq % 10, 1, IF(seq % 100 = 0, 3, 2), 100001 + seq % 50,
       SYSDATE() - INTERVAL (seq % 90) DAY, SYSDATE() - INTERVAL (seq % 90) DAY, seq
  FROM dominiox.seq_1_to_${n};

INSERT INTO CRMPlanilha (id_Planilha, crm_Nome, crm_CpfCnpj, crm_Codigo)
SELECT seq, CONCAT('CLIENTE ', seq), LPAD(seq * 7919 % 100000000000, 11, '0'), CONCAT('C', seq)
  FROM dominiox.seq_1_to_${n};
INSERT INTO CRMEndereco (id_Planilha) SELECT seq FROM dominiox.seq_1_to_${n};

INSERT INTO dominiox.Telefone (id_Telefone, id_DDD, tel_Telefone, tel_Prefixo, tel_Sufixo, tel_Movel)
SELECT seq, ELT(1 + seq % 5, 11, 21, 31, 41, 51), CONCAT('9', LPAD(seq, 8, '0')),
       CONCAT('9', LEFT(LPAD(seq, 8, '0'), 4)), RIGHT(LPAD(seq, 8, '0'), 4), 'S'
  FROM dominiox.seq_1_to_${n};
INSERT INTO dominiox.Telefone (id_Telefone, id_DDD, tel_Telefone, tel_Prefixo, tel_Sufixo, tel_Movel)
SELECT ${n} + seq, ELT(1 + seq % 5, 11, 21, 31, 41, 51), CONCAT('3', LPAD(seq, 7, '0')),
       CONCAT('3', LEFT(LPAD(seq, 7, '0'), 3)), RIGHT(LPAD(seq, 7, '0'), 4), 'N'
  FROM dominiox.seq_1_to_${n};

INSERT INTO R_TelefonePlanilha (id_TelefonePlanilha, id_Planilha, id_Telefone, id_StatusTelefone, ptel_Sequencia)
SELECT seq, seq, seq, IF(seq % 7 = 0, 2, 1), 1 FROM dominiox.seq_1_to_${n};
INSERT INTO R_TelefonePlanilha (id_TelefonePlanilha, id_Planilha, id_Telefone, id_StatusTelefone, ptel_Sequencia)
SELECT ${n} + seq, seq, ${n} + seq, 1, 2 FROM dominiox.seq_1_to_${n};

INSERT INTO HistoricoTab (id_HistoricoTab, id_Planilha, id_OrigemTabulacao, his_DataEvento, his_DataLancamento,
                          id_Usuario_Lancamento, id_Usuario, id_Tabulacao, id_TipoAgenda, his_TabInicial, id_Lote)
SELECT seq, seq, 1, SYSDATE() - INTERVAL (seq % 90) DAY, SYSDATE() - INTERVAL (seq % 90) DAY, 12, 100001 + seq % 50,
       1, 1, 'S', 1 + seq % 10
  FROM dominiox.seq_1_to_${n};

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

ANALYZE TABLE Planilha, CRMPlanilha, R_TelefonePlanilha, HistoricoTab, Ligacao, LigacaoSipResponse, LockPlan,
              Log_BloqueioPlanilha, dominiox.Telefone, dominiox.USUARIO;
SQL
echo "done in $(( $(date +%s) - start )) s"
