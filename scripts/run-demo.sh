#!/usr/bin/env bash
# Builds tvdemo and dmo-check, and runs tvdemo. Without a display it runs on a virtual one
# (Xvfb) and saves a screenshot of the window instead.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages "${build_packages[@]}" xvfb
configure_and_build "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -- --target tvdemo dmo-check x11shot \
    demo_content

program="$build_dir/tvdemo"

display_works() {
    [ -n "${WAYLAND_DISPLAY:-}" ] && return 0
    [ -n "${DISPLAY:-}" ] && "$build_dir/x11shot" "$DISPLAY"
}

if display_works; then
    exec "$program"
fi

echo "No display available: running tvdemo on a virtual display (Xvfb) instead."
shot_dir=${TVDEMO_SHOT_DIR:-$repo_root/out}
mkdir -p "$shot_dir"
shot="$shot_dir/tvdemo-screenshot.png"

# Xvfb picks a free display number and reports it on the pipe.
exec {fd}< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset 2>/dev/null)
xvfb_pid=$!
read -r -t 15 number <&$fd || { echo "Xvfb did not start." >&2; exit 1; }
virtual=":$number"

DISPLAY=$virtual QT_QPA_PLATFORM=xcb "$program" &
program_pid=$!
cleanup() {
    kill "$program_pid" 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

if "$build_dir/x11shot" "$virtual" "      TERVALIN - Demo" "$shot" 20000; then
    echo "Screenshot of the window: $shot"
else
    echo "The window did not appear; no screenshot." >&2
    exit 1
fi
