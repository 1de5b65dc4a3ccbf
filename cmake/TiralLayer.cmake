# Where the calls on the operating system differ, a unit keeps them in <unit>_posix.cpp and
# <unit>_win32.cpp; a build takes the half of its target system.
if(WIN32)
  set(TIRAL_SYSTEM win32)
else()
  set(TIRAL_SYSTEM posix)
endif()

# A layer is a library built from one top-level folder (model, files, app). Its headers are
# reached as "<layer>/<header>.h" through an include root of its own that holds a link to that
# folder and nothing else. A target sees the roots of the layers it links, so a header of a
# layer above it (model including app/...) is not found and the build fails.
function(tiral_layer_include_root target)
  cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME layer)
  set(root ${CMAKE_BINARY_DIR}/layers/${layer})
  if(NOT EXISTS ${root}/${layer})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${layer} RESULT linked SYMBOLIC)
    if(NOT linked EQUAL 0)
      # Without symbolic links (a Windows host without the privilege) the layers still build
      # from the source folder; only the check against wrong-way includes is lost.
      message(WARNING "No symbolic link for ${layer} (${linked}): layer includes are not checked")
      cmake_path(GET CMAKE_CURRENT_SOURCE_DIR PARENT_PATH root)
    endif()
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
