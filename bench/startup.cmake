# Start-up of the real program, spawn to first screen over its WebSocket.
include("${CMAKE_CURRENT_LIST_DIR}/ContentGenerator.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/ProgramSession.cmake")
qb_benchmark(NAME bench_startup SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/startup/StartupBench.cpp"
  DEPS qb_bench_content_generator qb_bench_program_session)
target_compile_definitions(bench_startup PRIVATE QB_PROGRAM="$<TARGET_FILE:quillbrook>")
add_dependencies(bench_startup quillbrook)
