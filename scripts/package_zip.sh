#!/usr/bin/env bash
# Makes the Windows zip from a built tree: one folder quelmar-VERSION with the
# stripped quelmar.exe, the README and the copyright as text with CR LF line
# ends, the manual page as HTML and the pictures the documentation installs;
# beside them quelmar-draw.exe and its manual page as HTML.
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
cp "$stage/quelmar/bin/quelmar.exe" "$dir/"
cp "$stage/quelmar/bin/quelmar-draw.exe" "$dir/"

# The pictures of the documentation, installed or still only in doc/.
pictures=()
for picture in "$stage"/quelmar/share/doc/quelmar/*.svg doc/*.svg; do
    [[ -f $picture && ! -e $dir/${picture##*/} ]] || continue
    cp "$picture" "$dir/"
    pictures+=("${picture##*/}")
done

crlf() { sed 's/\r*$/\r/'; }
crlf <README.md >"$dir/README.txt"
{
    echo "quelmar $version"
    echo "Copyright $year the quelmar developers <quelmar@example.org>"
    echo
    cat packaging/COPYRIGHT
} | crlf >"$dir/COPYRIGHT.txt"

# The manual page as mandoc renders it, with the pictures shown after its
# last section, above the page's foot line.
figures=''
for picture in "${pictures[@]}"; do
    figures+="<figure><img src=\"$picture\" alt=\"$picture\"/><figcaption>$picture</figcaption></figure>"$'\n'
done
if [[ -n $figures ]]; then
    figures=$'<section class="Sh">\n<h1 class="Sh" id="PICTURES">PICTURES</h1>\n'"$figures"$'</section>\n'
fi
mandoc -Thtml doc/quelmar.1 | awk -v figures="$figures" '/^<table class="foot">/ { printf "%s", figures } { print }' |
    crlf >"$dir/quelmar.html"

# quelmar-draw's manual page as mandoc renders it.
mandoc -Thtml doc/quelmar-draw.1 | crlf >"$dir/quelmar-draw.html"

find "$dir" -type d -exec chmod 0755 {} +
find "$dir" -type f -exec chmod 0644 {} +
chmod 0755 "$dir/quelmar.exe" "$dir/quelmar-draw.exe"
find "$dir" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
zip=$PWD/$out/$name-windows-x86_64.zip
rm -f "$zip"
(cd "$work" && find "$name" -printf '%p\n' | LC_ALL=C sort | TZ=UTC zip -X -9 -q "$zip" -@)
