#!/usr/bin/env bash
# The lead import against a campaign that already holds many leads, beside a
# bulk load of the same rows.
#
#   bench/importacao.sh [LINHAS] [LEADS_NA_CAMPANHA]      (defaults 1000000 1000000)
#
# 1. bench/gerar_campanha.sh fills the campaign with LEADS_NA_CAMPANHA leads
#    (skipped with BRISVANE_BENCH_REUSAR=1 when the server already holds it),
#    then import layout 1 is loaded;
# 2. bench/gerar_arquivo_leads.py writes a LINHAS-line file for layout 1;
# 3. build/bin/brisvane-importar imports it with every treatment, under
#    /usr/bin/time -v; the statements that take longer than half a second
#    are taken from the server's slow log;
# 4. the rows the import wrote (Planilha, CRMPlanilha, CRMEndereco,
#    HistoricoTab, R_TelefonePlanilha) are exported, deleted and loaded again
#    with LOAD DATA LOCAL INFILE and no checks (the numbers stay in
#    dominiox.Telefone), timed;
# 5. bench_explain_importacao prints the plan of every treatment and of the
#    final phone step for the imported file (when it was built).
#
# BRISVANE_BENCH_SEM_CARGA=1 stops after the import (no bulk load, no plans).
# BRISVANE_DB_DIR (default .local/db-bench) and BRISVANE_DB_PORT (default
# 3415) choose the server; BRISVANE_BUILD_DIR the build (default build/).
# Build first: cmake --build build --target brisvane-importar bench_explain_importacao
#
# The server is sized as a dedicated one (BRISVANE_DB_BUFFER_POOL 4G,
# BRISVANE_DB_REDO_LOG 1G; scripts/db keeps 256M and 64M for the demo and the
# tests); both the import and the bulk load run on it.
#
# Measured 2026-12-14 on the development machine: 2 cores (AMD EPYC, shared
# with a build beside it), MariaDB 10.11 from scripts/db, RelWithDebInfo
# build. 1,000,000 lines (128 MB; 1,900,684 phones, 22,681 inconsistencies)
# into a campaign of 1,000,000 leads, every check and treatment:
#   import             329.9 s = 3,031 lines/s, peak RSS 189,336 kB
#                      (client CPU 38.4 s user + 5.1 s system)
#     reading the file              0.7 s
#     preparation (every rule)     11   s = 90,000 lines/s
#     size of the preview           4   s (made once and thrown away)
#     writing the lines           167   s = 6,000 lines/s (9,255 at first)
#     phone step: new numbers      19.3 s, phone rows 42.3 s
#     treatments                   46.2 s: open lead by phone 7.2, rest by
#                                  phone 5.8, no-phone rule 6.3, open lead
#                                  by CPF 16.4, rest by CPF 10.5
#     storing the file and preview 23   s (in 1 MB pieces)
#   bulk load          5,900,405 rows in 106.7 s = 55,299 rows/s = 9,372 lines/s
#   ratio              0.32x (target 0.3x)
#   plans              every large table is reached through an index
#
# The 20,000 lines/s target is out of reach of this machine: the bulk load of
# the same rows, with no checks, gets 9,372 lines/s. Writing the lines is
# bound by the server: four rows a line, the indexes of Planilha and
# HistoricoTab, and the history trigger that points the lead at its row.
# Peak memory is the file's bytes (held once, with an index of line starts)
# plus the set of numbers seen (8 bytes a distinct number) and constant
# buffers: the preview and the stored file go to the server in pieces.
#
# (Before, with the four-pass no-phone rule, searches driven by the campaign
# and the file and preview sent whole, on a 256 MB buffer pool: 1,179.8 s =
# 848 lines/s, peak RSS 777,200 kB, 0.11x a bulk load of 130.6 s.)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
linhas=${1:-1000000}
naCampanha=${2:-1000000}
[[ "$linhas" =~ ^[0-9]+$ && "$naCampanha" =~ ^[0-9]+$ ]] || { echo "LINHAS and LEADS_NA_CAMPANHA must be numbers" >&2; exit 2; }
export BRISVANE_DB_DIR=${BRISVANE_DB_DIR:-$root/.local/db-bench}
export BRISVANE_DB_PORT=${BRISVANE_DB_PORT:-3415}
# A server sized as a dedicated one: both the import and the bulk load run on it.
export BRISVANE_DB_BUFFER_POOL=${BRISVANE_DB_BUFFER_POOL:-4G} BRISVANE_DB_REDO_LOG=${BRISVANE_DB_REDO_LOG:-1G}
build=${BRISVANE_BUILD_DIR:-$root/build}
trabalho=$BRISVANE_DB_DIR/bench-importacao
db() { "$root/scripts/db" "$@"; }
agora() { date +%s.%N; }
decorrido() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }
porSegundo() { awk -v n="$1" -v s="$2" 'BEGIN { printf "%.0f", (s > 0 ? n / s : 0) }'; }

