qb_benchmark(NAME bench_answers SOURCES answers/MathAnswerBench.cpp DEPS qb_core)
