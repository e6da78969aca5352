#!/bin/sh
# run_with_atspi.sh PROGRAM [ARGS…]: runs PROGRAM as a screen reader's desktop would have it: on
# a private X server (xvfb-run), with a private session bus and the accessibility bus on it,
# so that Qt's bridge to screen readers is active and every accessibility event is sent.
set -eu
exec xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- sh -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    launcher=$!
    status=0
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@" || status=$?
    kill "$launcher" 2>/dev/null || true
    exit "$status"
' run_with_atspi "$@"
