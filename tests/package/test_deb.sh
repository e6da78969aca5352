#!/usr/bin/env bash
# test_deb.sh SOURCE_DIR BUILD_DIR
# The Debian package as `dpkg-buildpackage -us -uc -b` makes it from debian/, twice: of the
# source as it is (the sample demo), and of a maker's own demo and branding.
#
# The sample's package installs the program folder to /opt/tervalin-demo and the rest where
# Debian looks for it, with no folder above them, and comes with its -dbgsym package; its control
# data name the maintainer, describe the package as the branding does, carry the version of
# debian/changelog (the program's and the demo's) and depend on what the binaries need (not on
# Qt's extra platform plugins); lintian finds neither error nor warning in it; its copyright
# file is debian/copyright, the program and the sample demo both under MIT; its booth's user unit
# starts the program on the PATH and is not enabled for every user; its menu entry starts a
# file of the package, shows an icon of the hicolor theme and names the window class the
# program's window really has; its AppStream data and menu entry validate.
#
# The maker's package describes the maker's demo, is newer than the sample's, and its copyright
# file gives the demo's files to the maker, all rights reserved, while the program stays under
# MIT. A demo whose version debian/changelog does not name yet is not packaged, and neither is a
# demo whose files changed after its version's package was made: each says what to do.
#
# Both packages are built in one copy of the source below BUILD_DIR/debian-package/, kept from
# run to run, so that each run builds only what changed since (the first one builds it all).
set -euo pipefail
source_dir=$(cd "$1" && pwd)
build_dir=$(cd "$2" && pwd)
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

for tool in dpkg-buildpackage dh dpkg-deb appstreamcli lintian Xvfb xdotool xprop git; do
    command -v "$tool" >/dev/null || {
        echo "$tool is missing (scripts/run-tests.sh installs it)" >&2
        exit 1
    }
done

package_dir=$build_dir/debian-package
tree=$package_dir/tervalin-demo
mkdir -p "$tree"

# sync_source: makes the copy hold the source's files as they are now (tracked, and new ones
# not ignored). Only a file whose content differs is copied, and so gets a new time: a file put
# back as it was after the maker's case is newer than what was built from the maker's.
sync_source() {
    (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard) |
        while IFS= read -r -d '' file; do
            [ -f "$source_dir/$file" ] || continue
            if ! cmp -s "$source_dir/$file" "$tree/$file"; then
                mkdir -p "$(dirname "$tree/$file")"
                cp "$source_dir/$file" "$tree/$file"
            fi
        done
    # Files the source no longer has in the demo folder would be placed all the same.
    (cd "$tree" && find demo -type f) | while IFS= read -r file; do
        [ -e "$source_dir/$file" ] || rm -f "$tree/$file"
    done
}

