#!/usr/bin/env bash
# The package's autopkgtest debian/tests/x11-startup itself, run here with no testbed against
# stand-ins for the installed package: the build's own programs pass it, and each fault of a program
# that it is there to find makes it fail, saying which. Needs Xvfb and xwininfo, as the
# autopkgtest does; installs nothing.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=tests/support/shell_test.sh
source "$root/tests/support/shell_test.sh"
# The programs as the build made them, their paths between spaces, handed over by CMake.
read -ra paths <<<"${ISING_PROGRAM_PATHS:?the programs come from CMake (ISING_PROGRAM_PATHS)}"
real=${paths[0]}
name=${real##*/}

# installed FOLDER: the package as seen by the autopkgtest holds FOLDER's programs, which come
# first on the path; a stand-in dpkg lists them as /usr/bin/NAME, as `dpkg -L ising` would.
installed() {
    mkdir -p "$1/bin"
    cat >"$1/bin/dpkg" <<DPKG
#!/bin/sh
[ "\$*" = "-L ising" ] || { echo "the stand-in dpkg knows only -L ising, not: \$*" >&2; exit 2; }
for program in "$1/programs"/*; do [ -e "\$program" ] && echo "/usr/bin/\${program##*/}"; done
exit 0
DPKG
    chmod +x "$1/bin/dpkg"
    mkdir -p "$1/programs"
}
# stand_in FOLDER BODY: a program of the real one's name whose script is BODY, in which `real`
# runs the real program under the name the autopkgtest starts it by, which titles its window.
stand_in() {
    installed "$1"
    printf '#!/bin/bash\nreal() { exec -a %q %q "$@"; }\n%s\n' "$name" "$real" "$2" >"$1/programs/$name"
    chmod +x "$1/programs/$name"
}
run_autopkgtest() { # FOLDER: the autopkgtest with FOLDER's programs installed
    PATH="$1/bin:$1/programs:$PATH" sh "$root/debian/tests/x11-startup"
}
passes() { # FOLDER: the autopkgtest passes
    run_autopkgtest "$1" >"$1/log" 2>&1 || { cat "$1/log"; return 1; }
}
fails_saying() { # FOLDER TEXT: the autopkgtest fails, and what it printed holds TEXT
    if run_autopkgtest "$1" >"$1/log" 2>&1; then
        printf 'the autopkgtest passed, printing:\n'
        cat "$1/log"
        return 1
    fi
    grep -qF -- "$2" "$1/log" || { printf 'expected the words: %s\n  in what it printed:\n' "$2"; cat "$1/log"; return 1; }
}

installed "$work/real"
for path in "${paths[@]}"; do ln -s "$path" "$work/real/programs/${path##*/}"; done
check "the build's programs pass it" passes "$work/real"

# The stand-ins' scripts, in which `real` runs the real program.
opens_then_ends="real & until xwininfo -root -tree | grep -qF '\"$name\"'; do sleep 0.1; done; sleep 1; kill \$!; wait; exit 0"
ends_as_finished="real & trap 'kill \$!; wait; exit 0' TERM; wait"
no_display_succeeds="[ -n \"\${DISPLAY-}\" ] || exit 0; real"
no_display_other_message="[ -n \"\${DISPLAY-}\" ] || { echo 'no screen' >&2; exit 1; }; real"
case_number=0
# Each fault of a program, the words the autopkgtest's failure must hold, and the program's script.
while IFS='|' read -r case words body; do
    folder=$work/case-$((++case_number))
    if [ "$case" = "no program is installed" ]; then installed "$folder"; else stand_in "$folder" "$body"; fi
    check "$case: it fails" fails_saying "$folder" "$words"
done <<CASES
no program is installed|the package installs no program|
the program ends at once, before its window opens|$name ended before it opened a window|exit 0
the program ends by itself a second after its window opens|$name ended by itself after opening its window|$opens_then_ends
the program, asked to end, ends as if it had finished|$name ended with status 0 when asked to end|$ends_as_finished
with no display, status 0|$name with no display ended with status 0, not 1|$no_display_succeeds
with no display, status 1 but another message|$name with no display printed "no screen", not freeglut's message|$no_display_other_message
CASES

finish
