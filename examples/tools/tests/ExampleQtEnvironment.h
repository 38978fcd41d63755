#ifndef EXAMPLES_TOOLS_TESTS_EXAMPLEQTENVIRONMENT_H
#define EXAMPLES_TOOLS_TESTS_EXAMPLEQTENVIRONMENT_H

#include <QApplication>
#include <gtest/gtest.h>

#include "canvo/sdf/ActorTypeRegistry.h"

namespace examples {

/// A device's timers and queued signals need an application object, the editor project a
/// QApplication (on the offscreen platform unless another is asked for); the editor's pictures of
/// the blocks give them their size on a diagram.
class ExampleQtEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "example_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
      if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
      }
      // Qt's own event dispatcher instead of GLib's, whose wake-ups the thread sanitizer cannot follow.
      qputenv("QT_NO_GLIB", "1");
      new QApplication(argc, argv);
    }
    canvo::sdf::ActorTypeRegistry::init();
  }
  void TearDown() override { canvo::sdf::ActorTypeRegistry::done(); }
};

} // namespace examples

#endif
