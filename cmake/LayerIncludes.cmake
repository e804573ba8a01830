# The include side of the layer check: every file of a library of src/ may include headers of
# its own library and of the libraries its links reach, never of one beside or above it. Every
# library's headers are found from src/, so the compiler alone would not notice: a header of the
# ui layer included by a style value, or an exercise view's header included by the core, would
# build until the day it needs a symbol the library does not link.
#
# Included by cmake/Layers.cmake at the configure step; run as a script by the layer_includes
# test with QB_SOURCE_DIR (src/) and QB_LAYER_FACTS (the build folder's layers.cmake).

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25) # the policies of the build, for IN_LIST
endif()

# The library of a path below src/: the one whose folder is the longest that holds it, or
# nothing for a path outside every library's folder.
function(qb_layer_of path out)
  set(found "")
  set(foundLength 0)
  foreach(target IN LISTS QB_LAYERS)
    string(REGEX REPLACE "^qb_" "" folder "${target}")
    string(REPLACE "_" "/" folder "${folder}")
    string(LENGTH "${folder}/" length)
    string(FIND "${path}" "${folder}/" at)
    if(at EQUAL 0 AND length GREATER foundLength)
      set(found ${target})
      set(foundLength ${length})
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Lists in `out` one line per include of a file of `sourceDir` that its library does not reach.
function(qb_layer_include_faults sourceDir factsFile out)
  include("${factsFile}")
  file(GLOB_RECURSE files RELATIVE "${sourceDir}" "${sourceDir}/*.h" "${sourceDir}/*.cpp")
  list(SORT files)
  set(faults "")
  foreach(file IN LISTS files)
    qb_layer_of("${file}" own)
    if(NOT own)
      continue()
    endif()
    file(STRINGS "${sourceDir}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" header "${line}")
      qb_layer_of("${header}" used)
      if(used AND NOT used STREQUAL own AND NOT used IN_LIST QB_REACH_${own})
        list(APPEND faults "src/${file} includes ${header}: ${own} does not link ${used}")
      endif()
    endforeach()
  endforeach()
  set(${out} "${faults}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  qb_layer_include_faults("${QB_SOURCE_DIR}" "${QB_LAYER_FACTS}" faults)
  if(faults)
    list(JOIN faults "\n" text)
    message(FATAL_ERROR "Includes that run against the layers (cmake/Layers.cmake):\n${text}")
  endif()
  message(STATUS "Every include of src/ stays within its library's links")
endif()
