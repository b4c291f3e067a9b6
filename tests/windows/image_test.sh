#!/usr/bin/env bash
# A program's .exe file as Windows reads it: 64-bit, built for the GUI subsystem (no console window
# opens beside it), and importing only DLLs that every Windows has, so that the one file runs as it is.
# Usage: image_test.sh OBJDUMP EXE (the mingw-w64 objdump that reads it).
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=tests/shell_test.sh
source "$root/tests/shell_test.sh"
objdump=$1 exe=$2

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
finish
