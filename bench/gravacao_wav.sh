#!/usr/bin/env bash
# A 60-minute two-party call converted to WAV by brisvane-gravacao, side by
# side with ffmpeg decoding the same two G.729 streams to WAV in one run.
# Target: our whole conversion (read, decode, mix, write) takes no longer
# than ffmpeg's decoding alone.
#   bench/gravacao_wav.sh [minutes] [runs]        (default 60 and 3)
# BRISVANE_BUILD_DIR names the build folder with bin/brisvane-gravacao and
# bin/brisvane-gravacao-gerar (default build/). Files go to .local/bench-gravacao.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BRISVANE_BUILD_DIR:-$root/build}
minutos=${1:-60}
rodadas=${2:-3}
work=$root/.local/bench-gravacao
mkdir -p "$work"
ump=$work/chamada-${minutos}min.ump
if [ ! -f "$ump" ]; then
  "$build/bin/brisvane-gravacao-gerar" "$ump" --segundos $((minutos * 60)) --g729 "$work/parte-${minutos}min-"
fi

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

echo "chamada de $minutos min, dois participantes: $(du -h "$ump" | cut -f1)"
printf '%-8s %-28s %-28s\n' rodada "brisvane-gravacao (s, KiB)" "ffmpeg (s, KiB)"
for r in $(seq "$rodadas"); do
  nosso=$(medir "$build/bin/brisvane-gravacao" "$ump" "$work/mix.wav")
  ffmpeg=$(medir ffmpeg -v error -y -f g729 -i "$work/parte-${minutos}min-0.g729" -f g729 -i "$work/parte-${minutos}min-1.g729" \
    -map 0:a "$work/ffmpeg-0.wav" -map 1:a "$work/ffmpeg-1.wav")
  printf '%-8s %-28s %-28s\n' "$r" "$nosso" "$ffmpeg"
done
rm -f "$work/time.txt" "$work/mix.wav" "$work/ffmpeg-0.wav" "$work/ffmpeg-1.wav"
