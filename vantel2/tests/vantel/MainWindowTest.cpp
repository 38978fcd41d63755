#include <gtest/gtest.h>

#include "vantel/MainWindow.h"

namespace {

TEST(MainWindowTest, IsTheWindowNamedMainWindow) {
  vantel::MainWindow window;
  EXPECT_EQ(window.objectName(), QStringLiteral("MainWindow"));
}

} // namespace
