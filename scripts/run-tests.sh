#!/usr/bin/env bash
# Builds tvdemo and its tests and runs the test suite.
#
#   scripts/run-tests.sh [--quick] [ctest arguments…]
#
# The whole run (CI's): the suite once as the program ships (`build/`), with the end-to-end,
# browser and package tests; clang-tidy over the program's code; then the suite again built with
# clang, AddressSanitizer and UndefinedBehaviorSanitizer, together with a short fuzz run. Both
# builds treat warnings as errors. The code's formatting is checked too; a file not formatted as
# .clang-format says fails the run at its end.
#
# --quick: the daily loop: the unit and widget tests (label "quick") of `build/` alone.
#
# Arguments go to each ctest run (e.g. -R e2e). TVDEMO_SANITIZERS=0 skips the second build.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

quick=false
if [ "${1:-}" = --quick ]; then
    quick=true
    shift
fi

formatted=true
"$repo_root/scripts/check-format.sh" || formatted=false

# Everything the tests use is installed before anything is configured, so that no test is left
# out for a library that came too late. The package tests validate the menu entry and AppStream
# data, run lintian, look at the window's class and run the portable folder in a minimal Debian
# made by debootstrap; the contact sheet's tests validate its HTML, open it in a browser and read
# its printed pages and its PDF (poppler-utils); the accessibility tests run with the screen
# readers' bus (at-spi2-core) and listen on it with its client library (libatspi2.0-dev); the
# booth's test runs the program in kiosk mode under a window manager (openbox); the second build
# is clang's, and clang-tidy looks at the code.
test_packages=(xvfb dbus-daemon desktop-file-utils appstream x11-utils xdotool groff-base lintian
    tidy chromium at-spi2-core libatspi2.0-dev openbox debootstrap poppler-utils)
if [ "$quick" = true ]; then
    ensure_packages "${build_packages[@]}" "${test_packages[@]}"
else
    ensure_packages "${build_packages[@]}" "${test_packages[@]}" clang clang-tidy \
        libclang-rt-14-dev
fi

# A test whose library is missing stops the configuration here (TVDEMO_ALL_TESTS).
configure_and_build "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTVDEMO_WERROR=ON \
    -DTVDEMO_ALL_TESTS=ON

if [ "$quick" = true ]; then
    (cd "$build_dir" && ctest --output-on-failure --parallel "$(nproc)" -L quick "$@")
else
    (cd "$build_dir" && ctest --output-on-failure --parallel "$(nproc)" "$@")

    analysed=true
    "$repo_root/scripts/check-tidy.sh" "$build_dir" || analysed=false

    if [ "${TVDEMO_SANITIZERS:-1}" != 0 ]; then
        sanitize_dir=${TVDEMO_SANITIZE_BUILD_DIR:-$repo_root/build-asan}
        CC=clang CXX=clang++ configure_and_build "$sanitize_dir" \
            -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTVDEMO_SANITIZE=ON -DTVDEMO_FUZZ=ON \
            -DTVDEMO_WERROR=ON -DTVDEMO_ALL_TESTS=ON
        # The package tests build and inspect packages with Debian's own tools and compiler: they
        # ran above already, and would only take their time again here.
        (cd "$sanitize_dir" &&
            ctest --output-on-failure --parallel "$(nproc)" --label-exclude package "$@")
    fi
    if [ "$analysed" != true ]; then
        echo "The tests ran, but clang-tidy found faults (see above)." >&2
        exit 1
    fi
fi

if [ "$formatted" != true ]; then
    echo "The tests ran, but the formatting check failed (see above)." >&2
    exit 1
fi
