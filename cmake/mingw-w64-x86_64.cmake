# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix). The
# core and tiral-score alone:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DTIRAL_BUILD_APP=OFF
# With the window, scripts/build-windows.sh configures through the toolchain file of the Qt it
# builds for MinGW, which loads this one in turn. That Qt is built with this file too.
# The posix flavour has std::thread and std::mutex; the win32 flavour lacks them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TIRAL_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TIRAL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TIRAL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TIRAL_MINGW_TRIPLET}-windres)

# Libraries and headers come from the MinGW sysroot only, never from the host; host programs
# (the Wine loader, groff, Qt's moc and rcc) are found as usual.
set(CMAKE_FIND_ROOT_PATH /usr/${TIRAL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
