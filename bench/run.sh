#!/usr/bin/env bash
# Builds the benchmark suite in a Release folder of its own (build-bench/, tests off) and runs
# it: every benchmark repeated in random interleaved order, then the table of medians and ratios.
# Results also go to build-bench/bench-results.json. Arguments go to the suite, e.g.
#   bench/run.sh --benchmark_repetitions=25
#   bench/run.sh --benchmark_filter='slide|decode'
# Run it on a quiet machine: the ratios hold up under load better than the times, not entirely.
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"

bench_dir=${TVDEMO_BENCH_BUILD_DIR:-$repo_root/build-bench}
jobs=${TVDEMO_BENCH_JOBS:-2}

ensure_packages "${build_packages[@]}" libbenchmark-dev xvfb
cmake -S "$repo_root" -B "$bench_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTVDEMO_BUILD_BENCH=ON -DTVDEMO_BUILD_TESTS=OFF >/dev/null
cmake --build "$bench_dir" --parallel "$jobs" --target tvdemo_bench

echo "Load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
"$bench_dir/bench/tvdemo_bench" --benchmark_out="$bench_dir/bench-results.json" \
    --benchmark_out_format=json "$@"
