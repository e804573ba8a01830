# The real program spawned and admitted over its WebSocket as a browser is, for the benchmarks
# that time it from outside.
include_guard(GLOBAL)
add_library(qb_bench_program_session STATIC "${CMAKE_CURRENT_LIST_DIR}/ProgramSession.cpp")
target_include_directories(qb_bench_program_session PUBLIC "${CMAKE_CURRENT_LIST_DIR}")
target_link_libraries(qb_bench_program_session PUBLIC Boost::boost Threads::Threads)
