#!/usr/bin/env bash
# test_portable.sh BUILD_DIR X11SHOT
# The folder that runs anywhere, as `cmake --build BUILD_DIR --target portable` lays it out:
# the programs with their search path $ORIGIN/lib and stripped, the Qt libraries and plugins,
# libjpeg, libpng, libXss and the rest they load in lib/ and plugins/, the Liberation fonts with
# their licence, qt.conf, README.txt and LICENSE; neither the C library nor the C++ runtime; and
# its tarball. Copied into a minimal Debian 12 (debootstrap's minbase, no Qt, no X11 libraries,
# no fonts), the folder runs: `tvdemo --version`, dmo-check on its demo (offscreen, with its
# fonts), and the menu window on the host's virtual display, whose screenshot lands in
# BUILD_DIR/portable/menu-in-minimal-root.png.
#
# The minimal root is made once and kept in $TVDEMO_TEST_ROOTS (default
# ~/.cache/tvdemo-tests)/bookworm-minbase. Making it, mounting in it and changing into it need
# root: the test runs them as root, or through sudo when that asks for no password. Without
# either, without debootstrap or without Debian's mirror, that part is skipped, and the test
# says so and why.
set -euo pipefail
build_dir=$(cd "$1" && pwd)
x11shot=$2
work=$(mktemp -d)
roots=${TVDEMO_TEST_ROOTS:-${XDG_CACHE_HOME:-$HOME/.cache}/tvdemo-tests}
root=$roots/bookworm-minbase
inside=
mounted=()
as_root=()
xvfb_pid=
program_pid=
cleanup() {
    # Every step runs, whatever one before it says. (The program ends before its root's mounts
    # go.)
    set +e
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null && wait "$program_pid"
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    for mount_point in "${mounted[@]}"; do "${as_root[@]}" umount "$mount_point"; done
    [ -n "$inside" ] && "${as_root[@]}" rm -rf "$root$inside"
    rm -rf "$work"
}
trap cleanup EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

cmake --build "$build_dir" --target portable >"$work/portable.log" 2>&1 ||
    { cat "$work/portable.log" >&2; exit 1; }
folder=$(find "$build_dir/portable" -mindepth 1 -maxdepth 1 -type d -name 'tervalin-demo-*')
name=$(basename "$folder")
[[ $name =~ ^tervalin-demo-[0-9.]+\+demo[0-9A-Za-z.]+-linux-$(uname -m)$ ]] ||
    fail "the folder is called $name"

# What is in it.
for f in tvdemo dmo-check tv_1.dmo tv_8.dmo LICENSE README.txt qt.conf \
    lib/libQt6Core.so.6 lib/libQt6Gui.so.6 lib/libQt6Widgets.so.6 lib/libQt6DBus.so.6 \
    lib/libQt6XcbQpa.so.6 lib/libjpeg.so.62 lib/libpng16.so.16 lib/libXss.so.1 \
    lib/libsystemd.so.0 lib/libxcb.so.1 lib/libfontconfig.so.1 \
    plugins/platforms/libqxcb.so plugins/platforms/libqoffscreen.so \
    plugins/imageformats/libqjpeg.so plugins/imageformats/libqgif.so \
    plugins/imageformats/libqico.so fonts/LiberationSans-Regular.ttf \
    fonts/LiberationSans-Bold.ttf fonts/LiberationSansNarrow-Regular.ttf fonts/LICENSE \
    licences/libqt6core6.copyright; do
    [ -f "$folder/$f" ] || fail "$f is not in the folder"
done
[ -d "$folder/tvpics" ] || fail "tvpics/ is not in the folder"
for system_library in 'libc.so*' 'libm.so*' 'ld-linux*' 'libstdc++*' 'libgcc_s*'; do
    found=$(find "$folder/lib" -name "$system_library")
    [ -z "$found" ] || fail "the folder bundles the system's $found"
done
for program in tvdemo dmo-check; do
    rpath=$(readelf -d "$folder/$program" | sed -n 's/.*(RPATH).*\[\(.*\)\]$/\1/p')
    [ "$rpath" = '$ORIGIN/lib' ] || fail "$program's RPATH is \"$rpath\", not \$ORIGIN/lib"
    ! readelf -S "$folder/$program" | grep -q -e '\.symtab' -e '\.debug_info' ||
        fail "$program is not stripped"
