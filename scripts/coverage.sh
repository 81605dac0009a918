#!/usr/bin/env bash
# Builds everything with gcc's coverage instrumentation into build-coverage/,
# runs every test there as ./test does, and prints the share of functions and
# lines run per folder of the game's code.
# The game ends through _exit, which skips the coverage write-out: the link
# wraps _exit with a function that writes the counters first.
# Needs gcovr (Debian package gcovr). Slow: the instrumented tree shares no
# compiler cache hits with the ordinary build.
set -euo pipefail
cd "$(dirname "$0")/.."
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
cmake --build "$out" -j "$(nproc)"
find "$out" -name '*.gcda' -delete
export SDL_AUDIODRIVER=dummy
export LIBGL_ALWAYS_SOFTWARE=1
(cd "$out" && xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --output-on-failure -j "$(nproc)" --timeout 900) || echo "coverage: some tests failed" >&2
# One pass of gcov over every counter file, then the summary per folder.
gcovr -r "$src" --object-directory "$out" -e '.*/tests/.*' \
  -f "$src/(framework|game|render|frontend|scores|platform|tools)/" \
  --gcov-ignore-parse-errors -j "$(nproc)" --json "$out/coverage.json" --print-summary \
  | sed -n 's/^\(lines\|functions\):/all \1:/p'
for folder in framework game render frontend scores platform tools; do
  gcovr -r "$src" -a "$out/coverage.json" -f "$src/$folder/" --print-summary -o /dev/null \
    | sed -n "s/^\(lines\|functions\):/$folder \1:/p"
done
