# The build configuration: the release repository and branch the update checker watches, the
# version name, the commit being built, the resource folder and the legal pages' web site.
# Written at build time into a generated, read-only source file of the target given.
set(QB_UPDATE_REPO "quillbrook/quillbrook" CACHE STRING "Release repository (owner/name)")
set(QB_UPDATE_BRANCH "builds" CACHE STRING "Release branch the update checker watches")
set(QB_VERSION_NAME "1.6" CACHE STRING "User-visible version name")
set(QB_LEGAL_ORIGIN "https://quillbrook.app" CACHE STRING "Scheme and host of the legal pages")

# qb_build_config(TARGET <library>)
function(qb_build_config)
  cmake_parse_arguments(ARG "" "TARGET" "" ${ARGN})
  set(output "${PROJECT_BINARY_DIR}/generated/core/BuildConfig.cpp")
  add_custom_target(qb_build_config
    COMMAND "${CMAKE_COMMAND}"
      "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}"
      "-DOUTPUT=${output}"
      "-DTEMPLATE=${PROJECT_SOURCE_DIR}/cmake/BuildConfig.cpp.in"
      "-DUPDATE_REPO=${QB_UPDATE_REPO}"
      "-DUPDATE_BRANCH=${QB_UPDATE_BRANCH}"
      "-DVERSION_NAME=${QB_VERSION_NAME}"
      "-DRESOURCE_DIR=${QB_RESOURCE_DIR}"
      "-DLEGAL_ORIGIN=${QB_LEGAL_ORIGIN}"
      -P "${PROJECT_SOURCE_DIR}/cmake/WriteBuildConfig.cmake"
    BYPRODUCTS "${output}"
    COMMENT "Writing the build configuration"
    VERBATIM)
  target_sources(${ARG_TARGET} PRIVATE "${output}")
  add_dependencies(${ARG_TARGET} qb_build_config)
endfunction()
