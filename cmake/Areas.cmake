# Adds every direct child folder of `parent` that holds a CMakeLists.txt, so that a new
# feature folder joins the build by existing. Targets may link to targets of folders added
# later: CMake resolves target names when it generates the build.
function(qb_add_subdirectories parent)
  file(GLOB children RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}/${parent}" "${CMAKE_CURRENT_SOURCE_DIR}/${parent}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${parent}/${child}/CMakeLists.txt")
      add_subdirectory("${parent}/${child}")
    endif()
  endforeach()
endfunction()

# The .cpp files below the current folder, less those of a folder below it that has a
# CMakeLists.txt of its own: that folder is a target of its own.
function(qb_own_sources out)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  set(kept "")
  foreach(source IN LISTS sources)
    set(own TRUE)
    foreach(list IN LISTS lists)
      get_filename_component(folder "${list}" DIRECTORY)
      string(FIND "${source}" "${folder}/" at)
      if(at EQUAL 0)
        set(own FALSE)
      endif()
    endforeach()
    if(own)
      list(APPEND kept "${source}")
    endif()
  endforeach()
  set(${out} "${kept}" PARENT_SCOPE)
endfunction()

# qb_area_library(NAME <target> DEPS <targets...>)
# One static library from every .cpp file below the current folder (see qb_own_sources).
# Headers are included as "area/File.h" from src/.
function(qb_area_library)
  cmake_parse_arguments(ARG "" "NAME" "DEPS;PRIVATE_DEPS" ${ARGN})
  qb_own_sources(sources)
  if(NOT sources)
    # A folder that holds only headers so far.
    add_library(${ARG_NAME} INTERFACE)
    target_include_directories(${ARG_NAME} INTERFACE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_BINARY_DIR}/generated")
    target_link_libraries(${ARG_NAME} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${ARG_NAME} STATIC ${sources})
  target_include_directories(${ARG_NAME} PUBLIC "${PROJECT_SOURCE_DIR}/src" "${PROJECT_BINARY_DIR}/generated")
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# qb_area_tests(NAME <target> DEPS <targets...>)
# One GoogleTest program from every .cpp file below the current tests folder (see
# qb_own_sources), run by CTest.
function(qb_area_tests)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  qb_own_sources(sources)
  if(NOT sources)
    return()
  endif()
  add_executable(${ARG_NAME} ${sources})
  target_include_directories(${ARG_NAME} PRIVATE "${PROJECT_SOURCE_DIR}/tests" "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${ARG_NAME} PRIVATE
    QB_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}" QB_TEST_BINARY_DIR="${PROJECT_BINARY_DIR}")
  add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME} --gtest_brief=1)
  # Each test program keeps its saved state in a folder of its own, never the learner's.
  set_tests_properties(${ARG_NAME} PROPERTIES ENVIRONMENT
    "QUILLBROOK_RESOURCES=${PROJECT_SOURCE_DIR}/resources;QUILLBROOK_DATA_DIR=${PROJECT_BINARY_DIR}/test-data/${ARG_NAME}")
endfunction()
