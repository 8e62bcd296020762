#!/usr/bin/env bash
# Installs the build into a scratch root and builds the Debian package, then checks that both
# put every file in place, that the desktop entries and AppStream metainfo validate, that the
# man pages render without warnings and the batch tool runs, that the package depends on the
# Qt libraries the programs link, that its changelog and metainfo name its version, that the
# track file types the desktop entries name are declared by extension and by tag, and that
# lintian finds no error and no warning in it.
set -euo pipefail
build=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

files=(
    usr/bin/tarvel_cell
    usr/bin/tarvel_block
    usr/bin/tarvel-qv
    usr/share/applications/org.tarvel.Cell.desktop
    usr/share/applications/org.tarvel.Block.desktop
    usr/share/metainfo/org.tarvel.Cell.metainfo.xml
    usr/share/metainfo/org.tarvel.Block.metainfo.xml
    usr/share/mime/packages/tarvel.xml
    usr/share/icons/hicolor/scalable/apps/tarvel.svg
    usr/share/man/man1/tarvel-qv.1.gz
    usr/share/man/man1/tarvel_cell.1.gz
    usr/share/man/man1/tarvel_block.1.gz
    usr/share/doc/tarvel/copyright
    usr/share/doc/tarvel/changelog.gz
)
for size in 16 24 32 48 64 128 256; do
    files+=("usr/share/icons/hicolor/${size}x${size}/apps/tarvel.png")
done

expect_files() {
    local root=$1 missing=0
    for file in "${files[@]}"; do
        [ -f "$root/$file" ] || { echo "missing in $2: /$file"; missing=1; }
    done
    for program in tarvel_cell tarvel_block tarvel-qv; do
        [ -x "$root/usr/bin/$program" ] || { echo "not executable in $2: $program"; missing=1; }
    done
    for page in "$root"/usr/share/man/man1/*.1.gz; do
        warnings=$(zcat "$page" | groff -man -ww -z 2>&1)
        [ -z "$warnings" ] || { echo "$page in $2: $warnings"; missing=1; }
    done
    version=$("$root/usr/bin/tarvel-qv" --version)
    [ "$version" = "tarvel-qv $(version_of "$build")" ] ||
        { echo "tarvel-qv in $2 says: $version"; missing=1; }
    return $missing
}

version_of() {
    sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt"
}

DESTDIR="$scratch/installed" cmake --install "$build" --prefix /usr >/dev/null
expect_files "$scratch/installed" "the installed tree"

for entry in "$scratch"/installed/usr/share/applications/*.desktop; do
    desktop-file-validate "$entry"
    # Launchers and file managers hand the chosen files to the program.
    grep -q '^Exec=tarvel_[a-z]* %F$' "$entry" || { echo "$entry: Exec takes no files"; exit 1; }
done
# The MIME database built from the installed types alone knows each file by its extension and by
# the tag that begins it, and declares every type the desktop entries name.
mkdir -p "$scratch/mime/packages"
cp "$scratch/installed/usr/share/mime/packages/tarvel.xml" "$scratch/mime/packages/"
update-mime-database "$scratch/mime"
for expected in 'application/x-kart-track-header:\*.trk' 'application/x-kart-track-model:\*.3do'; do
    grep -q ":$expected\$" "$scratch/mime/globs2" || { echo "no glob $expected"; exit 1; }
done
for type_and_tag in 'application/x-kart-track-header KART' 'application/x-kart-track-model 4OD3'; do
    read -r type tag <<<"$type_and_tag"
    grep -aq "$type" "$scratch/mime/magic" && grep -aq "$tag" "$scratch/mime/magic" ||
        { echo "no magic $tag for $type"; exit 1; }
done
for entry in "$scratch"/installed/usr/share/applications/*.desktop; do
    for type in $(sed -n 's/^MimeType=//p' "$entry" | tr ';' ' '); do
        grep -qx "$type" "$scratch/mime/types" || { echo "$entry: $type is not declared"; exit 1; }
    done
done
for metainfo in "$scratch"/installed/usr/share/metainfo/*.xml; do
    appstreamcli validate --no-net "$metainfo" >/dev/null || appstreamcli validate --no-net "$metainfo"
done

(cd "$scratch" && cpack --config "$build/CPackConfig.cmake" -B "$scratch/package" >/dev/null)
package=$(ls "$scratch"/package/*.deb)
dpkg-deb -x "$package" "$scratch/unpacked"
expect_files "$scratch/unpacked" "the package"
depends=$(dpkg-deb -f "$package" Depends)
case "$depends" in
    *libqt6widgets6*) ;;
    *) echo "the package does not depend on libqt6widgets6: $depends"; exit 1 ;;
esac
version=$(dpkg-deb -f "$package" Version)
changelog=$(zcat "$scratch/unpacked/usr/share/doc/tarvel/changelog.gz" | head -n 1)
[ "$changelog" = "tarvel ($version) unstable; urgency=medium" ] ||
    { echo "the changelog does not start with version $version: $changelog"; exit 1; }
for metainfo in "$scratch"/unpacked/usr/share/metainfo/*.xml; do
    grep -q "<release version=\"$version\"" "$metainfo" ||
        { echo "no release $version in $metainfo"; exit 1; }
done
lintian --fail-on error,warning --display-level '>=warning' "$package"
echo "installed and packaged: ${#files[@]} files; version $version; depends: $depends"
