#!/usr/bin/env bash
# test_install_tree.sh BUILD_DIR
# A plain `cmake --install` lays out the program folder in its prefix and nothing else, as the
# Debian package installs it: the program and dmo-check with the sample demo beside them, their
# library search path only $ORIGIN/lib; dmo-check finds the demo complete there. The package's
# texts that the configuration makes from the branding (packaging/ in the build folder) are
# there: the description's variables for dpkg-gencontrol, the copyright file, the AppStream data
# and manual pages without a mistake groff would report.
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
outside=$(find "$folder" -mindepth 1 -maxdepth 1 ! -name 'tv_[1-8].dmo' ! -name tvpics \
    ! -name '*.pdf' ! -name tvdemo ! -name dmo-check -printf '%f\n')
[ -z "$outside" ] || fail "the program folder holds more than the program and its demo: $outside"
# Their search path is exactly $ORIGIN/lib (the portable folder's libraries; not there, the
# system's): no RUNPATH, no empty entry, which the loader would take for the working folder.
for program in tvdemo dmo-check; do
    paths=$(readelf -d "$folder/$program" | sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]$/\1 \2/p')
    [ "$paths" = 'RPATH $ORIGIN/lib' ] || fail "the installed $program's search path: $paths"
done
if ! "$folder/dmo-check" "$folder" >"$work/check.txt" 2>&1; then
    fail "dmo-check finds errors in the installed sample demo:"$'\n'"$(cat "$work/check.txt")"
fi

texts=$build_dir/packaging
for f in copyright tervalin-demo.substvars tvdemo.1 dmo-check.1; do
    [ -f "$texts/$f" ] || fail "packaging/$f is not made"
done
[ "$(find "$texts" -maxdepth 1 -name '*.metainfo.xml' | wc -l)" = 1 ] ||
    fail "not one AppStream file in packaging/"
for variable in Summary Description Homepage; do
    grep -q -E "^tvdemo:$variable\??=." "$texts/tervalin-demo.substvars" ||
        fail "the description's variables lack tvdemo:$variable"
done
# Manual pages without a mistake groff would report, read as UTF-8 as man reads them (-k: through
# preconv; without it groff takes the bytes of "Ã" for a Latin-1 letter and a control character).
for page in "$texts"/*.1; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 groff -k -man -Tutf8 -ww -z "$page" 2>&1 || true)
    [ -z "$warnings" ] || fail "${page##*/}: $warnings"
done

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "the install tree is complete"
