# Cheat-sheet rendering and the evaluation of the lesson browsing screens.
include("${CMAKE_CURRENT_LIST_DIR}/BenchModel.cmake")
qb_benchmark(NAME bench_lessons
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/lessons/SheetBench.cpp ${CMAKE_CURRENT_LIST_DIR}/lessons/ScreenBench.cpp
  DEPS qb_lessons qb_bench_model)
# The model's clock stopped, as in the unit tests.
target_include_directories(bench_lessons PRIVATE "${PROJECT_SOURCE_DIR}/tests")
