#!/usr/bin/env bash
# test_build_check.sh SOURCE_DIR DMO_CHECK
# The build checks the demo folder it places with dmo-check (cmake/demo_content.cmake): errors
# stop it, with the findings and where to correct them; a corrected folder builds; a folder placed
# after another leaves nothing of the one before to be checked; TVDEMO_CHECK_DEMO=OFF builds
# without the check, and AUTO leaves the sample out. Run on a small project that places and
# checks as the program's build does.
set -euo pipefail
source_dir=$1
dmo_check=$2
fixture_project=$source_dir/tests/checker/check_project
picture=$source_dir/demo/tvpics/des_01.jpg
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# says LOG TEXT: LOG says TEXT. CMake wraps long messages; compare with the line breaks taken out.
says() {
    tr -s ' \n' ' ' <"$1" | grep -qF "$2"
}

# write_demo DIR SCRIPTS: a demo folder of the scripts tv_1.dmo … tv_SCRIPTS.dmo, each one slide
# showing bild.jpg.
write_demo() {
    mkdir -p "$1/tvpics"
    cp "$picture" "$1/tvpics/bild.jpg"
    for n in $(seq 1 "$2"); do
        printf 'bild.jpg\r\n0,0\r\n12,falsch,0,0\r\n0,0\r\n"Modul %s"\r\n' "$n" >"$1/tv_$n.dmo"
    done
}

# build CASE DEMO SAMPLE [CMAKE_ARGUMENTS…]: configures the project in $work/CASE on the demo
# folder DEMO, SAMPLE standing for the sample, and builds it; the output goes to $work/CASE.log.
build() {
    local name=$1 demo=$2 sample=$3
    shift 3
    cmake -S "$fixture_project" -B "$work/$name" -G Ninja -DTVDEMO_SOURCE_DIR="$source_dir" \
        -DDMO_CHECK="$dmo_check" -DDEMO_DIR="$demo" -DSAMPLE_DIR="$sample" -DTESTS=ON "$@" \
        >"$work/$name.log" 2>&1 &&
        cmake --build "$work/$name" >>"$work/$name.log" 2>&1
}

broken=$work/broken
write_demo "$broken" 8
printf 'fehlt.jpg\r\n0,0\r\n12,falsch,0,0\r\n0,0\r\n"Modul 2"\r\n' >"$broken/tv_2.dmo"

# Errors stop the build, with the findings, and say where to correct them.
if build own "$broken" "$work/sample"; then
    fail "the build goes on with a picture missing"
fi
says "$work/own.log" "tv_2.dmo:1: error [missing-picture]: picture \"fehlt.jpg\" does not exist in tvpics/" ||
    fail "the findings are not in the build's output:"$'\n'"$(cat "$work/own.log")"
says "$work/own.log" "errors in the demo placed from $broken (above): correct them there" ||
    fail "the build does not say where to correct them:"$'\n'"$(cat "$work/own.log")"

# Corrected, it builds; warnings (a module announced as "ca. 0 Minuten") let it go on.
printf 'bild.jpg\r\n0,0\r\n12,falsch,0,0\r\n0,0\r\n"Modul 2"\r\n' >"$broken/tv_2.dmo"
if ! cmake --build "$work/own" >"$work/own.log" 2>&1; then
    fail "the corrected folder does not build:"$'\n'"$(cat "$work/own.log")"
fi
says "$work/own.log" "warning [short-estimate]" || fail "the warnings are not shown"
cmake --build "$work/own" >"$work/own.log" 2>&1 || fail "the build again fails"
if says "$work/own.log" "Checking the demo"; then
    fail "the demo is checked again though nothing changed"
fi

# Another folder placed in the same build tree: the scripts of the one before are gone, so the
# check sees the folder as an install lays it out.
three=$work/three
write_demo "$three" 3
if build own "$three" "$work/sample"; then
    fail "a folder of three scripts builds after one of eight"
fi
[ ! -e "$work/own/placed/tv_4.dmo" ] || fail "tv_4.dmo of the folder before is still placed"
says "$work/own.log" "tv_4.dmo: error [missing-script]" ||
    fail "the missing scripts are not found:"$'\n'"$(cat "$work/own.log")"

# Unchecked: OFF for any folder, AUTO for the sample in a build with tests; ON checks the sample
# too, and so does AUTO in a build without tests (where an author may have put their own demo in
# the sample's place).
#   case | folder | sample | setting | tests | builds
settings=(
    "off|$three|$work/sample|OFF|ON|yes"
    "sample|$three|$three|AUTO|ON|yes"
    "sample checked|$three|$three|ON|ON|no"
    "sample without tests|$three|$three|AUTO|OFF|no"
)
for row in "${settings[@]}"; do
    IFS='|' read -r name demo sample setting tests builds <<<"$row"
    if build "${name// /-}" "$demo" "$sample" -DTVDEMO_CHECK_DEMO="$setting" -DTESTS="$tests"; then
        [ "$builds" = yes ] || fail "$name: the build goes on with the errors"
    else
        [ "$builds" = no ] || fail "$name: the build fails:"$'\n'"$(cat "$work/${name// /-}.log")"
    fi
done

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "the build checks the demo folder it places"
