# The listening exercise: the transcript split, the first piece of speech and a word change.
qb_benchmark(NAME bench_practice SOURCES ${CMAKE_CURRENT_LIST_DIR}/practice/ListeningBench.cpp
  DEPS qb_practice qb_app nlohmann_json::nlohmann_json)
# The model's saved state and secrets in memory, as the tests keep them.
target_include_directories(bench_practice PRIVATE "${PROJECT_SOURCE_DIR}/tests")
