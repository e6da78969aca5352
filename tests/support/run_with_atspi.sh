#!/bin/sh
# run_with_atspi.sh PROGRAM [ARGS…]: runs PROGRAM as a screen reader's desktop would have it: on
# a private X server, with a private session bus and the accessibility bus on it, so that Qt's
# bridge to screen readers is active and every accessibility event is sent.
set -eu
dir=$(mktemp -d)
# Xvfb picks a free display itself and writes its number (xvfb-run's guess of a free number
# races with the other tests' servers). -noreset: the accessibility bus launcher connects to the
# server to publish the bus and leaves again; a server that reset then would refuse the program's
# connection for a moment, and would lose the bus's address on the root window.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/display" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; rm -rf "$dir"' EXIT
tries=0
while [ ! -s "$dir/display" ]; do
    kill -0 "$server" 2>/dev/null || { echo "run_with_atspi: Xvfb did not start" >&2; exit 1; }
    tries=$((tries + 1))
    [ "$tries" -lt 600 ] || { echo "run_with_atspi: Xvfb gave no display" >&2; exit 1; }
    sleep 0.05
done
DISPLAY=:$(head -n 1 "$dir/display")
export DISPLAY
status=0
dbus-run-session -- sh -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    launcher=$!
    status=0
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@" || status=$?
    kill "$launcher" 2>/dev/null || true
    exit "$status"
' run_with_atspi "$@" || status=$?
exit "$status"
