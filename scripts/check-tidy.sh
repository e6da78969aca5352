#!/usr/bin/env bash
# Runs clang-tidy, with the checks .clang-tidy names, over the program's own code (not the tests,
# the tools or the generators), as the build in BUILD_DIR compiles it.
#
#   scripts/check-tidy.sh [BUILD_DIR]
#
# Fails on any finding. One file at a time per core.
set -euo pipefail
repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${1:-$repo_root/build}
if [ ! -f "$build_dir/compile_commands.json" ]; then
    echo "No compile_commands.json in $build_dir: configure it first (scripts/run-tests.sh)." >&2
    exit 1
fi
tidy=$(command -v run-clang-tidy-14 || command -v run-clang-tidy) || {
    echo "run-clang-tidy is missing: apt-get install clang-tidy" >&2
    exit 1
}
product='(app|checker|console|content|export|forms|pictures|show|windows)'
started=$SECONDS
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
"$tidy" -quiet -p "$build_dir" -j "$(nproc)" "^$repo_root/$product/.*\\.cpp\$" >"$log" 2>&1 ||
    status=$?
# Its own chatter ("N warnings generated") says nothing about the code.
grep -v -e '^[0-9]* warnings\? \(and [0-9]* errors\? \)\?generated\.$' \
    -e '^Suppressed [0-9]* warnings' -e '^Use -header-filter' -e '^clang-tidy-14 ' \
    -e '^Running clang-tidy' -e '^\s*$' "$log" || true
if [ "$status" -ne 0 ]; then
    echo "clang-tidy found faults in the program's code (.clang-tidy lists its checks)." >&2
    exit 1
fi
echo "clang-tidy: no findings in the program's code ($((SECONDS - started)) s)."
