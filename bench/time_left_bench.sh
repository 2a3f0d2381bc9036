#!/usr/bin/env bash
# How well `vconv` foresees the end of a job: converts a generated 60 s 720p clip with
# `--json --progress`, notes when each progress object arrives, and at 25 %, 50 % and 75 % of
# the job prints the end it predicted (arrival + eta_seconds) against the real end, with the
# error in percent of the whole run and of the time that was left then (goal: within 10 %).
# Usage: bench/time_left_bench.sh [BUILD_DIR] [PROFILE]   (defaults: build, 122)
set -euo pipefail

build_dir=$(realpath "${1:-build}")
profile=${2:-122}
vconv="$build_dir/bin/vconv"
[[ -x $vconv ]] || { echo "time_left_bench: $vconv is missing; build first" >&2; exit 2; }
command -v jq >/dev/null || { echo "time_left_bench: jq is not installed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ffmpeg -nostdin -loglevel error -y -f lavfi -i testsrc2=size=1280x720:rate=25:duration=60 \
  -f lavfi -i sine=sample_rate=44100:duration=60 -c:v libx264 -preset ultrafast -c:a aac \
  "$work/clip.mp4"

# Each line of stdout with the wall time it arrived at, in seconds.
start=$(date +%s.%N)
"$vconv" convert --profile "$profile" --output "$work/out" --json --progress "$work/clip.mp4" |
  while IFS= read -r line; do printf '%s\t%s\n' "$(date +%s.%N)" "$line"; done >"$work/stamped"
end=$(date +%s.%N)

awk -v profile="$profile" -v took="$(awk -v s="$start" -v e="$end" 'BEGIN { print e - s }')" \
  'BEGIN { printf "job: 60 s 1280x720, profile %s, took %.1f s\n", profile, took }'
printf '%8s %10s %12s %12s %10s %10s\n' share at predicted real 'of run' 'of left'
for share in 25 50 75; do
  # The first progress object at or past the share that knows its time left.
  read -r at eta < <(jq -rR --argjson share "$share" '
      split("\t") | (.[0] | tonumber) as $at | (.[1] | fromjson) |
      select(.event == "progress" and .percent >= $share and .eta_seconds != null) |
      "\($at) \(.eta_seconds)"' "$work/stamped" | head -n 1)
  [[ -n ${at:-} ]] || { echo "time_left_bench: no estimate at $share %" >&2; exit 1; }
  awk -v share="$share" -v start="$start" -v at="$at" -v eta="$eta" -v end="$end" 'BEGIN {
    predicted = at + eta - start; real = end - start
    printf "%7d%% %9.1fs %11.1fs %11.1fs %9.1f%% %9.1f%%\n", share, at - start, predicted, real,
           100 * (predicted - real) / real, 100 * (predicted - real) / (end - at) }'
done
