// The designer window on the X server of the Xvfb fixture, used as a person uses it: clicks on both
// trees and the buttons, a double-click on an XmlId value, typing and Return; a picture of the
// window grabbed from the X server is kept as a test artefact. Runs only on that server.
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include "DesignerFixture.h"
#include "canvo/device/designer/DesignerWindow.h"
#include "canvo/device/designer/NewDeviceTreeModel.h"
#include "canvo/device/designer/PropertiesTreeModel.h"
#include "canvo/device/designer/PropertiesTreeView.h"
#include "canvo/device/designer/TreeModel.h"
#include "morlin/device/model/DeviceType.h"

using canvo::device::designer::DesignerWindow;
using designerfixture::findRow;

namespace {

void click(QTreeView* view, const QModelIndex& index, bool twice = false) {
  view->scrollTo(index);
  const QPoint at = view->visualRect(index).center();
  if (twice) {
    // A double click as the X server delivers it: press, release, then the second press.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
  } else {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  }
}

TEST(DesignerWindowOnX, ComposeAndRenameWithClicksAndKeys) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) {
    GTEST_SKIP() << "runs on the X server of the Xvfb fixture";
  }
  QPointer<DesignerWindow> window = DesignerWindow::getInstance();
  window->resize(900, 700);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.data(), 20000));

  // Pick "Designer Part B" on the right, "New Device" on the left, press "Add Device".
  QTreeView* const existing = window->devicesTreeView();
  click(existing, findRow(*window->devicesModel(), "Designer Part B"));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return window->propertiesModel()->deviceType() &&
               window->propertiesModel()->deviceType()->getXmlId() == util::XmlString("Designer Part B");
      },
      5000));
  QTreeView* const created = window->newDevicesTreeView();
  click(created, window->newDevicesModel()->index(0, 0));
  QTest::mouseClick(window->addDeviceButton(), Qt::LeftButton);
  const QModelIndex top = window->newDevicesModel()->index(0, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->newDevicesModel()->rowCount(top) == 1; }, 5000));
  created->expandAll();

  // Show the new child's properties, double-click its XmlId value, type a new id, Return.
  const QModelIndex child = window->newDevicesModel()->index(0, 0, top);
  click(created, child);
  const auto clone = window->newDevicesModel()->deviceType(child);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->propertiesModel()->deviceType() == clone; }, 5000));
  auto* const properties = window->propertiesView();
  const QModelIndex xmlId = findRow(*window->propertiesModel(), "XmlId").sibling(0, 1);
  click(properties, xmlId, true);
  QLineEdit* editor = nullptr;
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return (editor = properties->findChild<QLineEdit*>()) != nullptr; }, 5000));
  editor->selectAll();
  QTest::keyClicks(editor, "Typed Part");
  QTest::keyClick(editor, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return clone->getXmlId() == util::XmlString("Typed Part"); }, 5000));
  EXPECT_EQ("Typed Part",
            window->newDevicesModel()->deviceType(top)->subdevices().begin()->first.toStdString());

  const QString artefacts = QStringLiteral(CANVO_TEST_ARTEFACTS);
  QDir().mkpath(artefacts);
  EXPECT_TRUE(window->screen()->grabWindow(window->winId()).save(artefacts + "/device_designer.png"));

  // "Remove Device" on the selected child leaves "New Device" alone; "Close" ends the window.
  click(created, child);
  QTest::mouseClick(window->removeDeviceButton(), Qt::LeftButton);
  EXPECT_EQ(0, window->newDevicesModel()->rowCount(top));
  EXPECT_TRUE(window->newDevicesModel()->deviceType(top)->subdevices().empty());
  QTest::mouseClick(window->closeButton(), Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 5000));
}

} // namespace
