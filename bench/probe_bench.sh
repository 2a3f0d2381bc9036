#!/usr/bin/env bash
# Compares `vconv probe` on 40 one-second media files, which it probes side by side (one per
# processor core), with a plain shell loop that runs the encoder with only an input option on
# the same files one after another, and prints the ratio of the mean times (goal on two cores:
# <= 0.65).
# Usage: bench/probe_bench.sh [BUILD_DIR]   (default: build)
set -euo pipefail

build_dir=$(realpath "${1:-build}")
bin="$build_dir/bin"
for needed in "$bin/vconv" "$bin/register.dat"; do
  [[ -x $needed ]] || { echo "probe_bench: $needed is missing; build first" >&2; exit 2; }
done
command -v hyperfine >/dev/null || { echo "probe_bench: hyperfine is not installed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Five kinds of source, eight copies of each: 40 files with blanks in their names.
make() { ffmpeg -nostdin -loglevel error -y -f lavfi -i testsrc=size=160x120:rate=25:duration=1 \
  -f lavfi -i sine=sample_rate=44100:duration=1 "$@"; }
make -c:v mpeg4 -c:a libmp3lame "$work/kind 1.avi"
make -c:v libx264 -preset ultrafast -c:a aac "$work/kind 2.mp4"
make -c:v libx264 -preset ultrafast -c:a libvorbis "$work/kind 3.mkv"
make -c:v flv -c:a libmp3lame "$work/kind 4.flv"
make -c:v wmv2 -c:a wmav2 "$work/kind 5.wmv"
for kind in "$work"/kind*; do
  for copy in $(seq 1 8); do cp "$kind" "$work/source $copy ${kind##*/}"; done
  rm "$kind"
done
files=("$work"/source*)
[[ ${#files[@]} -eq 40 ]] || { echo "probe_bench: expected 40 files" >&2; exit 1; }

printf '%q ' "$bin/vconv" probe -- "${files[@]}" >"$work/vconv.cmd"
printf 'for f in %s; do %q -i "$f" 2>/dev/null; done; true' "$(printf '%q ' "${files[@]}")" \
  "$bin/register.dat" >"$work/loop.cmd"

hyperfine --warmup 1 --min-runs 6 --export-json "$work/result.json" \
  --command-name "vconv probe" "$(cat "$work/vconv.cmd")" \
  --command-name "encoder loop" "$(cat "$work/loop.cmd")"

python3 - "$work/result.json" <<'PY'
import json, sys
results = {r["command"]: r["mean"] for r in json.load(open(sys.argv[1]))["results"]}
ratio = results["vconv probe"] / results["encoder loop"]
print(f"vconv probe / encoder loop = {ratio:.3f} (goal on two cores <= 0.65)")
PY
