# Cross-compiles for 64-bit Windows with Debian's mingw-w64 compilers, and runs what it builds (tests,
# test discovery) under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ising_triple x86_64-w64-mingw32)
# The posix variant of the compilers; the programs start no threads, the test framework may.
set(CMAKE_C_COMPILER ${ising_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ising_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${ising_triple}-windres)

# Libraries, headers and CMake packages come from the mingw-w64 tree and from the prefixes given in
# CMAKE_FIND_ROOT_PATH (freeglut and GoogleTest built for Windows), never from the build machine's own.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${ising_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# wine's 64-bit loader itself: Debian's `wine` front end also asks for the 32-bit one on stderr. Each
# build folder has a wine prefix of its own, so the user's ~/.wine is never touched; wine's debugging
# channels stay quiet, it offers no Mono or Gecko download, and it opens no window on the user's display.
find_program(ISING_WINE NAMES wine64 wine PATHS /usr/lib/wine /usr/lib64/wine)
if(ISING_WINE)
  set(ISING_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
  set(CMAKE_CROSSCOMPILING_EMULATOR env -u DISPLAY WINEPREFIX=${ISING_WINE_PREFIX} WINEDEBUG=-all
    WINEDLLOVERRIDES=mscoree,mshtml= ${ISING_WINE})
endif()
