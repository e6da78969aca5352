#!/usr/bin/env bash
# test_install_tree.sh BUILD_DIR
# A plain `cmake --install` lays out the program folder in its prefix and nothing else: the
# program and dmo-check with the sample demo beside them, and the licence; the folder works as
# it is (dmo-check finds the demo complete). The system component, which only the Debian
# package installs, holds the menu entry, icons, AppStream data, manual pages, copyright file,
# changelog and the commands' links, under paths from the root.
set -euo pipefail
build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

folder=$work/folder
cmake --install "$build_dir" --prefix "$folder" >/dev/null

for program in tvdemo dmo-check; do
    [ -x "$folder/$program" ] || fail "$program is not an executable in the program folder"
done
for n in 1 2 3 4 5 6 7 8; do
    [ -f "$folder/tv_$n.dmo" ] || fail "tv_$n.dmo is not in the program folder"
done
[ -n "$(find "$folder/tvpics" -type f 2>/dev/null)" ] || fail "tvpics/ is missing or empty"
[ -f "$folder/LICENSE" ] || fail "LICENSE is not in the program folder"
outside=$(find "$folder" -mindepth 1 -maxdepth 1 ! -name 'tv_[1-8].dmo' ! -name tvpics \
    ! -name '*.pdf' ! -name tvdemo ! -name dmo-check ! -name LICENSE -printf '%f\n')
[ -z "$outside" ] || fail "the program folder holds more than the program and its demo: $outside"
if ! "$folder/dmo-check" "$folder" >"$work/check.txt" 2>&1; then
    fail "dmo-check finds errors in the installed sample demo:"$'\n'"$(cat "$work/check.txt")"
fi

system=$work/system
cmake --install "$build_dir" --prefix "$system" --component system >/dev/null
expected_files=(
    usr/share/applications/tervalin-demo.desktop
    usr/share/icons/hicolor/scalable/apps/tervalin-demo.svg
    usr/share/man/man1/tvdemo.1.gz
    usr/share/man/man1/dmo-check.1.gz
    usr/share/doc/tervalin-demo/copyright
    usr/share/doc/tervalin-demo/changelog.gz
)
for size in 16 22 24 32 48 64 128 256; do
    expected_files+=("usr/share/icons/hicolor/${size}x${size}/apps/tervalin-demo.png")
done
for f in "${expected_files[@]}"; do
    [ -f "$system/$f" ] || fail "$f is not installed"
done
[ "$(find "$system/usr/share/metainfo" -name '*.metainfo.xml' | wc -l)" = 1 ] ||
    fail "not one AppStream file in usr/share/metainfo"
for command in tvdemo dmo-check; do
    [ "$(readlink "$system/usr/bin/$command")" = "/opt/tervalin-demo/$command" ] ||
        fail "usr/bin/$command is not a link to /opt/tervalin-demo/$command"
done
for gz in "$system"/usr/share/man/man1/*.gz "$system/usr/share/doc/tervalin-demo/changelog.gz"; do
    gzip -t "$gz" 2>/dev/null || fail "${gz#"$system"/} is not gzip data"
done
# Manual pages without a mistake groff would report.
for page in "$system"/usr/share/man/man1/*.gz; do
    warnings=$(zcat "$page" | LC_ALL=C.UTF-8 MANWIDTH=80 groff -man -Tutf8 -ww -z 2>&1 || true)
    [ -z "$warnings" ] || fail "${page##*/}: $warnings"
done

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "the install tree is complete"
