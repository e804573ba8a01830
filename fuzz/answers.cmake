# The answer rules take learner text straight from the keyboard.
qb_fuzz_target(NAME fuzz_term_parser SOURCES answers/TermParserFuzz.cpp DEPS qb_core)
qb_fuzz_target(NAME fuzz_math_answer SOURCES answers/MathAnswerFuzz.cpp DEPS qb_core)
qb_fuzz_target(NAME fuzz_grid_answer SOURCES answers/GridAnswerFuzz.cpp DEPS qb_core)
