# ReadStat, the C library that reads and writes SPSS files, as the imported target
# TiralReadStat::readstat.
#
# On Linux it is Debian's libreadstat-dev, through pkg-config when a readstat.pc is there (Debian
# ships none) and otherwise by its header and library. A cross build for Windows takes the static
# library that scripts/lib/mingw-readstat.sh builds into TIRAL_READSTAT_PREFIX; MinGW has no
# iconv, so the library links our own (system/win32_iconv, the target win32_iconv).
# TIRAL_READSTAT_FOUND tells whether the target exists: a cross build without a prefix goes on
# without it, and so without what needs it.
set(TIRAL_READSTAT_PREFIX "" CACHE PATH
    "Folder of a ReadStat built for the target system (include/readstat.h, lib/libreadstat.a)")

set(TIRAL_READSTAT_FOUND FALSE)
if(TIRAL_READSTAT_PREFIX)
  # Taken from the prefix as it is, not searched for: a search's result would stay in the cache
  # when a new build of ReadStat comes with a new prefix.
  set(library ${TIRAL_READSTAT_PREFIX}/lib/libreadstat.a)
  if(NOT EXISTS ${TIRAL_READSTAT_PREFIX}/include/readstat.h OR NOT EXISTS ${library})
    message(FATAL_ERROR "No ReadStat in TIRAL_READSTAT_PREFIX=${TIRAL_READSTAT_PREFIX}")
  endif()
  add_library(TiralReadStat::readstat STATIC IMPORTED)
  set_target_properties(TiralReadStat::readstat PROPERTIES
    IMPORTED_LOCATION ${library}
    INTERFACE_INCLUDE_DIRECTORIES ${TIRAL_READSTAT_PREFIX}/include)
  if(WIN32)
    target_link_libraries(TiralReadStat::readstat INTERFACE win32_iconv)
  endif()
  set(TIRAL_READSTAT_FOUND TRUE)
elseif(NOT CMAKE_CROSSCOMPILING)
  find_package(PkgConfig QUIET)
  if(PKG_CONFIG_FOUND)
    pkg_check_modules(TIRAL_READSTAT_PC QUIET IMPORTED_TARGET readstat)
  endif()
  add_library(TiralReadStat::readstat INTERFACE IMPORTED)
  if(TIRAL_READSTAT_PC_FOUND)
    target_link_libraries(TiralReadStat::readstat INTERFACE PkgConfig::TIRAL_READSTAT_PC)
  else()
    find_path(TIRAL_READSTAT_INCLUDE_DIR readstat.h)
    find_library(TIRAL_READSTAT_LIBRARY readstat)
    if(NOT TIRAL_READSTAT_INCLUDE_DIR OR NOT TIRAL_READSTAT_LIBRARY)
      message(FATAL_ERROR "ReadStat not found; scripts/install-deps.sh installs libreadstat-dev")
    endif()
    target_include_directories(TiralReadStat::readstat SYSTEM INTERFACE
                               ${TIRAL_READSTAT_INCLUDE_DIR})
    target_link_libraries(TiralReadStat::readstat INTERFACE ${TIRAL_READSTAT_LIBRARY})
  endif()
  set(TIRAL_READSTAT_FOUND TRUE)
else()
  message(WARNING "No TIRAL_READSTAT_PREFIX: this cross build goes without ReadStat "
                  "(scripts/build-windows.sh builds one and passes it)")
endif()
