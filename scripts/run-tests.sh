#!/usr/bin/env bash
# Builds tvdemo and its tests and runs the whole test suite.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages "${build_packages[@]}" xvfb dbus-daemon
configure_and_build
cd "$build_dir"
ctest --output-on-failure --parallel "$(nproc)" "$@"
