# The progress summary over a generated content, reading done flags from the real saved state.
qb_benchmark(NAME bench_stores SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/stores/SummarizeBench.cpp"
  DEPS qb_core qb_bench_content_generator)
