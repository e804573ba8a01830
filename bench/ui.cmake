# Frame building, diffing and encoding of the ui layer.
qb_benchmark(NAME bench_ui SOURCES ui/FrameBench.cpp DEPS qb_ui)

# The browser benchmark (bench/ui_paint.mjs) taps the test screen of the browser tests.
add_executable(ui-paint-screen
  "${PROJECT_SOURCE_DIR}/tests/e2e/screen/main.cpp" "${PROJECT_SOURCE_DIR}/tests/e2e/screen/TestScreen.cpp"
  "${PROJECT_SOURCE_DIR}/tests/e2e/screen/MediaCards.cpp")
target_include_directories(ui-paint-screen PRIVATE "${PROJECT_SOURCE_DIR}/tests/e2e/screen")
target_link_libraries(ui-paint-screen PRIVATE qb_app qb_ui)

# The browser tests' screen in a window: a tap and a ticker step, timed per event.
qb_benchmark(NAME bench_ui_screen SOURCES ui/TestScreenBench.cpp
  "${PROJECT_SOURCE_DIR}/tests/e2e/screen/TestScreen.cpp" "${PROJECT_SOURCE_DIR}/tests/e2e/screen/MediaCards.cpp"
  DEPS qb_app qb_ui)
target_include_directories(bench_ui_screen PRIVATE "${PROJECT_SOURCE_DIR}/tests/e2e/screen")
