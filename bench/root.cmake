# Events on the program's real root over the real model and the generated 10 MB content,
# spaced as a person sends them.
include("${CMAKE_CURRENT_LIST_DIR}/BenchModel.cmake")
qb_benchmark(NAME bench_root_events SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/root/RootEventBench.cpp"
  DEPS qb_app qb_video qb_bench_model)
