# The libraries of src/, lowest first. A library may link only libraries listed before it, so
# the rooms of the program depend downwards and never in a circle. A library's folder is its
# name after "qb_" with "_" for "/" (qb_theme_kit is src/theme/kit/). A new folder under src/
# with a CMakeLists.txt must take its place here; the build stops when one is missing or links
# upwards. Each file may include only headers of its own library and of the libraries it
# reaches by its links (cmake/LayerIncludes.cmake), checked here and by the layer_includes test.
#
# The style values (qb_theme) sit below the model and the ui layer above it: the model and
# the stores build and test without a view. The ui layer itself links only the platform.
set(QB_LAYERS
  qb_platform
  qb_core
  qb_theme
  qb_account
  qb_model
  qb_ui
  qb_theme_kit
  qb_exercises
  qb_video
  qb_streaks
  qb_review
  qb_lessons
  qb_practice
  qb_home
  qb_onboarding
  qb_routes
  qb_app)

include("${CMAKE_CURRENT_LIST_DIR}/LayerIncludes.cmake")

# Direct links of a target to other qb_ libraries, whichever way they were declared.
function(qb_direct_qb_links target out)
  get_target_property(type ${target} TYPE)
  set(links "")
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(private ${target} LINK_LIBRARIES)
    if(private)
      list(APPEND links ${private})
    endif()
  endif()
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  if(interface)
    list(APPEND links ${interface})
  endif()
  set(found "")
  foreach(link IN LISTS links)
    # Private links of static libraries appear as $<LINK_ONLY:target>.
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
    if(link MATCHES "^qb_" AND TARGET ${link})
      list(APPEND found ${link})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES found)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The libraries a target reaches through its links, itself left out.
function(qb_reached_qb_links target out)
  set(reached "")
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    qb_direct_qb_links(${current} links)
    foreach(link IN LISTS links)
      if(NOT link IN_LIST reached)
        list(APPEND reached ${link})
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} "${reached}" PARENT_SCOPE)
endfunction()

# Fails the configure step when a library of src/ is not in QB_LAYERS, links one that is not
# below it, or a file includes a header of a library its own does not reach. Writes what the
# include check needs to layers.cmake in the build folder, for the layer_includes test.
function(qb_check_layers)
  file(GLOB_RECURSE lists RELATIVE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/src/*/CMakeLists.txt")
  foreach(list IN LISTS lists)
    get_filename_component(folder "${list}" DIRECTORY)
    string(REPLACE "/" "_" name "qb_${folder}")
    list(FIND QB_LAYERS "${name}" index)
    if(index EQUAL -1)
      message(FATAL_ERROR "src/${folder} has no place in QB_LAYERS as ${name} (cmake/Layers.cmake)")
    endif()
  endforeach()
  set(facts "set(QB_LAYERS ${QB_LAYERS})\n")
  foreach(target IN LISTS QB_LAYERS)
    if(NOT TARGET ${target})
      continue()
    endif()
    list(FIND QB_LAYERS ${target} level)
    qb_direct_qb_links(${target} links)
    foreach(link IN LISTS links)
      list(FIND QB_LAYERS ${link} linkLevel)
      if(linkLevel EQUAL -1)
        continue() # helpers outside the rooms (none today)
      endif()
      if(NOT linkLevel LESS level)
        message(FATAL_ERROR "${target} links ${link}, which is not below it in QB_LAYERS (cmake/Layers.cmake)")
      endif()
    endforeach()
    qb_reached_qb_links(${target} reached)
    string(APPEND facts "set(QB_REACH_${target} ${reached})\n")
  endforeach()
  file(WRITE "${PROJECT_BINARY_DIR}/layers.cmake" "${facts}")
  qb_layer_include_faults("${PROJECT_SOURCE_DIR}/src" "${PROJECT_BINARY_DIR}/layers.cmake" faults)
  if(faults)
    list(JOIN faults "\n" text)
    message(FATAL_ERROR "Includes that run against the layers (cmake/Layers.cmake):\n${text}")
  endif()
endfunction()

# The test that runs the include check again on every test run, so that an include added
# after the last configure step is caught too.
function(qb_add_layer_include_test)
  add_test(NAME layer_includes COMMAND ${CMAKE_COMMAND}
    -DQB_SOURCE_DIR=${PROJECT_SOURCE_DIR}/src -DQB_LAYER_FACTS=${PROJECT_BINARY_DIR}/layers.cmake
    -P "${PROJECT_SOURCE_DIR}/cmake/LayerIncludes.cmake")
endfunction()
