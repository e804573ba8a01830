# The video player's clock step with everything the stage reads, and the video catalog over a
# generated 10 MB content.
qb_benchmark(NAME bench_video SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/video/VideoBench.cpp"
  DEPS qb_video qb_bench_content_generator)