done
grep -q '^Plugins *= *plugins$' "$folder/qt.conf" || fail "qt.conf does not name plugins/"
grep -q 'glibc' "$folder/README.txt" || fail "README.txt does not say which C library it needs"
tar -tzf "$folder.tar.gz" >"$work/tarball.txt" || fail "no tarball $name.tar.gz"
[ "$(cut -d/ -f1 "$work/tarball.txt" | sort -u)" = "$name" ] ||
    fail "the tarball holds more than the folder $name"
grep -qx "$name/lib/libQt6Core.so.6" "$work/tarball.txt" || fail "the tarball lacks the libraries"

# In a minimal Debian 12.
skip() {
    echo "SKIPPED: the folder is not run in a minimal Debian 12: $*"
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    exit 77
}
if [ "$(id -u)" -ne 0 ]; then
    sudo -n true 2>/dev/null ||
        skip "debootstrap, chroot and mount need root, and sudo asks for a password here"
    as_root=(sudo -n)
fi
if [ ! -x "$root/bin/sh" ]; then
    debootstrap=$(PATH=$PATH:/usr/sbin:/sbin command -v debootstrap) ||
        skip "debootstrap is not installed"
    mkdir -p "$roots"
    "${as_root[@]}" rm -rf "$root.partial"
    echo "Making the minimal root $root (once)"
    started=$SECONDS
    # From debootstrap's own default mirror. (Bounded: a mirror out of reach makes its downloads
    # retry for long.)
    if ! "${as_root[@]}" timeout 600 "$debootstrap" --variant=minbase bookworm "$root.partial" \
        >"$work/debootstrap.log" 2>&1; then
        tail -5 "$work/debootstrap.log"
        "${as_root[@]}" rm -rf "$root.partial"
        skip "debootstrap could not make it (is Debian's mirror reachable?)"
    fi
    "${as_root[@]}" mv "$root.partial" "$root"
    echo "made in $((SECONDS - started)) s"
fi
if "${as_root[@]}" chroot "$root" dpkg-query -W -f='${Status}\n' libqt6core6 libx11-6 fonts-liberation 2>/dev/null |
    grep -q 'install ok installed'; then
    fail "the minimal root $root has Qt, X11 or fonts installed: remove it, the test makes it anew"
fi

# The programs find lib/ through $ORIGIN, which the loader reads from /proc.
mountpoint -q "$root/proc" || {
    "${as_root[@]}" mount -t proc proc "$root/proc" || skip "/proc cannot be mounted in the root"
    mounted+=("$root/proc")
}
inside=/srv/tvdemo-portable-$$
"${as_root[@]}" cp -a "$folder" "$root$inside"
version=$("${as_root[@]}" chroot "$root" "$inside/tvdemo" --version 2>&1) || true
[[ $version =~ ^tvdemo\ [0-9] ]] || fail "tvdemo --version in the minimal root: $version"
if ! "${as_root[@]}" chroot "$root" "$inside/dmo-check" "$inside" >"$work/check.txt" 2>&1; then
    fail "dmo-check in the minimal root:"$'\n'"$(cat "$work/check.txt")"
fi

# The menu on the host's virtual display, its socket shared into the root.
exec {xvfb_fd}< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset 2>/dev/null)
xvfb_pid=$!
read -r -t 20 display_number <&"$xvfb_fd" || { fail "Xvfb did not start"; exit 1; }
if ! mountpoint -q "$root/tmp/.X11-unix"; then
    "${as_root[@]}" mkdir -p "$root/tmp/.X11-unix"
    "${as_root[@]}" mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix" ||
        skip "the X socket cannot be shared into the root"
    mounted+=("$root/tmp/.X11-unix")
fi
"${as_root[@]}" chroot "$root" env DISPLAY=:$display_number "$inside/tvdemo" 2>"$work/tvdemo.log" &
program_pid=$!
window=$(DISPLAY=:$display_number timeout 30 xdotool search --sync --limit 1 --name 'TERVALIN' || true)
if [ -z "$window" ]; then
    fail "tvdemo shows no window in the minimal root:"$'\n'"$(cat "$work/tvdemo.log")"
else
    shot=$build_dir/portable/menu-in-minimal-root.png
    "$x11shot" ":$display_number" '      TERVALIN - Demo' "$shot" 20000 >/dev/null 2>&1 ||
        fail "no screenshot of the menu"
    echo "the menu in the minimal root: $shot"
fi
# (A root without fontconfig's configuration makes it say so; the program's fonts are its own.)
if grep -v 'Fontconfig error: Cannot load default config file' "$work/tvdemo.log" |
    grep -i -e 'font' -e 'plugin'; then
    fail "tvdemo in the minimal root complains about its fonts or plugins"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "the portable folder runs in a minimal Debian 12: $name"
