#!/usr/bin/env bash
# Builds the fuzz targets as libFuzzer binaries with clang into build-fuzz/
# and runs each for a few seconds (FUZZ_SECONDS, default 10). Skipped when
# clang or its fuzzer runtime (libclang-rt) is not installed: the fuzz
# targets then still run under the standalone driver in the main build.
set -euo pipefail
cd "$(dirname "$0")/.."
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' \
  > "$probe/probe.cpp"
if ! command -v clang++ >/dev/null 2>&1 ||
   ! clang++ -fsanitize=fuzzer,address "$probe/probe.cpp" -o "$probe/probe" >/dev/null 2>&1; then
  echo "clang++ with libFuzzer not found: libFuzzer runs skipped"
  exit 0
fi
if [ ! -f build-fuzz/build.ninja ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DDROPVALE_LIBFUZZER=ON -DFUZZ_SECONDS="${FUZZ_SECONDS:-10}"
fi
cmake --build build-fuzz --target fuzz_targets -j "$(nproc)"
cd build-fuzz
ctest --output-on-failure -R '^fuzz_' -j "$(nproc)"
