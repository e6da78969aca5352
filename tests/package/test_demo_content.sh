#!/usr/bin/env bash
# test_demo_content.sh SOURCE_DIR
# A demo folder is placed beside the program under the names the program documents, whatever
# their letter case in the folder it comes from: scripts tv_1.dmo … tv_8.dmo lower case, the
# pictures folder as tvpics/ with its contents as they are, every PDF as it is, nothing else. The
# build tree's copy and an install follow the same rule, and a name that would be placed twice
# stops the configuration (or the build, when it appears later) with a message naming both.
set -euo pipefail
source_dir=$1
fixture_project=$source_dir/tests/package/content_project
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The files below DIR, one relative path a line, sorted.
files_below() {
    (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
}

# says LOG TEXT: LOG says TEXT. CMake wraps long messages; compare with the line breaks taken out.
says() {
    tr -s ' \n' ' ' <"$1" | grep -qF "$2"
}

# configure CASE: configures the fixture project on the demo folder $work/CASE/demo.
configure() {
    cmake -S "$fixture_project" -B "$work/$1/build" -G Ninja -DTVDEMO_SOURCE_DIR="$source_dir" \
        -DDEMO_DIR="$work/$1/demo" >"$work/$1/configure.log" 2>&1
}

# A folder as it comes from a Windows CD: names in any letter case, with things the program does
# not read beside them.
demo=$work/mixed/demo
mkdir -p "$demo/TVPICS/Modul" "$demo/Extras"
for f in TV_1.DMO Tv_2.Dmo tv_3.dmo TVPICS/BILD01.JPG TVPICS/bild02.bmp TVPICS/Modul/Gm_04.Jpg \
    Prospekt.PDF info.pdf README.md notes.txt tv_9.dmo Extras/more.pdf; do
    echo "$f" >"$demo/$f"
done
chmod 0777 "$demo/TVPICS/BILD01.JPG" # as files on a FAT medium look
expected='Prospekt.PDF
info.pdf
tv_1.dmo
tv_2.dmo
tv_3.dmo
tvpics/BILD01.JPG
tvpics/Modul/Gm_04.Jpg
tvpics/bild02.bmp'

if ! configure mixed; then
    fail "a folder in mixed letter case does not configure:"
    cat "$work/mixed/configure.log" >&2
else
    says "$work/mixed/configure.log" 'tv_9.dmo is not placed' ||
        fail "no word that tv_9.dmo is not placed"
    cmake --build "$work/mixed/build" >"$work/mixed/build.log" 2>&1 || fail "the fixture does not build"
    cmake --install "$work/mixed/build" --prefix "$work/mixed/installed" >/dev/null ||
        fail "the fixture does not install"
    for where in build/placed installed; do
        actual=$(files_below "$work/mixed/$where")
        [ "$actual" = "$expected" ] ||
            fail "$where holds"$'\n'"$actual"$'\n'"instead of"$'\n'"$expected"
    done
    [ "$(cat "$work/mixed/installed/tv_1.dmo")" = TV_1.DMO ] ||
        fail "tv_1.dmo is not the content of TV_1.DMO"
    [ "$(stat -c %a "$work/mixed/installed/tvpics/BILD01.JPG")" = 644 ] ||
        fail "a picture keeps the permissions of its medium when installed"

    # A script added after the configuration is placed by the next build, lower case; one that
    # clashes with it stops that build.
    echo added >"$demo/TV_4.DMO"
    cmake --build "$work/mixed/build" >"$work/mixed/build.log" 2>&1 ||
        fail "the build after adding TV_4.DMO fails"
    [ -f "$work/mixed/build/placed/tv_4.dmo" ] || fail "TV_4.DMO added later is not placed"
    echo clash >"$demo/tv_4.dmo"
    if cmake --build "$work/mixed/build" >"$work/mixed/build.log" 2>&1; then
        fail "the build goes on with both TV_4.DMO and tv_4.dmo"
    fi
    says "$work/mixed/build.log" 'both TV_4.DMO and tv_4.dmo: both would be placed as tv_4.dmo' ||
        fail "the stopped build does not say why"
fi

# Names that would be placed twice: the configuration stops and names both.
#   case | files (directories end in /) | what the message says
clashes=(
    "scripts|tv_1.dmo TV_1.DMO tvpics/|both TV_1.DMO and tv_1.dmo: both would be placed as tv_1.dmo"
    "pictures folders|tv_1.dmo tvpics/ TVPICS/|two pictures folders, TVPICS/ and tvpics/: both would be placed as tvpics/"
)
for row in "${clashes[@]}"; do
    IFS='|' read -r name entries message <<<"$row"
    case_dir=clash-${name// /-}
    mkdir -p "$work/$case_dir/demo"
    for entry in $entries; do
        if [[ $entry == */ ]]; then
            mkdir -p "$work/$case_dir/demo/$entry"
        else
            echo "$entry" >"$work/$case_dir/demo/$entry"
        fi
    done
    if configure "$case_dir"; then
        fail "$name: the configuration goes on"
    fi
    says "$work/$case_dir/configure.log" "$message" ||
        fail "$name: the message does not say \"$message\":"$'\n'"$(cat "$work/$case_dir/configure.log")"
done

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "demo folders are placed as the program reads them"
