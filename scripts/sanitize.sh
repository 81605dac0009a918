#!/usr/bin/env bash
# Builds everything with a sanitizer into a tree of its own and runs every
# test there. It takes several times as long as the plain run, so ./test runs
# it only when asked.
#
#   scripts/sanitize.sh [address]  the address and undefined-behaviour
#                                  sanitizers, in build-sanitize/
#   scripts/sanitize.sh thread     the thread sanitizer, in build-tsan/
#
# Arguments after the kind go to ctest (say -R to run some tests only).
#
# Leak checking is off: the system libraries under the game (Mesa, SDL,
# fontconfig, espeak-ng) keep allocations until the process ends.
# The thread sanitizer stops a process at its first report and keeps every
# report in <tree>/tsan-reports/, the game's own among them (a whole-program
# test may not see the game stop); the run fails when any report is there.
# Races inside libraries we do not build are listed, each with its reason,
# in tests/sanitizer/tsan.supp.
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-address}
shift || true
case "$kind" in
  address) tree=build-sanitize; option=-DDROPVALE_SANITIZE=ON ;;
  thread) tree=build-tsan; option=-DDROPVALE_SANITIZE_THREAD=ON ;;
  *) echo "Unknown sanitizer '$kind': address or thread" >&2; exit 2 ;;
esac
if [ ! -f "$tree/build.ninja" ]; then
  launcher=()
  if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$option" "${launcher[@]}"
fi
cmake --build "$tree" -j "$(nproc)"
export SDL_AUDIODRIVER=dummy
export LIBGL_ALWAYS_SOFTWARE=1
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
reports="$PWD/$tree/tsan-reports"
if [ "$kind" = thread ]; then
  rm -rf "$reports"
  mkdir -p "$reports"
  export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:log_path=$reports/report:suppressions=$PWD/tests/sanitizer/tsan.supp"
fi
status=0
(cd "$tree" && xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --output-on-failure -j "$(nproc)" --timeout 900 "$@") || status=$?
if [ "$kind" = thread ] && [ -n "$(ls -A "$reports")" ]; then
  echo "The thread sanitizer reported:"
  for f in "$reports"/*; do
    echo "== $f"
    cat "$f"
  done
  status=1
fi
exit "$status"
