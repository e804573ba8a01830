include("${CMAKE_CURRENT_LIST_DIR}/ContentGenerator.cmake")

# Not named bench_*: scripts/bench runs those; this one is run by bench_content.
add_executable(content_load_once "${CMAKE_CURRENT_SOURCE_DIR}/content/ContentLoadOnce.cpp")
target_link_libraries(content_load_once PRIVATE qb_core)

qb_benchmark(NAME bench_content SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/content/ContentBench.cpp"
  DEPS qb_core qb_bench_content_generator simdjson::simdjson)
target_compile_definitions(bench_content PRIVATE
  QB_CONTENT_LOAD_ONCE="$<TARGET_FILE:content_load_once>")
add_dependencies(bench_content content_load_once)
