# Writes the generated build configuration. Run by the build (cmake -P) on every build, so the
# commit is the one being built; the file is rewritten only when a value changed.
#   -DSOURCE_DIR= -DOUTPUT= -DTEMPLATE= -DUPDATE_REPO= -DUPDATE_BRANCH= -DVERSION_NAME=
#   -DRESOURCE_DIR= -DLEGAL_ORIGIN=

# A text as the inside of a C++ string literal.
function(qb_cxx_escape out text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "\n" "\\n" text "${text}")
  string(REPLACE "\r" "\\r" text "${text}")
  string(REPLACE "\t" "\\t" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A text as a JSON string, quotes included.
function(qb_json_string out text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "\n" "\\n" text "${text}")
  string(REPLACE "\r" "\\r" text "${text}")
  string(REPLACE "\t" "\\t" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

# The commit of the source tree, when it is a git checkout of its own (not a folder inside
# some other repository).
set(commit "")
find_program(GIT_EXECUTABLE git)
if(GIT_EXECUTABLE)
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse --show-toplevel HEAD
    OUTPUT_VARIABLE git_output ERROR_QUIET RESULT_VARIABLE git_result
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(git_result EQUAL 0)
    string(REPLACE "\n" ";" git_lines "${git_output}")
    list(LENGTH git_lines git_count)
    if(git_count EQUAL 2)
      list(GET git_lines 0 toplevel)
      list(GET git_lines 1 head)
      file(REAL_PATH "${toplevel}" toplevel)
      file(REAL_PATH "${SOURCE_DIR}" source_real)
      if(toplevel STREQUAL source_real AND head MATCHES "^[0-9a-f]+$")
        set(commit "${head}")
      endif()
    endif()
  endif()
endif()

set(entries "")
foreach(pair IN ITEMS "UPDATE_REPO|${UPDATE_REPO}" "UPDATE_BRANCH|${UPDATE_BRANCH}"
                      "CFBundleShortVersionString|${VERSION_NAME}" "GITCommit|${commit}")
  string(FIND "${pair}" "|" bar)
  string(SUBSTRING "${pair}" 0 ${bar} key)
  math(EXPR start "${bar} + 1")
  string(SUBSTRING "${pair}" ${start} -1 value)
  # The commit is left out when there is none; the others are written even when empty.
  if(key STREQUAL "GITCommit" AND value STREQUAL "")
    continue()
  endif()
  qb_json_string(value_json "${value}")
  list(APPEND entries "\"${key}\":${value_json}")
endforeach()
list(JOIN entries "," properties)
qb_cxx_escape(QB_PROPERTIES_LITERAL "{${properties}}")
qb_cxx_escape(QB_RESOURCE_DIR_LITERAL "${RESOURCE_DIR}")
qb_cxx_escape(QB_LEGAL_ORIGIN_LITERAL "${LEGAL_ORIGIN}")

configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY
  FILE_PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
