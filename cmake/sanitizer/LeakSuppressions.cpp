// Linked into the test programs of an AddressSanitizer build and into the programs they start:
// leaks that LeakSanitizer reports at exit and that are not ours to mend.
//
// The embedded Python interpreter keeps some of its start-up allocations (the dictionaries of its
// built-in types and modules) past its own finalisation; every program that starts Python shows
// them. A suppression names the library, so an object of ours that is never freed still shows.
//
// Qt's offscreen platform plug-in, which the widget tests run on, never frees its screen; on an X
// server, Qt's session bus connection keeps a buffer of the D-Bus library.
//
// The one list of the test programs: a program may define this function only once.

extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
  return "leak:libpython3\n"
         "leak:libqoffscreen.so\n"
         "leak:QScreen::QScreen\n"
         "leak:QPlatformScreen::QPlatformScreen\n"
         "leak:QWindowSystemInterface::handleScreenAdded\n"
         "leak:libdbus-1.so\n";
}

// A program whose leaks were all suppressed says nothing: tests compare the standard error of the
// programs they start.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_options() {
  return "print_suppressions=0";
}
