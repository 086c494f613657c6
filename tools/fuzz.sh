#!/usr/bin/env bash
# Fuzzes the save-file reader and the applying of dialogue save strings with libFuzzer
# for SECONDS (default 60) on a copy of the kept corpus. Exits non-zero when the fuzzer
# finds a crash; the input that caused it is left in build/fuzz/artifacts/ and belongs
# in the save-file or dialogue save string tests.
#   tools/fuzz.sh [SECONDS]
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/fuzz"

cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build"

work="$build/corpus/save"
rm -rf "$work"
mkdir -p "$work" "$build/artifacts"
cp "$root/fuzz/corpus/save/"* "$work/"

ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$build/save_fuzz" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -dict="$root/fuzz/save.dict" -artifact_prefix="$build/artifacts/" -print_final_stats=1 "$work"
