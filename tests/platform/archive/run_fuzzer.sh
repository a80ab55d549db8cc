#!/usr/bin/env bash
# Builds the archive reader's fuzz target with clang and libFuzzer (address and
# undefined-behaviour sanitizers) and runs it for a bounded time on the seed
# corpus. Exits 77 (skipped) where clang cannot build a libFuzzer program; the
# corpus is still replayed by platform_tests then.
# usage: run_fuzzer.sh BUILD_DIR CORPUS_DIR SECONDS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
corpus=$2
seconds=$3

mkdir -p "$build"
if ! command -v clang++ >/dev/null ||
   ! echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char *, unsigned long) { return 0; }' |
     clang++ -x c++ -fsanitize=fuzzer -o "$build/probe" - 2>/dev/null; then
  echo "clang++ with libFuzzer is not available: fuzzing skipped"
  exit 77
fi

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$here/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" >/dev/null
cmake --build "$build" --parallel 4 >/dev/null

# New inputs go to a scratch folder; the seeds in the source tree stay as they are.
rm -rf "$build/new-inputs" "$build"/crash-* "$build"/timeout-* "$build"/oom-* "$build"/leak-*
mkdir -p "$build/new-inputs"
# Leak checks are left out: they take most of the run's speed (none showed when tried).
ASAN_OPTIONS=detect_leaks=0 "$build/archive_reader_fuzz" -max_total_time="$seconds" -timeout=10 \
  -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 -artifact_prefix="$build/" \
  "$build/new-inputs" "$corpus"
