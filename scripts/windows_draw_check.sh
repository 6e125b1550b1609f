#!/usr/bin/env bash
# quelmar-draw.exe under wine with the names users give it: characters of
# the ANSI code page and beyond it (é, €, Œ, Ω, CJK, emoji), under code
# pages 1252, 1251 and 932; a name whose best-fit stand-in names another
# file (Ωmega.txt beside Omega.txt); /? and -? for help; NUL and CON as the
# output.
# Every picture drawn is the example's, byte for byte, and no other file is
# left. The code pages come from the locales of the Unix side, made here
# with localedef (package locales) in a folder of their own.
# Usage: scripts/windows_draw_check.sh WINE DRAWER.exe CONSOLE_CHECK.exe
#        (WINEPREFIX set and a wineserver serving it; windows_check.sh does)
set -euo pipefail
cd "$(dirname "$0")/.."
wine=$1
drawer=$2
check_program=$3
LIMIT=${LIMIT:-120}
report=$PWD/tests/golden/typical_run.report
picture=$PWD/tests/golden/draw_example.svg
work=$(mktemp -d)
locales=$(mktemp -d)
trap 'rm -rf "$work" "$locales"' EXIT
failures=0

fail() {
    echo "windows_draw_check.sh: $*" >&2
    failures=$((failures + 1))
}

for locale in ru_RU ja_JP; do
    localedef -i "$locale" -f UTF-8 "$locales/$locale.UTF-8" 2>/dev/null ||
        [[ -d $locales/$locale.UTF-8 ]] || {
        echo "windows_draw_check.sh: localedef cannot make $locale.UTF-8" >&2
        exit 1
    }
done

# The code page a locale gives wine's programs.
code_page() {
    LOCPATH=$locales LC_ALL=$1 timeout "$LIMIT" "$wine" "$check_program" --code-page </dev/null |
        tr -d '\r'
}
for pair in C.UTF-8:1252 ru_RU.UTF-8:1251 ja_JP.UTF-8:932; do
    got=$(code_page "${pair%%:*}")
    if [[ $got != "${pair##*:}" ]]; then
        echo "windows_draw_check.sh: under ${pair%%:*} wine runs with code page $got, not ${pair##*:}" >&2
        exit 1
    fi
done

# draw LOCALE ARGUMENT...: runs the drawer in $folder; $status, $out, $err.
draw() {
    local locale=$1
    shift
    status=0
    (cd "$folder" && LOCPATH=$locales LC_ALL=$locale timeout "$LIMIT" "$wine" "$drawer" "$@" \
        </dev/null >"$work/out" 2>"$work/err") || status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}

new_folder() {
    folder=$(mktemp -d -p "$work")
}

listing() {
    (cd "$folder" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort | tr '\n' ' ')
}

# picture_of REPORT: the example's picture as drawn from a report named
# REPORT, which its title carries (the stored one's report is r.txt).
picture_of() {
    python3 -c 'import sys; sys.stdout.write(open(sys.argv[1], encoding="utf-8").read().replace("r.txt", sys.argv[2]))' "$picture" "$1"
}

