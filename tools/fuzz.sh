#!/usr/bin/env bash
# Builds the fuzz targets with clang, warnings as errors like every other build, and runs each for a short, bounded time on its seed corpus.
# Usage: tools/fuzz.sh [SECONDS_PER_TARGET]   (default 20; TR_FUZZ_BUILD names the build folder)
# An input that crashes a target is kept in the build folder's artifacts/ and fails the script;
# once fixed, it goes into tests/fuzz/regressions/NAME/, whose inputs are each run once first.
# (They are not seeds: a mutated include bomb is slow enough to starve the search.)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
build="${TR_FUZZ_BUILD:-build-fuzz}"
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is not installed; skipping the fuzz targets"
  exit 0
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTR_FUZZ=ON -DTR_TESTS=OFF -DTR_BENCH=OFF -DTR_WERROR=ON >/dev/null
targets=()
for src in tests/fuzz/*_fuzz.cpp; do targets+=("$(basename "$src" .cpp)"); done
cmake --build "$build" --target "${targets[@]}"
for t in "${targets[@]}"; do
  name="${t%_fuzz}"
  work="$build/corpus-$name"
  mkdir -p "$work" "$build/artifacts"
  set -- tests/fuzz/regressions/"$name"/*
  if [ -e "$1" ]; then
    echo "fuzz: $t on $# earlier finds"
    "$build/$t" -timeout=10 -rss_limit_mb=2048 "$@" 2>&1 | tail -n 3
  fi
  echo "fuzz: $t for ${seconds}s"
  # New inputs go to a scratch folder; the committed seeds are only read.
  "$build/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$name-" \
    "$work" "tests/fuzz/corpus/$name" 2>&1 | tail -n 12
done
echo "fuzz: no crash in ${#targets[@]} targets"
