#!/usr/bin/env bash
# Makes the Windows zip from a built tree: one folder quelmar-VERSION with the
# stripped programs (quelmar.exe, quelmar-draw.exe, quelmar-speeds.exe), a
# README for Windows and the copyright as text with CR LF line ends, the
# manual pages for Windows as HTML and the pictures the documentation
# installs.
# Entries are sorted, dated SOURCE_DATE_EPOCH (UTC) and carry no extra fields.
# Usage: scripts/package_zip.sh VERSION BUILD_TREE WORK_DIR OUT_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
version=$1 tree=$2 work=$3 out=$4
: "${SOURCE_DATE_EPOCH:?}"
year=$(date -u -d "@$SOURCE_DATE_EPOCH" +%Y)
name=quelmar-$version

rm -rf "$work"
mkdir -p "$work/$name"
stage=$work/stage
dir=$work/$name
# Linked stripped: strip would give the PE header a time stamp.
DESTDIR=$PWD/$stage cmake --install "$tree" --prefix /quelmar >/dev/null
# Every program the tree installs.
cp "$stage"/quelmar/bin/*.exe "$dir/"

# The pictures of the documentation, installed or still only in doc/.
pictures=()
for picture in "$stage"/quelmar/share/doc/quelmar/*.svg doc/*.svg; do
    [[ -f $picture && ! -e $dir/${picture##*/} ]] || continue
    cp "$picture" "$dir/"
    pictures+=("${picture##*/}")
done

crlf() { sed 's/\r*$/\r/'; }
{
    echo "quelmar $version"
    echo "Copyright $year the quelmar developers <quelmar@example.org>"
    echo
    cat packaging/COPYRIGHT
} | crlf >"$dir/COPYRIGHT.txt"

# The manual page for Windows, as mandoc renders it, with the pictures shown
# after its last section, above the page's foot line.
figures=''
for picture in "${pictures[@]}"; do
    figures+="<figure><img src=\"$picture\" alt=\"$picture\"/><figcaption>$picture</figcaption></figure>"$'\n'
done
if [[ -n $figures ]]; then
    figures=$'<section class="Sh">\n<h1 class="Sh" id="PICTURES">PICTURES</h1>\n'"$figures"$'</section>\n'
fi
python3 scripts/windows_docs.py html quelmar | mandoc -Thtml | awk -v figures="$figures" '/^<table class="foot">/ { printf "%s", figures } { print }' |
    crlf >"$dir/quelmar.html"

# The manual pages of the programs beside it, for Windows, as mandoc renders
# them.
for program in quelmar-draw quelmar-speeds; do
    python3 scripts/windows_docs.py html "$program" | mandoc -Thtml | crlf >"$dir/$program.html"
done

# Last, as it lists every other file of the folder.
python3 scripts/windows_docs.py readme "$version" "$dir" | crlf >"$dir/README.txt"

find "$dir" -type d -exec chmod 0755 {} +
find "$dir" -type f -exec chmod 0644 {} +
chmod 0755 "$dir"/*.exe
find "$dir" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
zip=$PWD/$out/$name-windows-x86_64.zip
rm -f "$zip"
(cd "$work" && find "$name" -printf '%p\n' | LC_ALL=C sort | TZ=UTC zip -X -9 -q "$zip" -@)
