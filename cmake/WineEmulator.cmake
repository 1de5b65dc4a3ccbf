# Runs the Windows programs of a cross build on this host through Wine: CTest starts every test
# (and gtest_discover_tests lists the test cases) with CMAKE_CROSSCOMPILING_EMULATOR in front,
# here cmake/run-under-wine.sh.
#
# Wine keeps its Windows installation (the prefix) in the build folder, so a build never touches
# the user's ~/.wine. Creating a prefix takes many seconds; the wine_prefix target does it once
# at build time, before any program runs under Wine, so no test pays for it inside its time-out.
# Every test program depends on it, as gtest_discover_tests runs them right after linking.
find_program(TIRAL_WINE64 NAMES wine64 PATHS /usr/lib/wine /usr/lib64/wine
             DOC "Wine's loader for 64-bit Windows programs (Debian: package wine64)")
if(NOT TIRAL_WINE64)
  message(FATAL_ERROR "Wine's 64-bit loader not found; install wine64 or set TIRAL_WINE64")
endif()

set(TIRAL_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_CURRENT_LIST_DIR}/run-under-wine.sh ${TIRAL_WINE64} ${TIRAL_WINE_PREFIX})

add_custom_command(
  OUTPUT ${TIRAL_WINE_PREFIX}.ready
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR}
  COMMAND ${CMAKE_COMMAND} -E touch ${TIRAL_WINE_PREFIX}.ready
  COMMENT "Getting Wine ready for the Windows programs"
  VERBATIM)
add_custom_target(wine_prefix DEPENDS ${TIRAL_WINE_PREFIX}.ready)

# Programs with windows run on an X server of their own, each in a copy of a prefix made ready
# here (run-under-wine-display.sh).
set(TIRAL_WINE_DISPLAY_TEMPLATE ${CMAKE_BINARY_DIR}/wine-display-prefix)
set(TIRAL_WINE_DISPLAY_RUNNER ${CMAKE_CURRENT_LIST_DIR}/run-under-wine-display.sh ${TIRAL_WINE64}
                              ${TIRAL_WINE_DISPLAY_TEMPLATE})
add_custom_command(
  OUTPUT ${TIRAL_WINE_DISPLAY_TEMPLATE}.ready
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/make-wine-display-prefix.sh ${TIRAL_WINE64}
          ${TIRAL_WINE_DISPLAY_TEMPLATE}
  COMMAND ${CMAKE_COMMAND} -E touch ${TIRAL_WINE_DISPLAY_TEMPLATE}.ready
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/make-wine-display-prefix.sh
  COMMENT "Getting Wine ready for the programs with windows"
  VERBATIM)
add_custom_target(wine_display_prefix DEPENDS ${TIRAL_WINE_DISPLAY_TEMPLATE}.ready)
