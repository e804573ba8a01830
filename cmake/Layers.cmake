# The libraries of src/, lowest first. A library may link only libraries listed before it, so
# the rooms of the program depend downwards and never in a circle. A new folder under src/
# must take its place here; the build stops when one is missing or links upwards.
set(QB_LAYERS
  qb_platform
  qb_core
  qb_ui
  qb_account
  qb_theme
  qb_model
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

# Fails the configure step when a library of src/ is not in QB_LAYERS or links one that is not
# below it.
function(qb_check_layers)
  file(GLOB children RELATIVE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/src/*")
  foreach(child IN LISTS children)
    if(EXISTS "${PROJECT_SOURCE_DIR}/src/${child}/CMakeLists.txt")
      list(FIND QB_LAYERS "qb_${child}" index)
      if(index EQUAL -1)
        message(FATAL_ERROR "src/${child} has no place in QB_LAYERS (cmake/Layers.cmake)")
      endif()
    endif()
  endforeach()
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
  endforeach()
endfunction()
