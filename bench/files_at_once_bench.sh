#!/usr/bin/env bash
# How much converting several files at once saves: converts a batch of generated 720p clips with
# `vconv convert -j 1` and with `-j N`, in alternating rounds, and prints the median wall times,
# their ratio and the ideal ratio 1 / min(cores, files).
# Usage: bench/files_at_once_bench.sh [BUILD_DIR] [FILES] [SECONDS] [ROUNDS] [JOBS] [PROFILES...]
#   defaults: build, 4 clips of 10 s, 3 rounds, -j 0 (one per core), profiles 1 17 60 122
set -euo pipefail

build_dir=$(realpath "${1:-build}")
files=${2:-4}
seconds=${3:-10}
rounds=${4:-3}
jobs=${5:-0}
shift $(($# < 5 ? $# : 5))
profiles=("${@:-1 17 60 122}")
read -r -a profiles <<<"${profiles[*]}"
vconv="$build_dir/bin/vconv"
[[ -x $vconv ]] || { echo "files_at_once_bench: $vconv is missing; build first" >&2; exit 2; }

cores=$(nproc)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clips=()
for ((i = 1; i <= files; i++)); do
  clip="$work/clip$i.mp4"
  ffmpeg -nostdin -loglevel error -y \
    -f lavfi -i "testsrc2=size=1280x720:rate=25:duration=$seconds,hue=H=t*$i" \
    -f lavfi -i "sine=frequency=$((200 * i)):sample_rate=44100:duration=$seconds" \
    -c:v libx264 -preset ultrafast -c:a aac "$clip"
  clips+=("$clip")
done

# The wall time of one batch, in seconds; its outputs are removed afterwards.
run() {
  local start end
  start=$(date +%s.%N)
  "$vconv" convert --profile "$1" -j "$2" --output "$work/out" "${clips[@]}" >/dev/null 2>&1
  end=$(date +%s.%N)
  rm -rf "$work/out"
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.2f\n", e - s }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

ideal=$(awk -v c="$cores" -v f="$files" 'BEGIN { printf "%.2f", 1 / (c < f ? c : f) }')
echo "batch: $files clips of $seconds s 1280x720, $cores cores, $rounds alternating rounds, -j $jobs"
printf '%8s %10s %10s %8s %8s %14s\n' profile '-j 1' "-j $jobs" ratio ideal 'off the ideal'
for profile in "${profiles[@]}"; do
  one=()
  many=()
  for ((round = 0; round < rounds; round++)); do
    one+=("$(run "$profile" 1)")
    many+=("$(run "$profile" "$jobs")")
  done
  a=$(printf '%s\n' "${one[@]}" | median)
  b=$(printf '%s\n' "${many[@]}" | median)
  awk -v p="$profile" -v a="$a" -v b="$b" -v ideal="$ideal" -v j="$jobs" 'BEGIN {
    printf "%8s %9.2fs %9.2fs %8.2f %8.2f %13.0f%%\n", p, a, b, b / a, ideal, 100 * (b / a - ideal) / ideal }'
done
