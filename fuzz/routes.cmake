qb_fuzz_target(NAME fuzz_routes
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/routes/RouteFromPageFuzz.cpp
  DEPS qb_core)
