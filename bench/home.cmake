# The search tab typed into, the home and statistics after a completion, and the search index
# built, all over the generated content.
qb_benchmark(NAME bench_home SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/home/HomeBench.cpp"
  DEPS qb_home qb_bench_content_generator)
# The model's saved state in memory, as the tests keep it.
target_include_directories(bench_home PRIVATE "${PROJECT_SOURCE_DIR}/tests")
