#!/usr/bin/env bash
# A newcomer's commands in a fresh clone: the release build, the README's balance command, then the release
# build again. The balance report must come out, and the second build must find nothing to rebuild and no
# compiler launcher that this machine lacks (ccache is not installed by setup).
#   fresh_clone_check.sh SOURCE_TREE
set -euo pipefail
source_tree="$1"
if ! git -C "$source_tree" rev-parse HEAD >/dev/null 2>&1; then
  echo "fresh clone: $source_tree is not a git checkout; skipped"
  exit 77
fi
work="$(mktemp -d "${TMPDIR:-/tmp}/ridecity-clone.XXXXXX")"
trap 'rm -rf "$work"' EXIT
git clone --quiet "$source_tree" "$work/ridecity"
cd "$work/ridecity"
jobs=8
targets=(ridecity_app ridecity_balance)

echo "== release build"
cmake --preset release -DRIDECITY_TESTS=OFF -DRIDECITY_BENCH=OFF >/dev/null
cmake --build --preset release -j"$jobs" --target "${targets[@]}" >"$work/first.log" 2>&1 || {
  cat "$work/first.log"
  exit 1
}

echo "== bash scripts/balance report --hours 0.05"
bash scripts/balance "$work/report" --hours 0.05 --no-progress
for file in series.csv milestones.csv summary.json progression.png progression.svg; do
  [ -s "$work/report/$file" ] || { echo "!! the report has no $file"; exit 1; }
done

echo "== release build again"
launcher="$(sed -n 's/^CMAKE_CXX_COMPILER_LAUNCHER:[A-Z]*=//p' build/release/CMakeCache.txt)"
if [ -n "$launcher" ] && ! command -v "$launcher" >/dev/null; then
  echo "!! the build folder names the launcher \"$launcher\", which is not installed"
  exit 1
fi
cmake --build --preset release -j"$jobs" --target "${targets[@]}" >"$work/again.log" 2>&1 || {
  cat "$work/again.log"
  exit 1
}
if grep -q "Building CXX" "$work/again.log"; then
  echo "!! the balance script changed what the release build builds:"
  grep "Building CXX" "$work/again.log" | head
  exit 1
fi
echo "fresh clone: built, balance report written, built again with nothing to redo"
