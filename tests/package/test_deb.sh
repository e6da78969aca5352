#!/usr/bin/env bash
# test_deb.sh BUILD_DIR
# The packages as `cpack` makes them from the build: the Debian package under Debian's file name
# installs the program folder to /opt/tervalin-demo and the rest where Debian looks for it, with
# no folder above them; its control data name a maintainer, describe the package and depend on
# what the binaries need (not on Qt's extra platform plugins); its menu entry starts a file of
# the package, shows an icon of the hicolor theme and names the window class the program's
# window really has; its AppStream data and menu entry validate, and lintian finds neither error
# nor warning in it. The tarball holds the program
# folder in one folder named with the version and the machine.
set -euo pipefail
build_dir=$1
work=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for tool in dpkg-deb dpkg-shlibdeps appstreamcli lintian Xvfb xdotool xprop; do
    command -v "$tool" >/dev/null || {
        echo "$tool is missing (scripts/run-tests.sh installs it)" >&2
        exit 1
    }
done

version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build_dir/CPackConfig.cmake")
arch=$(dpkg --print-architecture)
(cd "$work" && cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$work/out" >cpack-deb.log 2>&1) ||
    { cat "$work/cpack-deb.log" >&2; exit 1; }
(cd "$work" && cpack --config "$build_dir/CPackConfig.cmake" -G TGZ -B "$work/out" >cpack-tgz.log 2>&1) ||
    { cat "$work/cpack-tgz.log" >&2; exit 1; }

deb=$work/out/tervalin-demo_${version}_${arch}.deb
[ -f "$deb" ] || { fail "no $(basename "$deb"); cpack made: $(ls "$work/out")"; exit 1; }

# Control data.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tervalin-demo ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[[ "$(field Maintainer)" =~ ^[^\<]*[^\ \<][^\<]*\ \<[^@\>]+@[^\>]+\>$ ]] ||
    fail "the maintainer has no name and address: $(field Maintainer)"
description_lines=$(field Description | wc -l)
[ "$description_lines" -ge 3 ] || fail "no extended description:"$'\n'"$(field Description)"
depends=$(field Depends)
for needed in fonts-liberation libqt6gui6 libqt6widgets6 libjpeg62-turbo; do
    [[ ",$depends," =~ [,\ ]$needed[\ ,\(] ]] || fail "Depends lacks $needed: $depends"
done
[[ $depends != *qt6-qpa-plugins* ]] || fail "Depends names qt6-qpa-plugins: $depends"

# What Debian's package checker says (the tags the package overrides carry their reasons).
lintian --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1 ||
    fail "lintian:"$'\n'"$(grep -v 'running with root privileges' "$work/lintian.txt")"

# Contents: everything under /opt/tervalin-demo or /usr, nothing above.
dpkg-deb -x "$deb" "$work/root"
top=$(cd "$work/root" && find . -mindepth 1 -maxdepth 1 -printf '%f\n' | sort | tr '\n' ' ')
[ "$top" = "opt usr " ] || fail "the package's top folders are $top"
root=$work/root
for f in opt/tervalin-demo/tvdemo opt/tervalin-demo/dmo-check opt/tervalin-demo/tv_1.dmo \
    opt/tervalin-demo/tv_8.dmo usr/share/doc/tervalin-demo/copyright \
    usr/share/doc/tervalin-demo/changelog.gz usr/share/man/man1/tvdemo.1.gz \
    usr/share/man/man1/dmo-check.1.gz usr/lib/systemd/user/tvdemo-kiosk.service; do
    [ -f "$root/$f" ] || fail "$f is not in the package"
done
# The booth's user unit is one systemd reads without a complaint, and starts the program on the
# PATH in kiosk mode.
unit=$root/usr/lib/systemd/user/tvdemo-kiosk.service
grep -qx 'ExecStart=/usr/bin/tvdemo --kiosk' "$unit" || fail "the user unit does not start tvdemo --kiosk"
if command -v systemd-analyze >/dev/null; then
    # (The program is not installed here: that one complaint is expected.)
    mkdir -p "$work/runtime"
    out=$(XDG_RUNTIME_DIR=$work/runtime systemd-analyze --user verify --man=no "$unit" 2>&1 |
        grep -v -e 'Command /usr/bin/tvdemo is not executable' -e '^$' || true)
    [ -z "$out" ] || fail "systemd-analyze verify: $out"
fi
[ -d "$root/opt/tervalin-demo/tvpics" ] || fail "tvpics/ is not in the package"
for command in tvdemo dmo-check; do
    target=$(readlink "$root/usr/bin/$command" || true)
    [ -n "$target" ] && [ -x "$root$target" ] ||
        fail "usr/bin/$command does not lead to a program of the package ($target)"
done
head -1 "$root/usr/share/doc/tervalin-demo/copyright" |
    grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
    fail "the copyright file is not in the machine-readable format"
grep -q '^License: Expat$' "$root/usr/share/doc/tervalin-demo/copyright" ||
    fail "the copyright file names no MIT (Expat) licence"
newest_entry=$(zcat "$root/usr/share/doc/tervalin-demo/changelog.gz" | sed -n 1p)
[[ $newest_entry == "tervalin-demo ($version) "* ]] ||
    fail "the changelog's newest entry is not $version: $newest_entry"

# The menu entry.
desktop=$root/usr/share/applications/tervalin-demo.desktop
entry() { sed -n "s/^$1=//p" "$desktop"; }
exec_file=$(entry Exec | cut -d' ' -f1)
[ -x "$root$exec_file" ] || fail "the menu entry's Exec ($exec_file) is no program of the package"
icon=$(entry Icon)
[ -n "$(find "$root/usr/share/icons/hicolor" -path "*/apps/$icon.png" -o -path "*/apps/$icon.svg")" ] ||
    fail "the menu entry's icon ($icon) is not in the hicolor theme"
for png in "$root"/usr/share/icons/hicolor/*x*/apps/"$icon".png; do
    size=$(basename "$(dirname "$(dirname "$png")")")
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
        awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
    [ "${width}x${height}" = "$size" ] || fail "$size/apps/$icon.png is ${width}x${height}"
done
if command -v desktop-file-validate >/dev/null; then
    out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
    [ -z "$out" ] || fail "desktop-file-validate: $out"
else
    echo "desktop-file-validate is not installed: the menu entry is not validated"
fi

# The AppStream data, and its launchable is this menu entry.
metainfo=$(find "$root/usr/share/metainfo" -name '*.metainfo.xml')
out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
grep -q '<launchable type="desktop-id">tervalin-demo.desktop</launchable>' "$metainfo" ||
    fail "the AppStream data do not launch tervalin-demo.desktop"

# The window class: the program of the package, run on a virtual display, shows a window whose
# class is the menu entry's StartupWMClass, so that desktops match the two.
exec {xvfb_fd}< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset 2>/dev/null)
xvfb_pid=$!
read -r -t 20 display_number <&"$xvfb_fd" || { fail "Xvfb did not start"; exit 1; }
DISPLAY=:$display_number QT_QPA_PLATFORM=xcb "$root$exec_file" 2>"$work/tvdemo.log" &
program_pid=$!
window=$(DISPLAY=:$display_number timeout 30 xdotool search --sync --limit 1 --name 'TERVALIN' || true)
if [ -z "$window" ]; then
    fail "the program of the package shows no window:"$'\n'"$(cat "$work/tvdemo.log")"
else
    class=$(DISPLAY=:$display_number xprop -id "$window" WM_CLASS | sed -n 's/.*= ".*", "\(.*\)"$/\1/p')
    [ "$class" = "$(entry StartupWMClass)" ] ||
        fail "the window's class is \"$class\", the menu entry's StartupWMClass \"$(entry StartupWMClass)\""
fi

# The tarball: the program folder in one folder named with the version and the machine.
tarball=$(find "$work/out" -maxdepth 1 -name "tervalin-demo-$version-*.tar.gz")
machine=$(uname -m)
[[ $(basename "$tarball") = "tervalin-demo-$version-linux-$machine.tar.gz" ]] ||
    fail "the tarball is called $(basename "$tarball")"
tar -tzf "$tarball" >"$work/tarball.txt"
folders=$(cut -d/ -f1 "$work/tarball.txt" | sort -u)
[ "$folders" = "tervalin-demo-$version-linux-$machine" ] || fail "the tarball's top folders: $folders"
for f in tvdemo dmo-check tv_1.dmo tv_8.dmo tvpics/ LICENSE; do
    grep -qx "$folders/$f" "$work/tarball.txt" || fail "the tarball has no $f"
done

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "the packages are complete: $(basename "$deb"), $(basename "$tarball")"
