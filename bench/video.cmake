# The video player's clock step with everything the stage reads, and the video catalog over a
# generated 10 MB content.
include("${CMAKE_CURRENT_LIST_DIR}/BenchModel.cmake")
qb_benchmark(NAME bench_video SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/video/VideoBench.cpp"
  DEPS qb_video qb_bench_model qb_bench_content_generator)

# One tick of the open player sheet over the real root, rebuilt, diffed and encoded.
qb_benchmark(NAME bench_video_frame SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/video/PlayerFrameBench.cpp"
  DEPS qb_app qb_video qb_bench_model)
