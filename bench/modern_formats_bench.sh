#!/usr/bin/env bash
# How fast the video profiles of today's formats encode here and how close their "Output Size"
# estimate comes: converts one generated 720p clip with each profile at its default picks
# (1280x720, "Normal" video and audio) through `vconv convert --json`, and prints the speed as
# a multiple of real time and the estimate against the size of the file written.
# The clip is a moving test picture with light grain (camera-like detail, so the encoders have to
# spend their bit rate, as on real footage) and a tone with noise, in H.264 and AAC.
# Usage: bench/modern_formats_bench.sh [BUILD_DIR] [SECONDS] [PROFILES...]
#   defaults: build, 10 s, profiles 133 134 135 136 137
set -euo pipefail

build_dir=$(realpath "${1:-build}")
seconds=${2:-10}
shift $(($# < 2 ? $# : 2))
profiles=("${@:-133 134 135 136 137}")
read -r -a profiles <<<"${profiles[*]}"
vconv="$build_dir/bin/vconv"
[[ -x $vconv ]] || { echo "modern_formats_bench: $vconv is missing; build first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clip="$work/clip.mp4"
ffmpeg -nostdin -loglevel error -y \
  -f lavfi -i "testsrc2=size=1280x720:rate=25:duration=$seconds,noise=alls=5:allf=t" \
  -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=$seconds" \
  -f lavfi -i "anoisesrc=color=pink:amplitude=0.05:sample_rate=48000:duration=$seconds" \
  -filter_complex "[1:a][2:a]amix=inputs=2,aformat=channel_layouts=stereo[a]" \
  -map 0:v -map "[a]" -c:v libx264 -preset veryfast -crf 18 -c:a aac -b:a 192k "$clip"

echo "clip: $seconds s 1280x720 25 fps with grain, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-40s %8s %8s %10s %10s %7s\n' profile 'encode' speed estimate 'real' 'off'
for profile in "${profiles[@]}"; do
  out="$work/out$profile"
  estimate_kbps=$("$vconv" convert --profile "$profile" --dry-run --json --output "$out" "$clip" \
    2>/dev/null | jq -r .estimate_kbps)
  start=$(date +%s.%N)
  result=$("$vconv" convert --profile "$profile" --json --output "$out" "$clip" 2>/dev/null)
  end=$(date +%s.%N)
  status=$(jq -r .status <<<"$result")
  outfile=$(jq -r .outfile <<<"$result")
  name=$("$vconv" profile "$profile" --json | jq -r .name)
  if [[ $status != Finish ]]; then
    printf '%-40s %s: %s\n' "$profile ${name:0:35}" "$status" "$(jq -r .reason <<<"$result")"
    continue
  fi
  bytes=$(stat -c %s "$outfile")
  awk -v p="$profile ${name:0:35}" -v s="$start" -v e="$end" -v len="$seconds" \
    -v k="$estimate_kbps" -v b="$bytes" 'BEGIN {
      wall = e - s; estimate = k * 1000 / 8 * len; real = b
      printf "%-40s %7.2fs %7.2fx %8.2fMB %8.2fMB %+6.1f%%\n", p, wall, len / wall,
        estimate / 1048576, real / 1048576, 100 * (estimate - real) / real }'
  rm -rf "$out"
done