if [ "${BRISVANE_BENCH_REUSAR:-}" != 1 ]; then
  "$root/bench/gerar_campanha.sh" "$naCampanha"
  # Layout 1 (the generator loaded the users, the campaign's account and the
  # tabulations); the demo leads are left out (the generated campaign owns
  # skill 1, lots 1-20 and the first lead numbers).
  db sql < "$root/schema/demo/42_importacao_demo.sql"
  # As in a working campaign: every lead came from a file (one per lot), and
  # 2% of them were finalised by an operator in the last 20 days ("NÃO TEM
  # INTERESSE"), so that the treatments find open leads and resting phones
  # and CPFs.
  echo "giving the leads their files and operators' tabulations..."
  db sql <<SQL
SET SESSION foreign_key_checks = 0, unique_checks = 0;
USE campanha_demo;
INSERT INTO Arquivo (id_Arquivo, arq_DataImportacao, arq_Nome, id_StatusImportacao, id_Layout, id_TipoArquivoLayout,
                     id_Lote, arq_QtdeTotal, arq_QtdeValidos)
SELECT seq, SYSDATE() - INTERVAL seq DAY, CONCAT('arquivo_', seq, '.csv'), 1, 1, 1, seq, 0, 0 FROM dominiox.seq_1_to_20;
UPDATE Planilha SET id_Arquivo = id_Lote;
INSERT INTO HistoricoTab (id_Planilha, id_OrigemTabulacao, his_DataEvento, his_DataLancamento, id_Usuario_Lancamento,
                          id_Usuario, id_Tabulacao, id_TipoAgenda, his_TabInicial, id_Lote)
SELECT seq * 50, 4, SYSDATE() - INTERVAL (seq % 20) DAY, SYSDATE() - INTERVAL (seq % 20) DAY, 100001 + seq % 50,
       100001 + seq % 50, 120, 1, 'N', 1 + seq * 50 % 20
  FROM dominiox.seq_1_to_${naCampanha} WHERE seq * 50 <= ${naCampanha};
