# Fails when a file of one layer includes a header of a layer it may not use.
cmake_minimum_required(VERSION 3.25)
# Run as: cmake -DLAYER=<folder> -DALLOWED=<entry,entry…> -DSOURCE_DIR=<root> -DSTAMP=<file>
#         -P check_includes.cmake
# An entry is a folder, whose every header may be included, or one header ("shell/x.h").
string(REPLACE "," ";" ALLOWED "${ALLOWED}")
file(GLOB files "${SOURCE_DIR}/${LAYER}/*.h" "${SOURCE_DIR}/${LAYER}/*.cpp")
list(FILTER files EXCLUDE REGEX "_test\\.cpp$")
set(violations "")
foreach(path IN LISTS files)
  file(STRINGS "${path}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^\"/]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"/]+)/.*" "\\1" included "${line}")
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" header "${line}")
    if(NOT included IN_LIST ALLOWED AND NOT header IN_LIST ALLOWED)
      file(RELATIVE_PATH shown "${SOURCE_DIR}" "${path}")
      string(APPEND violations "\n  ${shown}: ${line}")
    endif()
  endforeach()
endforeach()
if(violations)
  string(REPLACE ";" ", " allowed "${ALLOWED}")
  message(FATAL_ERROR "${LAYER}/ may include only ${allowed}:${violations}")
endif()
# Only the Ninja generator makes the stamp's folder for a custom command's output.
get_filename_component(stamp_folder "${STAMP}" DIRECTORY)
file(MAKE_DIRECTORY "${stamp_folder}")
file(TOUCH "${STAMP}")
