# Exercise specs are content, and learners tap and type anything in any order.
qb_fuzz_target(NAME fuzz_exercise_models SOURCES exercises/ExerciseModelFuzz.cpp DEPS qb_exercises)
