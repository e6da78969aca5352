#!/usr/bin/env bash
# Builds tvdemo and its tests and runs the whole test suite: once as it ships, and once built
# with AddressSanitizer and UndefinedBehaviorSanitizer, together with a short fuzz run. The code's
# formatting is checked too; a file not formatted as .clang-format says fails the run at its end.
# Arguments go to both ctest runs (e.g. -R e2e). TVDEMO_SANITIZERS=0 skips the second build.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

formatted=true
"$repo_root/scripts/check-format.sh" || formatted=false

# The package tests validate the menu entry and AppStream data, run lintian, look at the
# window's class and run the portable folder in a minimal Debian made by debootstrap; the
# contact sheet's tests validate its HTML, open it in a browser and read its printed pages and
# its PDF (poppler-utils); the accessibility tests run with the screen readers' bus
# (at-spi2-core) and listen on it with its client library (libatspi2.0-dev); the booth's test
# runs the program in kiosk mode under a window manager (openbox).
ensure_packages "${build_packages[@]}" xvfb dbus-daemon desktop-file-utils appstream x11-utils \
    xdotool groff-base lintian tidy chromium at-spi2-core libatspi2.0-dev openbox debootstrap \
    poppler-utils
configure_and_build "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTVDEMO_WERROR=ON -DTVDEMO_ALL_TESTS=ON
(cd "$build_dir" && ctest --output-on-failure --parallel "$(nproc)" "$@")

if [ "${TVDEMO_SANITIZERS:-1}" != 0 ]; then
    ensure_packages clang libclang-rt-14-dev
    CC=clang CXX=clang++ configure_and_build "${TVDEMO_SANITIZE_BUILD_DIR:-$repo_root/build-asan}" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTVDEMO_SANITIZE=ON -DTVDEMO_FUZZ=ON \
        -DTVDEMO_WERROR=ON -DTVDEMO_ALL_TESTS=ON
    # The package tests build and inspect packages with Debian's own tools and compiler: they
    # ran above already, and would only take their time again here.
    (cd "${TVDEMO_SANITIZE_BUILD_DIR:-$repo_root/build-asan}" &&
        ctest --output-on-failure --parallel "$(nproc)" --label-exclude package "$@")
fi

if [ "$formatted" != true ]; then
    echo "The tests ran, but the formatting check failed (see above)." >&2
    exit 1
fi
