# Cheat sheets of arbitrary texts: file names, slide points and rendered PDF documents.
qb_fuzz_target(NAME fuzz_study_sheet SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/lessons/StudySheetFuzzer.cpp"
  DEPS qb_lessons)
