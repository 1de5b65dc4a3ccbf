# Every target of the project links tiral_warnings; the sanitizers ride along with it, so they
# reach the project's own code and nothing else. The program's build and the fuzz targets' both
# take it from here.
add_library(tiral_sanitizers INTERFACE)
if(TIRAL_SANITIZE)
  target_compile_options(tiral_sanitizers INTERFACE -fsanitize=address,undefined
                         -fno-omit-frame-pointer -fno-sanitize-recover=all -D_GLIBCXX_ASSERTIONS)
  target_link_options(tiral_sanitizers INTERFACE -fsanitize=address,undefined)
endif()
# So does the static runtime on Windows: each program runs alone, with the GCC runtime, the C++
# library and winpthread linked in, and no DLL has to travel with the .exe.
add_library(tiral_static_runtime INTERFACE)
if(WIN32)
  target_link_options(tiral_static_runtime INTERFACE -static -static-libgcc -static-libstdc++)
endif()
add_library(tiral_warnings INTERFACE)
target_compile_options(tiral_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(TIRAL_WERROR)
  target_compile_options(tiral_warnings INTERFACE -Werror)
endif()
target_link_libraries(tiral_warnings INTERFACE tiral_sanitizers tiral_static_runtime)
