# Recorded narration timelines of any shape, parsed and then applied to a small video.
qb_fuzz_target(NAME fuzz_timeline
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/video/TimelineParseFuzz.cpp
  DEPS qb_video)
