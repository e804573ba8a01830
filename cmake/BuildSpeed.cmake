# Build time is a feature: CI builds the whole tree twice, plain and sanitized, on as few as two
# cores. What follows keeps every check and makes each one cheaper.

# Unity build by target: the .cpp files of one library or program compile as one unit, so the
# headers they share are parsed, and the templates they share compiled, once per target rather
# than once per file (a unit per folder still spent most of its time on what every unit parses).
# The grouping does not shift when files are added, so a clash between two files of a target
# (the same helper name in both anonymous namespaces, say) fails the build on every machine, at
# once, for whoever brings the second file: give the helper a name of its own. A file that
# cannot share its unit is left out with the source property SKIP_UNITY_BUILD_INCLUSION.
option(QB_UNITY_BUILD "Compile the .cpp files of each target as one unit" ON)
# Targets whose folders hold helpers of the same name keep one unit per folder.
set(QB_UNITY_BY_FOLDER qb_ui platform_tests theme_tests)
if(QB_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC takes every file of a unit but the generated one for a header, and warns that a class
  # there uses a type of an anonymous namespace, which is only a fault in a real header.
  add_compile_options(-Wno-subobject-linkage)
endif()

# A faster linker for the many test and tool programs, when one is installed.
include(CheckLinkerFlag)
set(QB_LINKER "mold" CACHE STRING "Linker for -fuse-ld= (mold, lld, gold or bfd); the default one when it is missing")
if(QB_LINKER)
  check_linker_flag(CXX "-fuse-ld=${QB_LINKER}" QB_LINKER_WORKS_${QB_LINKER})
  if(QB_LINKER_WORKS_${QB_LINKER})
    add_link_options("-fuse-ld=${QB_LINKER}")
  else()
    message(STATUS "Linker ${QB_LINKER} not found: using the compiler's default (scripts/setup installs it)")
  endif()
endif()

# The folder of a source file as a unity group name: "src/ui/render" -> "src_ui_render".
function(qb_unity_group_of path out)
  get_filename_component(folder "${path}" DIRECTORY)
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${folder}")
  string(MAKE_C_IDENTIFIER "${folder}" group)
  set(${out} "${group}" PARENT_SCOPE)
endfunction()

# Every target defined in `dir` and the folders below it.
function(qb_targets_below dir out)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(children DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    qb_targets_below("${child}" below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} "${targets}" PARENT_SCOPE)
endfunction()

# Groups the C++ sources of every target of the project by target (or folder). Called once,
# after every folder was added, so new folders and targets join without a line of their own.
function(qb_unity_build)
  if(NOT QB_UNITY_BUILD)
    return()
  endif()
  qb_targets_below("${PROJECT_SOURCE_DIR}" targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(target_dir ${target} SOURCE_DIR)
    set(grouped "")
    foreach(source IN LISTS sources)
      if(NOT source MATCHES "\\.cpp$" OR source MATCHES "^\\$<")
        continue()
      endif()
      get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${target_dir}")
      # Generated sources (the build configuration) compile on their own.
      string(FIND "${path}" "${PROJECT_SOURCE_DIR}/" in_source)
      string(FIND "${path}" "${PROJECT_BINARY_DIR}/" in_build)
      if(NOT in_source EQUAL 0 OR in_build EQUAL 0)
        continue()
      endif()
      if(target IN_LIST QB_UNITY_BY_FOLDER)
        qb_unity_group_of("${path}" group)
      else()
        set(group "${target}")
      endif()
      set_source_files_properties("${path}" TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "${group}")
      list(APPEND grouped "${path}")
    endforeach()
    if(grouped)
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    endif()
  endforeach()
endfunction()
