# The user's manual that the packages install: the pages of docs/ with their pictures, but not
# the benchmarks' page, which is for those who work on TIRAL (tests/docs/links_test.py keeps the
# pages of the manual linking only to each other).
function(tiral_manual_files result)
  file(GLOB files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md
       ${PROJECT_SOURCE_DIR}/docs/*.png)
  list(FILTER files EXCLUDE REGEX "/performance\\.md$")
  set(${result} ${files} PARENT_SCOPE)
endfunction()
