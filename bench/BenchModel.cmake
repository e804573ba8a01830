# The program's model over a generated content in a temporary folder, with no network, for the
# benchmarks that time screens and publishes over a large content.
include_guard(GLOBAL)
include("${CMAKE_CURRENT_LIST_DIR}/ContentGenerator.cmake")
add_library(qb_bench_model STATIC
  "${CMAKE_CURRENT_LIST_DIR}/BenchModel.cpp" "${CMAKE_CURRENT_LIST_DIR}/OfflineServices.cpp")
target_include_directories(qb_bench_model PUBLIC "${CMAKE_CURRENT_LIST_DIR}")
# The saved state and secrets in memory and the temporary folder, as the tests keep them.
target_include_directories(qb_bench_model PUBLIC "${PROJECT_SOURCE_DIR}/tests")
target_link_libraries(qb_bench_model PUBLIC qb_model PRIVATE qb_bench_content_generator)
