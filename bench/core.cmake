# The synthetic content generator, for every benchmark that needs a content document.
add_library(qb_bench_content_generator STATIC "${CMAKE_CURRENT_SOURCE_DIR}/ContentGenerator.cpp")
target_include_directories(qb_bench_content_generator PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
target_link_libraries(qb_bench_content_generator PRIVATE nlohmann_json::nlohmann_json)

qb_benchmark(NAME bench_content SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/ContentBench.cpp"
  DEPS qb_core qb_bench_content_generator)