# drawn LOCALE REPORT [OUTPUT]: REPORT drawn to OUTPUT (by default the
# report's name with .svg), named so in "wrote", and nothing else made.
drawn() {
    local locale=$1 name=$2 output=${3:-${2%.txt}.svg}
    new_folder
    cp "$report" "$folder/$name"
    if (($# == 3)); then draw "$locale" "$name" "$output"; else draw "$locale" "$name"; fi
    local expected
    expected=$(printf '%s\n' "$name" "$output" | LC_ALL=C sort | tr '\n' ' ')
    if ((status != 0)) || [[ $out != "wrote $output" || -n $err ]]; then
        fail "$locale: $name -> $output: status $status, said '$out' '$err'"
    elif ! cmp -s "$folder/$output" <(picture_of "$name"); then
        fail "$locale: $name -> $output: the picture is not the example's under its name"
    elif [[ $(listing) != "$expected" ]]; then
        fail "$locale: $name -> $output: the folder holds $(listing)"
    fi
}

for name in café €uro Œuvre Ωmega 日本語 😀 café_日本_😀 'two words'; do
    drawn C.UTF-8 "$name.txt"
done
drawn C.UTF-8 r.txt "€_Œ_Ω_日本_😀.svg"
# A 255-character name: the temporary file's is its own.
drawn C.UTF-8 r.txt "$(printf 'n%.0s' {1..251}).svg"
for name in Отчёт café_😀 Ωmega; do
    drawn ru_RU.UTF-8 "$name.txt"
done
drawn ru_RU.UTF-8 r.txt "Рисунок_€.svg"
for name in 報告書 café_😀 Ωmega; do
    drawn ja_JP.UTF-8 "$name.txt"
done
drawn ja_JP.UTF-8 r.txt "図_Œ.svg"

# An existing picture is replaced, by its Unicode name.
new_folder
cp "$report" "$folder/r.txt"
echo "the old picture" >"$folder/Ωld_€.svg"
draw C.UTF-8 r.txt Ωld_€.svg
if ((status != 0)) || [[ $out != "wrote Ωld_€.svg" || -n $err ]] ||
    ! cmp -s "$folder/Ωld_€.svg" "$picture" || [[ $(listing) != "r.txt Ωld_€.svg " ]]; then
    fail "replacing Ωld_€.svg: status $status, said '$out' '$err', the folder holds $(listing)"
fi

# Best fit would take Ωmega.txt for Omega.txt and draw that.
for locale in C.UTF-8 ru_RU.UTF-8 ja_JP.UTF-8; do
    new_folder
    cp "$report" "$folder/Omega.txt"
    draw "$locale" Ωmega.txt
    if ((status != 1)) || [[ -n $out || $err != "quelmar-draw: Ωmega.txt: cannot read it: "* ]]; then
        fail "$locale: Ωmega.txt beside Omega.txt: status $status, said '$out' '$err'"
    elif [[ $(listing) != "Omega.txt " ]]; then
        fail "$locale: Ωmega.txt beside Omega.txt: the folder holds $(listing)"
    fi
done

# Windows programs take -? as they take /?.
for help in '/?' '-?'; do
    new_folder
    draw C.UTF-8 "$help"
    if ((status != 0)) || [[ $out != "Usage: quelmar-draw "* || $out != *"See quelmar-draw.html." ]]; then
        fail "$help: status $status, said '${out:0:60}' '$err'"
    fi
done

# Windows drops the blanks and dots that end a name: the picture is named,
# and said, as the file made.
for output in 'ends.svg ' 'ends.svg.' 'ends.svg. .'; do
    new_folder
    cp "$report" "$folder/r.txt"
    draw C.UTF-8 r.txt "$output"
    if ((status != 0)) || [[ $out != "wrote ends.svg" || -n $err ]] ||
        [[ $(listing) != "ends.svg r.txt " ]]; then
        fail "'$output': status $status, said '$out' '$err', the folder holds $(listing)"
    fi
done

new_folder
cp "$report" "$folder/r.txt"
draw C.UTF-8 r.txt NUL
if ((status != 0)) || [[ $out != "wrote NUL" || -n $err || $(listing) != "r.txt " ]]; then
    fail "NUL: status $status, said '$out' '$err', the folder holds $(listing)"
fi

# CON is the console: wine makes one on a terminal, which script(1) gives.
new_folder
cp "$report" "$folder/r.txt"
status=0
(cd "$folder" && timeout "$LIMIT" script -qec "'$wine' '$drawer' r.txt CON" /dev/null \
    </dev/null >"$work/out" 2>&1) || status=$?
if ((status != 0)) || ! grep -q '</svg>' "$work/out" || ! grep -q 'wrote CON' "$work/out" ||
    [[ $(listing) != "r.txt " ]]; then
    fail "CON: status $status, the folder holds $(listing)"
fi

if ((failures > 0)); then
    echo "windows_draw_check.sh: $failures cases failed" >&2
    exit 1
fi
echo "quelmar-draw.exe drew every name under code pages 1252, 1251 and 932; /?, -?, NUL and CON work"