ANALYZE TABLE Planilha, HistoricoTab;
SQL
fi
db start
mkdir -p "$trabalho"
rm -f "$trabalho"/*.tsv

arquivo=$trabalho/leads_$linhas.csv
[ -f "$arquivo" ] || python3 "$root/bench/gerar_arquivo_leads.py" "$linhas" "$arquivo" "$naCampanha"

# A plain settings file each time (the program enciphers it on first use).
conf=$trabalho/ConfBanco.ini
rm -f "$conf" "$trabalho/ConfBanco.key"
printf '%s\r\n' "DriverID=MySQL" "Server=127.0.0.1" "Port=$BRISVANE_DB_PORT" "Database=dominiox" \
  "User_Name=brisvane" "Password=${BRISVANE_DB_PASSWORD:-brisvane}" "COMUM=universal" "DOMINIO=dominiox" > "$conf"

lento=$trabalho/lento.log
rm -f "$lento"
db sql -e "SET GLOBAL slow_query_log_file = '$lento', long_query_time = 0.5, log_slow_verbosity = '', slow_query_log = 1"

echo "importing $linhas lines into a campaign of $(db sql -N -e 'SELECT COUNT(*) FROM campanha_demo.Planilha') leads..."
inicio=$(agora)
BRISVANE_CONFIG=$conf BRISVANE_SENHA=admin123 BRISVANE_LOG_DIR=$trabalho/Log \
  /usr/bin/time -v -o "$trabalho/time_importacao.txt" \
  "$build/bin/brisvane-importar" --login ADMIN --campanha 1 --layout 1 --lote-novo "LOTE BENCH $linhas" \
  --descanso-telefone --descanso-cpf --aberto-telefone --aberto-cpf --todos-skills "$arquivo" \
  > "$trabalho/saida_importacao.txt" 2> >(while IFS= read -r l; do echo "$(date +%T.%3N) $l"; done > "$trabalho/progresso.txt")
fim=$(agora)
db sql -e "SET GLOBAL slow_query_log = 0"
sleep 0.2
sImportacao=$(decorrido "$inicio" "$fim")
memImportacao=$(awk -F': ' '/Maximum resident/ { print $2 }' "$trabalho/time_importacao.txt")
cat "$trabalho/progresso.txt"; grep -v "^Linha [0-9]" "$trabalho/saida_importacao.txt"; echo "($(grep -c "^Linha [0-9]" "$trabalho/saida_importacao.txt") inconsistency lines)"

idArquivo=$(db sql -N -e "SELECT MAX(id_Arquivo) FROM campanha_demo.Arquivo")
echo "statements of more than 0.5 s (file $idArquivo):"
LC_ALL=C awk '/^# Query_time/ { t = $3 } /^(UPDATE|INSERT|SELECT|DELETE)/ && t != "" { printf "  %8.2f s  %s\n", t, substr($0, 1, 150); t = "" }' "$lento" || true

if [ "${BRISVANE_BENCH_SEM_CARGA:-}" = 1 ]; then
  echo "import: $linhas lines in $sImportacao s = $(porSegundo "$linhas" "$sImportacao") lines/s, peak RSS $memImportacao kB"
  exit 0
fi

# The same rows, bulk loaded.
tabelas=(Planilha CRMPlanilha CRMEndereco HistoricoTab R_TelefonePlanilha)
exportar=""
apagar="SET SESSION foreign_key_checks = 0; USE campanha_demo;"
carregar="SET SESSION foreign_key_checks = 0, unique_checks = 0; USE campanha_demo;"
for t in "${tabelas[@]}"; do
  exportar+="SELECT X.* FROM campanha_demo.$t X INNER JOIN campanha_demo.Planilha P ON P.id_Planilha = X.id_Planilha
             WHERE P.id_Arquivo = $idArquivo INTO OUTFILE '$trabalho/$t.tsv';"
  carregar+="LOAD DATA LOCAL INFILE '$trabalho/$t.tsv' INTO TABLE $t;"
done
for t in R_TelefonePlanilha HistoricoTab CRMEndereco CRMPlanilha; do
  apagar+="DELETE X FROM $t X INNER JOIN Planilha P ON P.id_Planilha = X.id_Planilha WHERE P.id_Arquivo = $idArquivo;"
done
apagar+="DELETE FROM Planilha WHERE id_Arquivo = $idArquivo;"
db sql -e "$exportar"
linhasBulk=$(for t in "${tabelas[@]}"; do cat "$trabalho/$t.tsv"; done | wc -l)
db sql -e "$apagar"
echo "bulk loading the same $linhasBulk rows..."
inicio=$(agora)
/usr/bin/time -v -o "$trabalho/time_bulk.txt" "$root/scripts/db" sql --local-infile=1 -e "$carregar"
fim=$(agora)
sBulk=$(decorrido "$inicio" "$fim")

if [ -x "$build/bin/bench_explain_importacao" ]; then
  BRISVANE_CONFIG=$conf BRISVANE_LOG_DIR=$trabalho/Log "$build/bin/bench_explain_importacao" "$idArquivo" 30 || true
else
  echo "(bench_explain_importacao not built: no plans)"
fi

lps=$(porSegundo "$linhas" "$sImportacao")
rpsBulk=$(porSegundo "$linhasBulk" "$sBulk")
lpsBulk=$(porSegundo "$linhas" "$sBulk")
cat <<RESUMO

import:     $linhas lines in $sImportacao s = $lps lines/s, peak RSS $memImportacao kB
bulk load:  $linhasBulk rows ($linhas lines) in $sBulk s = $rpsBulk rows/s = $lpsBulk lines/s
ratio:      import / bulk load (same lines) = $(awk -v a="$sBulk" -v b="$sImportacao" 'BEGIN { printf "%.2f", a / b }')x
RESUMO
