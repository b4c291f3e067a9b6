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

# What is built runs under wine, as wine.cmake sets it up, without opening a window on the user's display.
include(${CMAKE_CURRENT_LIST_DIR}/wine.cmake)
if(ISING_WINE AND ISING_SETARCH)
  set(CMAKE_CROSSCOMPILING_EMULATOR env -u DISPLAY ${ISING_WINE_ENVIRONMENT} ${ISING_WINE_LAUNCHER} ${ISING_WINE})
endif()
