# Messages from the page reach the program over the WebSocket: none may crash it.
qb_fuzz_target(NAME fuzz_page_message SOURCES ui/PageMessageFuzz.cpp DEPS qb_ui)
