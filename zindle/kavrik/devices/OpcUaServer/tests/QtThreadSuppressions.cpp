// Qt's libraries are not built for the thread sanitizer: the hand-overs inside them (queued
// signals, thread start and wait, wait conditions) are invisible to it. Reports with a Qt frame
// are left out; every other report of the device's own threads stays.
extern "C" const char* __tsan_default_suppressions() {
  return "race:libQt5Core.so.5\n"
         "race:libQt5Network.so.5\n";
}
