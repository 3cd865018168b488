#!/usr/bin/env bash
# The export of a stored report's result to CSV and to xlsx, beside the
# database client writing the same rows to a file, in the same run.
#
#   bench/exportacao_relatorio.sh [LINHAS]        (default 1000000)
#
# 1. a table of LINHAS rows and 10 columns (numbers, texts with accents,
#    dates) is made in the domain schema, with a report that selects it all;
# 2. `mysql --batch` writes the rows to a file (the reference);
# 3. build/bin/brisvane-relatorio runs the report and writes the CSV, then
#    the xlsx, each under /usr/bin/time -v (time and peak memory).
#
# BRISVANE_DB_DIR (default .local/db-bench-relatorio) and BRISVANE_DB_PORT
# (default 3416) choose the server; BRISVANE_BUILD_DIR the build (default build/).
# Build first: cmake --build build --target brisvane-relatorio
#
# Measured 2026-12-14 on the development machine (2 shared cores, load about 4, MariaDB 10.11 from
# scripts/db, RelWithDebInfo build), 1,000,000 rows x 10 columns:
#   mysql --batch    2.8 s, peak RSS 238,476 kB, 107,923,526 bytes
#   CSV              5.6 s, peak RSS 137,056 kB, 126,903,547 bytes   (2.0x the client's dump)
#   xlsx            18.0 s, peak RSS 134,740 kB,  54,511,877 bytes
# The memory is the result held for the grid; the export streams it (CSV in 1 MB blocks, the
# workbook in constant-memory mode) and adds nothing that grows with the rows. Before the code
# page was converted by table and the time zone named once (TZ), the CSV took 15.0 s.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
linhas=${1:-1000000}
[[ "$linhas" =~ ^[0-9]+$ ]] || { echo "LINHAS must be a number" >&2; exit 2; }
export BRISVANE_DB_DIR=${BRISVANE_DB_DIR:-$root/.local/db-bench-relatorio}
export BRISVANE_DB_PORT=${BRISVANE_DB_PORT:-3416}
build=${BRISVANE_BUILD_DIR:-$root/build}
trabalho=$BRISVANE_DB_DIR/bench-relatorio
db() { "$root/scripts/db" "$@"; }
agora() { date +%s.%N; }
decorrido() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }
memoria() { awk -F': ' '/Maximum resident/ { print $2 }' "$1"; }

if [ "${BRISVANE_BENCH_REUSAR:-}" != 1 ]; then
  db reset demo
  echo "making $linhas rows..."
  db sql <<SQL
DROP TABLE IF EXISTS dominiox.BENCH_RELATORIO;
CREATE TABLE dominiox.BENCH_RELATORIO (
  id INT NOT NULL PRIMARY KEY, nome VARCHAR(60), cidade VARCHAR(40), valor DECIMAL(12,2), data DATETIME,
  obs VARCHAR(100), cpf VARCHAR(14), telefone VARCHAR(20), situacao VARCHAR(20), contador INT
) ENGINE=InnoDB;
INSERT INTO dominiox.BENCH_RELATORIO
SELECT seq, CONCAT('CLIENTE ', ELT(1 + seq % 5, 'JOÃO', 'MARIA', 'JOSÉ', 'ANA', 'CONCEIÇÃO'), ' ', seq),
       ELT(1 + seq % 4, 'SÃO PAULO', 'BRASÍLIA', 'GOIÂNIA', 'MACEIÓ'), seq / 100, '2026-01-01' + INTERVAL seq MINUTE,
       IF(seq % 10 = 0, 'Observação com "aspas"; e ponto e vírgula', ''), LPAD(seq, 11, '0'),
       CONCAT('11', LPAD(seq, 9, '9')), ELT(1 + seq % 3, 'ATIVO', 'FINALIZADO', 'AGENDADO'), seq % 1000
  FROM dominiox.seq_1_to_${linhas};
DELETE FROM dominiox.RELATORIO WHERE id_Relatorio = 900;
INSERT INTO dominiox.RELATORIO (id_Relatorio, rel_Desc, rel_Operacao, rel_Campanha, rel_Ordem, id_Ativo, rel_SQL)
VALUES (900, 'BENCH EXPORTAÇÃO', 'N', 'N', 900, 1, 'Select * From <%DOM>.BENCH_RELATORIO');
SQL
fi
db start
mkdir -p "$trabalho"
rm -f "$trabalho"/saida.*

conf=$trabalho/ConfBanco.ini
rm -f "$conf" "$trabalho/ConfBanco.key"
printf '%s\r\n' "DriverID=MySQL" "Server=127.0.0.1" "Port=$BRISVANE_DB_PORT" "Database=dominiox" \
  "User_Name=brisvane" "Password=${BRISVANE_DB_PASSWORD:-brisvane}" "COMUM=universal" "DOMINIO=dominiox" > "$conf"

echo "mysql --batch..."
inicio=$(agora)
/usr/bin/time -v -o "$trabalho/time_mysql.txt" \
  mariadb --defaults-file="$BRISVANE_DB_DIR/my.cnf" -uroot --batch -e "SELECT * FROM dominiox.BENCH_RELATORIO" \
  > "$trabalho/saida.tsv"
sMysql=$(decorrido "$inicio" "$(agora)")

rodar() { # $1 kind, $2 file
  BRISVANE_CONFIG=$conf BRISVANE_SENHA=admin123 BRISVANE_LOG_DIR=$trabalho/Log \
    /usr/bin/time -v -o "$trabalho/time_$1.txt" \
    "$build/bin/brisvane-relatorio" --login ADMIN --campanha 1 --relatorio 900 "--$1" "$2"
}
echo "brisvane-relatorio --csv..."
inicio=$(agora); rodar csv "$trabalho/saida.csv"; sCsv=$(decorrido "$inicio" "$(agora)")
echo "brisvane-relatorio --xlsx..."
inicio=$(agora); rodar xlsx "$trabalho/saida.xlsx"; sXlsx=$(decorrido "$inicio" "$(agora)")

cat <<RESUMO

$linhas rows x 10 columns
mysql --batch:      $sMysql s, peak RSS $(memoria "$trabalho/time_mysql.txt") kB, $(stat -c %s "$trabalho/saida.tsv") bytes
brisvane CSV:       $sCsv s, peak RSS $(memoria "$trabalho/time_csv.txt") kB, $(stat -c %s "$trabalho/saida.csv") bytes
brisvane xlsx:      $sXlsx s, peak RSS $(memoria "$trabalho/time_xlsx.txt") kB, $(stat -c %s "$trabalho/saida.xlsx") bytes
CSV / mysql:        $(awk -v a="$sCsv" -v b="$sMysql" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')x
RESUMO
