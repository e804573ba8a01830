# The search tab typed into, the home and statistics after a completion, and the search index
# built, all over the generated content.
include("${CMAKE_CURRENT_LIST_DIR}/BenchModel.cmake")
qb_benchmark(NAME bench_home SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/home/HomeBench.cpp"
  DEPS qb_home qb_bench_model)
