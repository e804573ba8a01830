# The content generator: the shipped content grown to any size, for the benchmarks that need a
# large content document and for the test that runs the content validator on one.
include_guard(GLOBAL)
add_library(qb_bench_content_generator STATIC "${CMAKE_CURRENT_LIST_DIR}/ContentGenerator.cpp")
target_include_directories(qb_bench_content_generator PUBLIC "${CMAKE_CURRENT_LIST_DIR}")
target_link_libraries(qb_bench_content_generator PRIVATE qb_core nlohmann_json::nlohmann_json)
target_compile_definitions(qb_bench_content_generator PRIVATE
  QB_SHIPPED_CONTENT="${PROJECT_SOURCE_DIR}/resources/content.json")
