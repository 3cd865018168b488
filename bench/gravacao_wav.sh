#!/usr/bin/env bash
# Two-party calls of each length converted to WAV by brisvane-gravacao (plain,
# and with the noise gate and the normalisation), side by side with ffmpeg
# decoding the same two G.729 streams to WAV in one run: wall time and peak
# resident memory of each.
# Targets: our whole conversion (read, decode, mix, write) takes no longer
# than ffmpeg's decoding alone, and its peak memory does not grow with the
# length of the call (a 6-hour call within ffmpeg's peak for 60 minutes).
#   bench/gravacao_wav.sh [-r ROUNDS] [MINUTES...]     (default: 1 round of 60 and 360)
# BRISVANE_BUILD_DIR names the build folder with bin/brisvane-gravacao and
# bin/brisvane-gravacao-gerar (default build/). Files go to
# .local/bench-gravacao and are removed at the end (a 6-hour call takes
# about 1.2 GB while it runs).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BRISVANE_BUILD_DIR:-$root/build}
rodadas=1
if [ "${1:-}" = -r ]; then
  rodadas=$2
  shift 2
fi
duracoes=("$@")
[ ${#duracoes[@]} -gt 0 ] || duracoes=(60 360)
work=$root/.local/bench-gravacao
mkdir -p "$work"
trap 'rm -f "$work"/*.ump "$work"/*.g729 "$work"/*.wav "$work/time.txt"' EXIT

# Prints "wall_seconds peak_kib" of one run of a command.
medir() {
  local saida parede pico
  /usr/bin/time -v -o "$work/time.txt" "$@" >/dev/null 2>&1
  saida=$(cat "$work/time.txt")
  parede=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' <<<"$saida" |
    awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }')
  pico=$(sed -n 's/.*Maximum resident set size (kbytes): //p' <<<"$saida")
  echo "$parede $pico"
}

echo "normalizado: --normalizar --redutor-ruido"
printf '%-8s %-7s %-24s %-24s %-24s\n' minutos rodada "brisvane (s, KiB)" "normalizado (s, KiB)" "ffmpeg (s, KiB)"
for minutos in "${duracoes[@]}"; do
  ump=$work/chamada-${minutos}min.ump
  parte=$work/parte-${minutos}min-
  "$build/bin/brisvane-gravacao-gerar" "$ump" --segundos $((minutos * 60)) --g729 "$parte"
  for r in $(seq "$rodadas"); do
    nosso=$(medir "$build/bin/brisvane-gravacao" "$ump" "$work/mix.wav")
    completo=$(medir "$build/bin/brisvane-gravacao" "$ump" "$work/mix.wav" --normalizar --redutor-ruido)
    ffmpeg=$(medir ffmpeg -v error -y -f g729 -i "${parte}0.g729" -f g729 -i "${parte}1.g729" \
      -map 0:a "$work/ffmpeg-0.wav" -map 1:a "$work/ffmpeg-1.wav")
    printf '%-8s %-7s %-24s %-24s %-24s\n' "$minutos" "$r" "$nosso" "$completo" "$ffmpeg"
    rm -f "$work"/*.wav
  done
  rm -f "$ump" "$parte"*.g729
done
