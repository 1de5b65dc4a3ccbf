# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DTIRAL_BUILD_APP=OFF
# The posix flavour has std::thread and std::mutex; the win32 flavour lacks them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TIRAL_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TIRAL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TIRAL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TIRAL_MINGW_TRIPLET}-windres)

# Libraries and headers come from the MinGW sysroot only, never from the host; host programs
# (the Wine loader, groff) are found as usual.
set(CMAKE_FIND_ROOT_PATH /usr/${TIRAL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Each program runs alone: the GCC runtime, the C++ library and winpthread are linked in, so no
# DLL has to travel with the .exe.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
