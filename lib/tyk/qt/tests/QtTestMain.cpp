// Shared main of the widget test programs: widgets need a QApplication, and the tests run
// without a display on the offscreen platform.
#include <QApplication>

#include <cstdlib>

#include <gtest/gtest.h>

// Qt's offscreen platform plug-in never frees its screen; LeakSanitizer builds skip that leak.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libqoffscreen.so\n"
         "leak:QScreen::QScreen\n"
         "leak:QPlatformScreen::QPlatformScreen\n"
         "leak:QWindowSystemInterface::handleScreenAdded\n";
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
