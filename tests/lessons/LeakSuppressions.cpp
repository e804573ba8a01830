// Fontconfig keeps the patterns it prepares for Pango's font map in a form LeakSanitizer cannot
// follow: caches of those libraries, kept for the life of the process, not leaks of ours. Read
// by LeakSanitizer in the sanitized build; unused otherwise.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libpangoft2-1.0.so\n";
}
