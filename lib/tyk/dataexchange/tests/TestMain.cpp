#include <gtest/gtest.h>

#include <QtGlobal>

#include "TestSupport.h"

namespace {
// The workers need the Qt application object; the tests make it first, so
// that it is theirs and not the library's.
class QtEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    // Qt's own event dispatcher instead of GLib's, whose wake-ups the thread
    // sanitizer cannot follow.
    qputenv("QT_NO_GLIB", "1");
    ensureTestApplication();
  }
};
const ::testing::Environment* const g_qt = ::testing::AddGlobalTestEnvironment(new QtEnvironment());
} // namespace

// Qt's libraries are not built for the thread sanitizer: the hand-overs
// inside them (posted events, thread start and wait) are invisible to it.
// Reports with a Qt frame are left out; every other report stays.
extern "C" const char* __tsan_default_suppressions() {
  return "race:libQt5Core.so.5\n"
         "race:libQt5Network.so.5\n"
         "race:libQt5Xml.so.5\n";
}
