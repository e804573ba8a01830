# Frame building, diffing and encoding of the ui layer.
qb_benchmark(NAME bench_ui SOURCES ui/FrameBench.cpp DEPS qb_ui)
