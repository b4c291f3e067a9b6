# How wine runs what is built for Windows, for the Windows build's tests and for the end-to-end tests
# of the programs: wine's 64-bit loader itself (Debian's `wine` front end also asks for the 32-bit one
# on stderr) and its server tool; a wine prefix of the build folder's own, so the user's ~/.wine is
# never touched; wine's debugging channels quiet and no Mono or Gecko download offered.
find_program(ISING_WINE NAMES wine64 wine PATHS /usr/lib/wine /usr/lib64/wine)
find_program(ISING_WINESERVER NAMES wineserver PATHS /usr/lib/wine /usr/lib64/wine)
set(ISING_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(ISING_WINE_ENVIRONMENT WINEPREFIX=${ISING_WINE_PREFIX} WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=)

# Wine runs without address-space randomization (setarch -R, inherited by the server and every
# program wine starts): Debian's wine has no preloader, and a randomized heap can land on the page
# Windows reserves for its shared user data, ending wine before the program starts.
find_program(ISING_SETARCH setarch)
set(ISING_WINE_LAUNCHER ${ISING_SETARCH} -R)
