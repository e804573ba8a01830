# The home's streak, leaderboard and assistant pieces rebuilt as on every model publish.
qb_benchmark(NAME bench_streaks SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/streaks/StreaksBench.cpp"
  DEPS qb_streaks)
