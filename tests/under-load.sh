#!/usr/bin/env bash
# Runs chosen tests of a build again and again while busy loops keep every core occupied, as on
# a booth computer that is doing something else or a laptop that is building: a test that races
# the machine fails here.
#
#   tests/under-load.sh [--loops N] [--times N] [--build DIR] [ctest arguments…]
#
# --loops   busy loops to run beside the tests (default: twice the cores)
# --times   how often each test must pass in a row (default 3)
# --build   the build folder (default: build/)
# Without ctest arguments it runs the tests labelled "load": those driven by time, threads and
# windows. The load average is printed before and after the run.
set -euo pipefail

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
loops=$((2 * $(nproc)))
times=3
build_dir=$repo_root/build
while [ $# -gt 0 ]; do
    case $1 in
    --loops) loops=$2; shift 2 ;;
    --times) times=$2; shift 2 ;;
    --build) build_dir=$2; shift 2 ;;
    *) break ;;
    esac
done
[ $# -gt 0 ] || set -- -L load
if [ ! -f "$build_dir/CTestTestfile.cmake" ]; then
    echo "No build with tests in $build_dir: run scripts/run-tests.sh first." >&2
    exit 1
fi

busy=()
stop_loops() {
    [ ${#busy[@]} -eq 0 ] || kill "${busy[@]}" 2>/dev/null || true
}
trap stop_loops EXIT
for _ in $(seq "$loops"); do
    # A loop of pure computation, at the tests' own priority.
    bash -c 'while :; do :; done' &
    busy+=($!)
done

echo "$loops busy loops on $(nproc) cores; each test must pass $times times in a row."
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
status=0
# One test at a time: the loops are the load, not the tests' own crowd.
(cd "$build_dir" && ctest --output-on-failure --repeat "until-fail:$times" "$@") || status=$?
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
exit "$status"
