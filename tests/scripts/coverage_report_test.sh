#!/usr/bin/env bash
# The coverage summary writes into the build folder it is given and nowhere
# else, and still prints every folder's share. gcovr is stood in for by a
# script that records where each call writes (the real one, run as root,
# replaces a device given as its output with a plain file).
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/out"
cat > "$work/bin/gcovr" <<'FAKE'
#!/usr/bin/env bash
while [ $# -gt 0 ]; do
  case "$1" in
    -o|--output|--json) echo "$2" >> "$GCOVR_WRITES"; shift ;;
  esac
  shift
done
printf 'lines: 50.0%% (1 out of 2)\nfunctions: 100.0%% (1 out of 1)\n'
FAKE
chmod +x "$work/bin/gcovr"
export GCOVR_WRITES="$work/writes"
: > "$GCOVR_WRITES"
summary=$(PATH="$work/bin:$PATH" "$repo/scripts/coverage_report.sh" "$repo" "$work/out" 2)
status=0
while read -r path; do
  case "$path" in
    "$work/out"/*) ;;
    *) echo "written outside the build folder: $path"; status=1 ;;
  esac
done < "$GCOVR_WRITES"
for folder in all framework game render frontend scores platform tools; do
  if ! grep -q "^$folder lines: 50.0%" <<< "$summary"; then
    echo "no line share for $folder in:"; echo "$summary"; status=1
  fi
done
exit $status
