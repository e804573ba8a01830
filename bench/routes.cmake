qb_benchmark(NAME bench_routes
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/routes/RouteFromPageBench.cpp
  DEPS qb_core)
# Builds its page ids with the unit tests' sample routes.
target_include_directories(bench_routes PRIVATE "${PROJECT_SOURCE_DIR}/tests")