# build_package LOG: dpkg-buildpackage in the copy, on what an earlier run built (dh_clean
# clears the packaging's own traces, but not the CMake build); the packages land in
# $package_dir. On every core (-Jauto: debhelper builds one file at a time unless told).
build_package() {
    rm -f "$package_dir"/*.deb "$package_dir"/*.ddeb "$package_dir"/*.changes "$package_dir"/*.buildinfo
    (cd "$tree" && dh_clean && dpkg-buildpackage -us -uc -b -nc -Jauto) >"$1" 2>&1
}

# field DEB NAME: a field of the package's control data.
field() { dpkg-deb -f "$1" "$2"; }

# demo_stanza COPYRIGHT: the stanza of the copyright file that names the demo's files.
demo_stanza() { awk -v RS= '/(^|\n)Files: demo\/\*/' "$1"; }

arch=$(dpkg --print-architecture)

# --- The sample demo, as the source holds it.
sync_source
if ! build_package "$work/build-sample.log"; then
    tail -40 "$work/build-sample.log" >&2
    echo "dpkg-buildpackage failed on the source as it is" >&2
    exit 1
fi
version=$(cd "$tree" && dpkg-parsechangelog -SVersion)
# The package's texts reach the control data and the .changes file without a word from dpkg.
if grep 'substitution variable' "$work/build-sample.log"; then
    fail "dpkg-gencontrol or dpkg-genchanges complains of the package's variables"
fi
grep -qx " tervalin-demo - $(sed -n 's/.*packageSummary = "\([^"]*\)".*/\1/p' "$source_dir/forms/branding.h")" \
    "$package_dir/tervalin-demo_${version}_${arch}.changes" ||
    fail "the .changes file does not describe the package by the branding's summary"
deb=$package_dir/tervalin-demo_${version}_${arch}.deb
[ -f "$deb" ] || { fail "no $(basename "$deb"); made: $(ls "$package_dir")"; exit 1; }
[ -f "$package_dir/tervalin-demo-dbgsym_${version}_${arch}.deb" ] ||
    [ -f "$package_dir/tervalin-demo-dbgsym_${version}_${arch}.ddeb" ] ||
    fail "no -dbgsym package beside $(basename "$deb")"

# Control data: the version is the program's and the demo's, as the branding gives it.
program_version=$(sed -n 's/^ *VERSION \([0-9.]*\)$/\1/p' "$source_dir/CMakeLists.txt" | head -1)
demo_version=$(sed -n 's/.*demoVersion = "\([^"]*\)".*/\1/p' "$source_dir/forms/branding.h")
[ "$version" = "$program_version+demo$demo_version" ] ||
    fail "debian/changelog's version $version is not $program_version+demo$demo_version"
[ "$(field "$deb" Package)" = tervalin-demo ] || fail "Package: $(field "$deb" Package)"
[ "$(field "$deb" Version)" = "$version" ] || fail "Version: $(field "$deb" Version)"
[[ "$(field "$deb" Maintainer)" =~ ^[^\<]*[^\ \<][^\<]*\ \<[^@\>]+@[^\>]+\>$ ]] ||
    fail "the maintainer has no name and address: $(field "$deb" Maintainer)"
summary=$(sed -n 's/.*packageSummary = "\([^"]*\)".*/\1/p' "$source_dir/forms/branding.h")
[ "$(field "$deb" Description | head -1)" = "$summary" ] ||
    fail "the description's summary is not the branding's: $(field "$deb" Description | head -1)"
[ "$(field "$deb" Description | wc -l)" -ge 8 ] ||
    fail "no extended description:"$'\n'"$(field "$deb" Description)"
field "$deb" Description | grep -q '^ TERVALIN is a family of water-chemistry' ||
    fail "the description does not start with the branding's paragraph about the demo"
[ "$(field "$deb" Homepage)" = "https://$(sed -n 's/.*web1 = "\([^"]*\)".*/\1/p' "$source_dir/forms/branding.h")" ] ||
    fail "Homepage: $(field "$deb" Homepage)"
depends=$(field "$deb" Depends)
for needed in fonts-liberation libqt6gui6 libqt6widgets6 libjpeg62-turbo libpng16-16 libxss1; do
    [[ ",$depends," =~ [,\ ]$needed[\ ,\(] ]] || fail "Depends lacks $needed: $depends"
done
[[ $depends != *qt6-qpa-plugins* ]] || fail "Depends names qt6-qpa-plugins: $depends"

# What Debian's package checker says (the tags the package overrides carry their reasons).
lintian --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1 ||
    fail "lintian:"$'\n'"$(grep -v 'running with root privileges' "$work/lintian.txt")"

# Contents: everything under /opt/tervalin-demo or /usr, nothing above.
root=$work/root
dpkg-deb -x "$deb" "$root"
top=$(cd "$root" && find . -mindepth 1 -maxdepth 1 -printf '%f\n' | sort | tr '\n' ' ')
[ "$top" = "opt usr " ] || fail "the package's top folders are $top"
for f in opt/tervalin-demo/tvdemo opt/tervalin-demo/dmo-check opt/tervalin-demo/tv_1.dmo \
    opt/tervalin-demo/tv_8.dmo usr/share/doc/tervalin-demo/copyright \
    usr/share/doc/tervalin-demo/changelog.gz usr/share/man/man1/tvdemo.1.gz \
    usr/share/man/man1/dmo-check.1.gz usr/lib/systemd/user/tvdemo-kiosk.service \
    usr/share/lintian/overrides/tervalin-demo; do
    [ -f "$root/$f" ] || fail "$f is not in the package"
done
[ -d "$root/opt/tervalin-demo/tvpics" ] || fail "tvpics/ is not in the package"
for command in tvdemo dmo-check; do
    target=$(readlink "$root/usr/bin/$command" || true)
    [[ $target == /* ]] || target=$(realpath -m "/usr/bin/$target")
    [ "$target" = "/opt/tervalin-demo/$command" ] ||
        fail "usr/bin/$command does not lead to /opt/tervalin-demo/$command ($target)"
done
outside=$(cd "$root/opt/tervalin-demo" && find . -mindepth 1 -maxdepth 1 ! -name 'tv_[1-8].dmo' \
    ! -name tvpics ! -name '*.pdf' ! -name tvdemo ! -name dmo-check -printf '%f ')
[ -z "$outside" ] || fail "the program folder holds more than the program and its demo: $outside"
for program in tvdemo dmo-check; do
    paths=$(readelf -d "$root/opt/tervalin-demo/$program" |
        sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]$/\1 \2/p')
    [ "$paths" = 'RPATH $ORIGIN/lib' ] || fail "$program's search path in the package: $paths"
done

# The booth's user unit is one systemd reads without a complaint, starts the program on the
# PATH in kiosk mode, and is left to each user to enable.
unit=$root/usr/lib/systemd/user/tvdemo-kiosk.service
grep -qx 'ExecStart=/usr/bin/tvdemo --kiosk' "$unit" || fail "the user unit does not start tvdemo --kiosk"
if command -v systemd-analyze >/dev/null; then
    # (The program is not installed here: that one complaint is expected.)
    mkdir -p "$work/runtime"
    out=$(XDG_RUNTIME_DIR=$work/runtime systemd-analyze --user verify --man=no "$unit" 2>&1 |
        grep -v -e 'Command /usr/bin/tvdemo is not executable' -e '^$' || true)
    [ -z "$out" ] || fail "systemd-analyze verify: $out"
fi
# (Unenabled, the unit's links are made anew on an upgrade only where a user enabled it: after
# deb-systemd-helper's check that the package was installed before.)
dpkg-deb -e "$deb" "$work/control"
if grep -qs -e '--user enable' "$work/control/postinst" &&
    ! grep -qs -e '--user debian-installed' "$work/control/postinst"; then
    fail "the package enables the booth's unit on installation:"$'\n'"$(cat "$work/control/postinst")"
fi

# The copyright file: debian/copyright, which describes this source; the program and the
# sample demo under MIT.
copyright=$root/usr/share/doc/tervalin-demo/copyright
head -1 "$copyright" |
    grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
    fail "the copyright file is not in the machine-readable format"
cmp -s "$copyright" "$source_dir/debian/copyright" ||
    fail "the package's copyright file is not debian/copyright:"$'\n'"$(diff "$source_dir/debian/copyright" "$copyright")"
awk -v RS= '/(^|\n)Files: \*\n/' "$copyright" | grep -qx 'License: Expat' ||
    fail "the program is not under the MIT (Expat) licence"
demo_stanza "$copyright" | grep -qx 'License: Expat' ||
    fail "the sample demo is not under the MIT (Expat) licence: $(demo_stanza "$copyright")"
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
grep -q "<release version=\"$version\"" "$metainfo" || fail "the AppStream data's release is not $version"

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
kill "$program_pid" 2>/dev/null
program_pid=

# --- A maker's demo: the sample's modules, the first with a caption of its own, and a branding
# of its own. All eight scripts: the build's check stops at a demo the menu would call incomplete.
maker="Muster & Söhne Wassertechnik GmbH"
maker_in_sed='Muster \& Söhne Wassertechnik GmbH'
maker_email=demo@muster-soehne.example
rm -rf "$tree/demo"
mkdir -p "$tree/demo/tvpics"
cp "$source_dir"/demo/tv_[2-8].dmo "$tree/demo/"
sed 's/Rohwasser/Brunnenwasser/' "$source_dir/demo/tv_1.dmo" >"$tree/demo/tv_1.dmo"
cp "$source_dir"/demo/tvpics/* "$tree/demo/tvpics/"
sed -i -e "s/\"Beispiel Aqua GmbH\"/\"$maker_in_sed\"/" \
    -e "s/\"info@example.com\"/\"$maker_email\"/" \
    -e 's/packageSummary = "[^"]*"/packageSummary = "Wasseraufbereitung von Muster \& Söhne in Bildern"/' \
    -e '/demoDescription =/,/;$/c\    inline constexpr const char* demoDescription = "Die Anlagen von Muster \& Söhne, vorgeführt an drei Beispielen aus der Trinkwasserversorgung.";' \
    -e 's/demoVersion = "[^"]*"/demoVersion = "20270110"/' "$tree/forms/branding.h"
maker_version=$program_version+demo20270110

# A new demo whose version debian/changelog does not name yet stops the build, saying what to do.
if build_package "$work/build-unnamed.log"; then
    fail "a demo whose version debian/changelog does not name was packaged"
elif ! tr -s ' \n' ' ' <"$work/build-unnamed.log" |
    grep -qF "Add an entry of $maker_version at the top of debian/changelog"; then
    fail "the build stopped without saying what to add to debian/changelog:"$'\n'"$(tail -20 "$work/build-unnamed.log")"
fi

# (The build names the fingerprint of the demo's files that the entry must carry.)
fingerprint=$(tr -s ' \n' ' ' <"$work/build-unnamed.log" |
    sed -n 's/.*"\* Demo files: \([0-9a-f]\{16\}\)".*/\1/p')
[ -n "$fingerprint" ] || fail "the build did not name the demo files' fingerprint for the entry"

sed -i "s/^Maintainer: .*/Maintainer: $maker_in_sed <$maker_email>/" "$tree/debian/control"
{
    printf 'tervalin-demo (%s) unstable; urgency=medium\n\n  * The demonstration of %s.\n' \
        "$maker_version" "$maker"
    printf '  * Demo files: %s\n\n' "$fingerprint"
    printf ' -- %s <%s>  Sun, 10 Jan 2027 09:00:00 +0100\n\n' "$maker" "$maker_email"
    cat "$source_dir/debian/changelog"
} >"$tree/debian/changelog"
if ! build_package "$work/build-maker.log"; then
    tail -40 "$work/build-maker.log" >&2
    fail "dpkg-buildpackage failed on the maker's demo"
else
    maker_deb=$package_dir/tervalin-demo_${maker_version}_${arch}.deb
    dpkg-deb -I "$maker_deb" >"$work/maker-info.txt"
    grep -qx " Version: $maker_version" "$work/maker-info.txt" ||
        fail "the maker's package is not of version $maker_version:"$'\n'"$(cat "$work/maker-info.txt")"
    dpkg --compare-versions "$maker_version" gt "$version" ||
        fail "the maker's package ($maker_version) is not newer than the sample's ($version)"
    grep -qx " Description: Wasseraufbereitung von Muster & Söhne in Bildern" "$work/maker-info.txt" ||
        fail "the maker's package has not the maker's summary:"$'\n'"$(cat "$work/maker-info.txt")"
    grep -q "^  Die Anlagen von Muster & Söhne, vorgeführt" "$work/maker-info.txt" ||
        fail "the maker's package does not describe the maker's demo:"$'\n'"$(cat "$work/maker-info.txt")"
    grep -q "sample" "$work/maker-info.txt" &&
        fail "the maker's package describes the sample:"$'\n'"$(cat "$work/maker-info.txt")"
    grep -qx " Maintainer: $maker <$maker_email>" "$work/maker-info.txt" ||
        fail "the maker's package is not maintained by the maker"

    dpkg-deb -x "$maker_deb" "$work/maker-root"
    maker_copyright=$work/maker-root/usr/share/doc/tervalin-demo/copyright
    stanza=$(demo_stanza "$maker_copyright")
    grep -qx 'License: all-rights-reserved' <<<"$stanza" ||
        fail "the maker's demo is not under all rights reserved:"$'\n'"$stanza"
    grep -qx "Copyright: $maker" <<<"$stanza" || fail "the maker's demo is not the maker's:"$'\n'"$stanza"
    grep -q "All rights reserved by $maker" "$maker_copyright" ||
        fail "the copyright file does not say that all rights are reserved by $maker"
    awk -v RS= '/(^|\n)Files: \*\n/' "$maker_copyright" | grep -qx 'License: Expat' ||
        fail "the program is no longer under the MIT (Expat) licence"
    grep -q Brunnenwasser "$work/maker-root/opt/tervalin-demo/tv_1.dmo" ||
        fail "the maker's package does not hold the maker's demo"
fi

# A caption changed after the package was made, the version left as it was: the build stops
# and asks for a new version, so that no package of a changed demo goes out under the old one.
sed -i 's/Brunnenwasser/Quellwasser/' "$tree/demo/tv_1.dmo"
if build_package "$work/build-changed.log"; then
    fail "a demo changed after its version's package was packaged under the same version"
elif ! tr -s ' \n' ' ' <"$work/build-changed.log" |
    grep -qF "The demo's files are not those of version $maker_version"; then
    fail "the build stopped without saying that the demo changed:"$'\n'"$(tail -20 "$work/build-changed.log")"
fi

# The copy holds the source again when the next run starts (sync_source puts the files back).
if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "the packages are complete: $(basename "$deb"), $(basename "$maker_deb")"
