# Content documents of any shape, read through Content and every J accessor.
qb_fuzz_target(NAME fuzz_content SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/content/ContentFuzzer.cpp"
  DEPS qb_core)
