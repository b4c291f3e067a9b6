# How wine runs what is built for Windows, for the Windows build's tests and for the end-to-end tests
# of the programs: wine's 64-bit loader itself (Debian's `wine` front end also asks for the 32-bit one
# on stderr) and its server tool; a wine prefix of the build folder's own, so the user's ~/.wine is
# never touched; wine's debugging channels quiet and no Mono or Gecko download offered.
find_program(ISING_WINE NAMES wine64 wine PATHS /usr/lib/wine /usr/lib64/wine)
find_program(ISING_WINESERVER NAMES wineserver PATHS /usr/lib/wine /usr/lib64/wine)
set(ISING_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(ISING_WINE_ENVIRONMENT WINEPREFIX=${ISING_WINE_PREFIX} WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=)

# What wine, and whatever starts it, runs under: the address space laid out without randomization
# (setarch -R, which the server and every program wine starts inherit). Debian's wine has no
# preloader to keep the addresses Windows reserves free before anything else is mapped, so with
# randomization the loader's heap, placed anywhere in the gigabyte above the loader, lands about once
# in 3500 starts on the page of Windows' shared user data (0x7ffe0000): wine then ends at once with
# status 1 before the program's first line, its one error message muted by WINEDEBUG. Unrandomized,
# the heap starts right after the loader, far below. setarch comes with util-linux, which every
# Debian system has.
find_program(ISING_SETARCH setarch)
set(ISING_WINE_LAUNCHER ${ISING_SETARCH} -R)
