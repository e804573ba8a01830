qb_benchmark(NAME bench_routes
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/routes/RouteFromPageBench.cpp
  DEPS qb_core)
# Builds its page ids with the unit tests' sample routes.
target_include_directories(bench_routes PRIVATE "${PROJECT_SOURCE_DIR}/tests")

# One tick publish of the real root over the 10 MB generated content.
include("${CMAKE_CURRENT_LIST_DIR}/BenchModel.cmake")
qb_benchmark(NAME bench_route_tick
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/routes/TickPublishBench.cpp
  DEPS qb_app qb_bench_model)
