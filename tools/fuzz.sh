#!/usr/bin/env bash
# Builds the libFuzzer targets (every fuzz/fuzz_*.cpp) with clang into build-fuzz/ and runs each
# for a bounded time. A crash, a leak, an input slower than 10 s or a sanitizer report fails the
# run and leaves the input under build-fuzz/artifacts/.
#   tools/fuzz.sh [seconds per target, default 20] [target ...]     (default: every target)
# Seeds come from fuzz/corpus/<target>/; what the fuzzer learns stays in build-fuzz/corpus/<target>/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"
seconds="${1:-20}"
shift || true

for tool in clang clang++ cmake ninja; do
  command -v "$tool" >/dev/null || { echo "fuzz: $tool is not installed (tools/packages/fuzz.txt)" >&2; exit 1; }
done

mkdir -p "$build"
# CTest runs one entry per target in parallel; they share one build.
exec 9>"$build/.lock"
flock 9
# A tree configured from another checkout (a moved or copied repository) cannot be reused.
if [ -f "$build/CMakeCache.txt" ] && ! grep -qx "CMAKE_HOME_DIRECTORY:INTERNAL=$root" "$build/CMakeCache.txt"; then
  find "$build" -mindepth 1 -maxdepth 1 ! -name .lock ! -name corpus ! -name artifacts -exec rm -rf {} +
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  # pointer-overflow stays recoverable so that fuzz/ubsan.supp can silence the one report in RapidJSON.
  flags="-O1 -gline-tables-only -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fsanitize-recover=pointer-overflow"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DOMBRELUNE_FUZZ=ON -DOMBRELUNE_TESTS=OFF -DOMBRELUNE_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target ombrelune_fuzzers
flock -u 9

if [ $# -eq 0 ]; then
  set -- $(cd "$root/fuzz" && ls fuzz_*.cpp | sed 's/\.cpp$//')
fi
export UBSAN_OPTIONS="suppressions=$root/fuzz/ubsan.supp:halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
status=0
for target in "$@"; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus" "$build/artifacts" "$build/logs"
  # One log per run: a smoke run from CTest may overlap a long run of the same target.
  log="$(mktemp "$build/logs/$target.XXXXXX")"
  seeds=()
  [ -d "$root/fuzz/corpus/$target" ] && seeds=("$root/fuzz/corpus/$target")
  echo "fuzz: $target for ${seconds}s"
  if ! "$build/bin/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
         -artifact_prefix="$build/artifacts/$target-" "$corpus" "${seeds[@]}" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "fuzz: $target FAILED (log: $log)" >&2
    status=1
  else
    grep -a -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$log" | tail -n 2 || true
    rm -f "$log"
  fi
done
exit $status
