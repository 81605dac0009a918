#!/usr/bin/env bash
# Builds everything with gcc's coverage instrumentation into build-coverage/,
# runs every test there as ./test does, and prints the share of functions and
# lines run per folder of the game's code.
# The game ends through _exit, which skips the coverage write-out: the link
# wraps _exit with a function that writes the counters first.
# Needs gcovr (Debian package gcovr). Slow: the instrumented tree shares no
# compiler cache hits with the ordinary build.
# Usage: scripts/coverage.sh [-j JOBS]  (default: the number of processors;
# a busy machine wants fewer).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
if [ "${1:-}" = "-j" ] && [ -n "${2:-}" ]; then
  jobs=$2
elif [ -n "${1:-}" ]; then
  echo "usage: $0 [-j JOBS]" >&2
  exit 2
fi
case "$jobs" in
  ''|*[!0-9]*|0) echo "coverage: the number of jobs must be a whole number above 0" >&2; exit 2 ;;
esac
src=$(pwd)
out=${COVERAGE_DIR:-$src/build-coverage}
mkdir -p "$out"
cat > "$out/exit_wrap.c" <<'WRAP'
extern void __gcov_dump(void);
extern void __real__exit(int code) __attribute__((noreturn));
void __wrap__exit(int code) {
    __gcov_dump();
    __real__exit(code);
}
WRAP
gcc -c -O1 -o "$out/exit_wrap.o" "$out/exit_wrap.c"
if [ ! -f "$out/build.ninja" ]; then
  cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS=--coverage -DCMAKE_CXX_FLAGS=--coverage \
    -DCMAKE_EXE_LINKER_FLAGS="--coverage -Wl,--wrap=_exit $out/exit_wrap.o" \
    -DCMAKE_SHARED_LINKER_FLAGS=--coverage
fi
cmake --build "$out" -j "$jobs"
find "$out" -name '*.gcda' -delete
export SDL_AUDIODRIVER=dummy
export LIBGL_ALWAYS_SOFTWARE=1
(cd "$out" && xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --output-on-failure -j "$jobs" --timeout 900) || echo "coverage: some tests failed" >&2
scripts/coverage_report.sh "$src" "$out" "$jobs"
