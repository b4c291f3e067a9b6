#!/usr/bin/env bash
# A program's .exe file as Windows reads it: 64-bit, built for the GUI subsystem (no console window
# opens beside it), importing only DLLs that every Windows has, so that the one file runs as it is;
# stripped; with the project's icon in the sizes Windows shows and version information that names
# the program, its temperature and the project's version.
# Usage: image_test.sh OBJDUMP WRESTOOL ICOTOOL EXE VERSION TABLE (the mingw-w64 objdump that reads
# it, icoutils' tools; the version project() sets and the programs' table, whose row for the .exe's
# program gives its temperature).
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=tests/support/shell_test.sh
source "$root/tests/support/shell_test.sh"
objdump=$1 wrestool=$2 icotool=$3 exe=$4 version=$5 table=$6
program=$(basename "$exe" .exe)
temperature=$(awk -F '\t' -v program="$program" 'NR > 1 && $1 == program { print $2 }' "$table")
check "the programs' table $table has a row for $program" test -n "$temperature"

# Windows' own: the kernel, windowing, drawing, OpenGL, timers, the C runtime and the system's services.
system_dlls="advapi32.dll gdi32.dll kernel32.dll msvcrt.dll opengl32.dll user32.dll winmm.dll"

headers_of() { "$objdump" -p "$1" >"$work/headers" 2>&1 || { cat "$work/headers"; return 1; }; }
check "objdump reads $exe" headers_of "$exe" || { finish; exit 1; }
field() { sed -n "s/^$1[[:space:]]*//p" "$work/headers" | head -n 1; }
check "64-bit (PE32+)" same "020b	(PE32+)" "$(field Magic)"
check "built for the GUI subsystem" same "00000002	(Windows GUI)" "$(field Subsystem)"

imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' "$work/headers" | tr '[:upper:]' '[:lower:]' | sort -u)
check "imports some DLLs" test -n "$imports"
is_system_dll() {
    case " $system_dlls " in
    *" $1 "*) ;;
    *) printf '%s is none of: %s\n' "$1" "$system_dlls" && return 1 ;;
    esac
}
for dll in $imports; do
    check "imports $dll, a DLL of Windows' own" is_system_dll "$dll"
done

# Stripped: no symbol table, and none of the debugging sections the compiler's runtime brings.
check "its symbols stripped" grep -qx '[[:space:]]*symbols stripped' "$work/headers"
no_debug_sections() {
    local sections
    sections=$("$objdump" -h "$exe" | awk '$2 ~ /^\.debug/ { print $2 }')
    [ -z "$sections" ] || { printf 'debugging sections: %s\n' "$sections"; return 1; }
}
check "no debugging sections" no_debug_sections

# The icon Explorer and the taskbar show: one group, in the sizes Windows asks for (16 to 256 pixels).
icon_sizes() {
    "$wrestool" -x --type=14 "$exe" -o "$work/icon.ico" && "$icotool" -l "$work/icon.ico" |
        sed -n 's/.*--width=\([0-9]*\) --height=\([0-9]*\).*/\1x\2/p' | sort -n | tr '\n' ' '
}
check "an icon of 16, 24, 32, 48, 64 and 256 pixels" same "16x16 24x24 32x32 48x48 64x64 256x256 " "$(icon_sizes)"

# The version information of Properties, Details: its strings, as NAME=VALUE (UTF-16 in the file).
"$wrestool" -x --raw --type=16 "$exe" | iconv -f UTF-16LE -t UTF-8 | tr -c '[:print:]' '\n' | grep -v '^$' |
    awk '/^(ProductName|FileDescription|FileVersion|ProductVersion|OriginalFilename|LegalCopyright|Comments)$/ { key = $0; next }
         key != "" { print key "=" $0; key = "" }' >"$work/version"
while IFS='|' read -r name line; do
    check "version information: $name" has_line "$work/version" "$line"
done <<CASES
the product|ProductName=ising
a description naming the temperature|FileDescription=Ising model at temperature T = $temperature
the file's version|FileVersion=$version
the product's version|ProductVersion=$version
the file's name|OriginalFilename=$program.exe
the copyright|LegalCopyright=Copyright (c) 2026 The ising contributors
the licence|Comments=Free software under the MIT licence (LICENSE.txt)
CASES
finish
