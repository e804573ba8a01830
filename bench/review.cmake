# The question bank, the exam setup face, explanations and exam sampling over a generated
# content.
include("${CMAKE_CURRENT_LIST_DIR}/BenchModel.cmake")
qb_benchmark(NAME bench_review SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/review/ReviewBench.cpp"
  DEPS qb_review qb_bench_model qb_bench_content_generator)
