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

# A tap over a real socket: the test screen program against a bare Beast WebSocket server.
include("${CMAKE_CURRENT_LIST_DIR}/ProgramSession.cmake")
qb_benchmark(NAME bench_ui_socket SOURCES ui/TapSocketBench.cpp DEPS qb_bench_program_session)
target_compile_definitions(bench_ui_socket PRIVATE QB_SCREEN_PROGRAM="$<TARGET_FILE:ui-paint-screen>")
add_dependencies(bench_ui_socket ui-paint-screen)
