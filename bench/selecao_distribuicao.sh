#!/usr/bin/env bash
# The counts of the dialling filters and stock tabs ("Filtros de Discagem",
# "Estoque de Discagem") and the dialer's list of available phones, on a
# generated campaign, beside one indexed count of its active leads.
#
#   bench/selecao_distribuicao.sh [LEADS [REPETICOES]]      (defaults 1000000 3)
#
# 1. bench/gerar_campanha.sh fills the campaign with LEADS leads, their
#    history, schedules, locks, sales and the distribution catalogue, group 1
#    working every item but one lot and one area code (skipped with
#    BRISVANE_BENCH_REUSAR=1 when the server already holds it);
# 2. bench_selecao_distribuicao prints the plan of every statement, then
#    times, in one run, the reference
#      SELECT COUNT(*) FROM Planilha WHERE id_SituacaoPlanilha = 2
#    and, for each dimension (lot, area code, schedule kind, tabulation,
#    phone kind), the totals, worked, contacted, finished, refused, success
#    (with revenue) and available-now counts; the stock tab's four
#    availability counts grouped by schedule kind; and the list of available
#    phones with LIMIT 100 for each schedule kind 1 to 4. Each time is the
#    median of REPETICOES runs after a warm-up, with its ratio to the
#    reference. Exit status 1 when a large table is read in full.
#
# BRISVANE_DB_DIR (default .local/db-bench) and BRISVANE_DB_PORT (default
# 3415) choose the server; BRISVANE_BUILD_DIR the build (default build/).
# Build first: cmake --build build --target bench_selecao_distribuicao
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
leads=${1:-1000000}
repeticoes=${2:-3}
[[ "$leads" =~ ^[0-9]+$ && "$repeticoes" =~ ^[0-9]+$ ]] || { echo "LEADS and REPETICOES must be numbers" >&2; exit 2; }
export BRISVANE_DB_DIR=${BRISVANE_DB_DIR:-$root/.local/db-bench}
export BRISVANE_DB_PORT=${BRISVANE_DB_PORT:-3415}
# The whole campaign fits in memory, as on a dedicated server.
export BRISVANE_DB_BUFFER_POOL=${BRISVANE_DB_BUFFER_POOL:-2G} BRISVANE_DB_REDO_LOG=${BRISVANE_DB_REDO_LOG:-512M}
build=${BRISVANE_BUILD_DIR:-$root/build}
trabalho=$BRISVANE_DB_DIR/bench-selecao-distribuicao
db() { "$root/scripts/db" "$@"; }

[ -x "$build/bin/bench_selecao_distribuicao" ] || { echo "build bench_selecao_distribuicao first" >&2; exit 2; }
if [ "${BRISVANE_BENCH_REUSAR:-}" != 1 ]; then
  "$root/bench/gerar_campanha.sh" "$leads"
fi
db start
mkdir -p "$trabalho"
# A plain settings file each time (the program enciphers it on first use).
conf=$trabalho/ConfBanco.ini
rm -f "$conf" "$trabalho/ConfBanco.key"
printf '%s\r\n' "DriverID=MySQL" "Server=127.0.0.1" "Port=$BRISVANE_DB_PORT" "Database=dominiox" \
  "User_Name=brisvane" "Password=${BRISVANE_DB_PASSWORD:-brisvane}" "COMUM=universal" "DOMINIO=dominiox" > "$conf"

echo "campaign of $(db sql -N -e 'SELECT COUNT(*) FROM campanha_demo.Planilha') leads"
BRISVANE_CONFIG=$conf BRISVANE_LOG_DIR=$trabalho/Log "$build/bin/bench_selecao_distribuicao" 1 "$repeticoes"
