# One action on the largest exercise screens: event, rebuild, diff and encoding.
qb_benchmark(NAME bench_exercises SOURCES ${CMAKE_CURRENT_LIST_DIR}/exercises/ExerciseBench.cpp
  DEPS qb_exercises qb_app nlohmann_json::nlohmann_json)
