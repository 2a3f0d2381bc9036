#!/usr/bin/env bash
# Builds the fuzz targets of every reader of outside text with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for SECONDS (default 60), as many at once as there
# are processors.
#
#   tools/fuzz.sh [SECONDS]
#
# Each target starts from its committed seeds in fuzz/corpus/<target>/ and from the shipped data
# file it reads; what it learns is kept in build-fuzz/corpus/<target>/ for the next run. An input
# that breaks a target is kept in build-fuzz/findings/<target>/ and the script fails. The last
# lines print executions, corpus size and findings per target.
cd "$(dirname "$0")/.."
source scripts/common.sh
install_missing "${FUZZ_PACKAGES[@]}"
seconds=${1:-60}
out=build-fuzz

configure "$out" -DCMAKE_CXX_COMPILER=clang++-19 -DVC_FUZZ=ON \
  -DVC_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=Debug
cmake --build "$out" -j "$(nproc)" --target fuzzers

# The shipped files each reader takes, as further seeds.
declare -A shipped_seed=(
  [layout_file]=data/Skin.ini
  [skin_file]=data/skn.skn
  [language_table]=data/language.info
  [profile_record]=data/profiles.pop
  [softinfo_source]=tools/softinfo.txt
)
rm -rf "$out/seeds"
mkdir -p "$out/seeds"
for target in "${!shipped_seed[@]}"; do
  mkdir -p "$out/seeds/$target"
  cp "${shipped_seed[$target]}" "$out/seeds/$target/"
done
mkdir -p "$out/seeds/product_record"
"$out/tools/make_softinfo" tools/softinfo.txt "$out/seeds/product_record/softinfo.dat"

# The readers' files are written on every input; in memory, a file's flush to the disk costs
# nothing.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

run_target() {
  local target=$1
  mkdir -p "$out/corpus/$target" "$out/findings/$target" "$out/logs"
  local seeds=(fuzz/corpus/"$target")
  [ -d "$out/seeds/$target" ] && seeds+=("$out/seeds/$target")
  "$out/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$out/findings/$target/" "$out/corpus/$target" "${seeds[@]}" \
    >"$out/logs/$target.log" 2>&1
}

targets=()
for source in fuzz/*_fuzz.cpp; do
  name=$(basename "$source" .cpp)
  targets+=("${name%_fuzz}")
done

failed=0
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$(nproc)" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  run_target "$target" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done

printf '%-16s %12s %8s %7s %8s\n' target executions exec/s corpus findings
total=0
for target in "${targets[@]}"; do
  log="$out/logs/$target.log"
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  corpus=$(find "$out/corpus/$target" -type f | wc -l)
  findings=$(find "$out/findings/$target" -type f | wc -l)
  printf '%-16s %12s %8s %7s %8s\n' "$target" "${executions:-?}" "${rate:-?}" "$corpus" "$findings"
  total=$((total + ${executions:-0}))
  if [ "$findings" -gt 0 ]; then
    failed=1
    echo "--- $target: $(grep -m1 -E 'ERROR|property broken|runtime error' "$log")" >&2
  fi
done
echo "total executions: $total"
exit "$failed"
