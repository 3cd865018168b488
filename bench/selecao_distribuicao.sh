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
#
# Measured 2026-12-14 on the development machine: 2 cores (AMD EPYC) shared
# with other builds (load average 6-8 throughout), MariaDB 10.11 from
# scripts/db with a 2G buffer pool, RelWithDebInfo build, 1,000,000 leads
# (2,000,000 phone links, 1,600,000 history rows), group 1, REPETICOES=1.
# Reference 343 ms (median of the runs before and after). Counts:
#   ratio to ref        totals   worked  contact finished  refused  success    avail
#   Lotes                 1.8x    23.0x     8.5x     3.8x     1.8x     3.2x   104.2x
#   DDD                  80.0x    44.0x   192.0x    12.1x     3.6x     5.2x   126.2x
#   Tipo de Agenda       57.8x    32.8x    17.1x    11.4x     3.6x     5.7x    64.7x
#   Tabulação            21.4x    12.0x     5.7x     2.4x     0.9x     1.4x    59.2x
#   Tipo de Telefone     44.4x    18.6x    63.7x     6.1x     2.0x     3.3x    65.5x
#   stock tab, per kind: general now 100.6x, individual now 5.7x,
#                        general later 97.2x, individual later 5.1x
#   phone list LIMIT 100, kinds 1-4: 81, 97, 264, 53 ms
#   (an earlier run, reference 239 ms: 26, 35, 98, 13 ms)
#   plans: every large table through an index; Categoria (CATx, 7 rows),
#   Lote (20) and GMT (4) read whole where they drive or close the join
#
# Within 5x: the lot dimension's totals, finished, refused and success; the
# refused count of every dimension and most success counts; the individual-
# schedule stock counts sit at 5x. The phone lists meet 50 ms for kinds 1, 2
# and 4 in the quieter run only; kind 3 walks more phones before its 100th.
# Out of reach by indexes: what joins the phones (area code and phone kind
# dimensions, and every availability count, which needs the time zone through
# R_TelefonePlanilha, Telefone, DDD and GMT) joins 2,000,000 links and counts
# distinct leads in a temporary table: 60-190x; what goes through the current
# history row (schedule kind, tabulation) looks up 1,000,000 rows: 12-58x.
# The two keys of R_TelefonePlanilha hold the other side and the status (no
# new index): DDD totals 23.7 -> 15-22 s, phone list kind 1 225 -> 27-80 ms,
# kind 3 742 -> 98-264 ms. Lead columns for the current schedule kind and
# tabulation and the phone link's area code would remove those joins.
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
