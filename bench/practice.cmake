# The listening exercise: the transcript split, the first piece of speech and a word change.
include("${CMAKE_CURRENT_LIST_DIR}/BenchModel.cmake")
qb_benchmark(NAME bench_practice SOURCES ${CMAKE_CURRENT_LIST_DIR}/practice/ListeningBench.cpp
  DEPS qb_practice qb_app qb_bench_model nlohmann_json::nlohmann_json)
# The model's saved state in memory, as the tests keep it.
target_include_directories(bench_practice PRIVATE "${PROJECT_SOURCE_DIR}/tests")
