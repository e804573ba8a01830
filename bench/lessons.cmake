# Cheat-sheet rendering and the evaluation of the lesson browsing screens.
qb_benchmark(NAME bench_lessons
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/lessons/SheetBench.cpp ${CMAKE_CURRENT_LIST_DIR}/lessons/ScreenBench.cpp
  DEPS qb_lessons qb_bench_content_generator)
# The model runs over saved state in memory and an offline network, as in the unit tests.
target_include_directories(bench_lessons PRIVATE "${PROJECT_SOURCE_DIR}/tests")
