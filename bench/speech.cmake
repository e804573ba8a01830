# First-piece synthesis with espeak-ng, beside the bare engine on the same text.
qb_benchmark(NAME bench_speech SOURCES speech/SpeechBench.cpp DEPS qb_platform espeak_ng)
