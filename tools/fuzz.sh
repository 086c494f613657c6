#!/usr/bin/env bash
# Fuzzes, with libFuzzer, for SECONDS each (default 60) on a copy of the kept corpus:
#   save_fuzz               save files and dialogue save strings
#   dialogue_database_fuzz  the dialogue database reader and its validation
#   content_file_fuzz       the scene and template reader
#   load_flow_fuzz          a save loaded from the title into its scene, and played on
# The targets run side by side, as many at a time as there are cores (each uses one), so
# on two cores the four take twice SECONDS; each one's output is shown when it ends.
# Exits non-zero when a fuzzer finds a crash; the input that caused it is left in
# build/fuzz/artifacts/<target>/ and belongs in that reader's tests.
#   tools/fuzz.sh [SECONDS]
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/fuzz"

cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build"

# run TARGET DICTIONARY MAX_LEN CORPUS_DIR...: the first corpus folder is the kept one.
run() {
  local target="$1" dict="$2" max_len="$3"
  shift 3
  local work="$build/corpus/$target" artifacts="$build/artifacts/$target"
  rm -rf "$work"
  mkdir -p "$work" "$artifacts"
  for dir in "$@"; do find "$dir" -type f -exec cp --backup=numbered -t "$work" {} +; done
  echo "== $target for $seconds s =="
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
    -malloc_limit_mb=1024 -dict="$dict" -artifact_prefix="$artifacts/" -print_final_stats=1 "$work"
}

# start TARGET ARGS...: runs it in the background into its log, once a core is free.
logs="$build/logs"
rm -rf "$logs"
mkdir -p "$logs"
cores="$(nproc)"
pids=()
targets=()
start() {
  while [ "$(jobs -rp | wc -l)" -ge "$cores" ]; do wait -n || true; done
  run "$@" >"$logs/$1.log" 2>&1 &
  pids+=($!)
  targets+=("$1")
}

start save_fuzz "$root/fuzz/save.dict" 65536 "$root/fuzz/corpus/save"
start dialogue_database_fuzz "$root/fuzz/yaml.dict" 65536 "$root/fuzz/corpus/dialogue"
start content_file_fuzz "$root/fuzz/yaml.dict" 65536 "$root/fuzz/corpus/content" "$root/content/scenes" \
  "$root/content/templates"
start load_flow_fuzz "$root/fuzz/save.dict" 65536 "$root/fuzz/corpus/load" "$root/fuzz/corpus/save"

status=0
for i in "${!pids[@]}"; do
  result=0
  wait "${pids[$i]}" || result=$?
  cat "$logs/${targets[$i]}.log"
  [ $result -eq 0 ] || { status=1; echo "${targets[$i]} failed: the input is in $build/artifacts/${targets[$i]}/"; }
done
exit $status
