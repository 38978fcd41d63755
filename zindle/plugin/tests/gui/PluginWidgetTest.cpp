/*
 * Exercises the widgets that plugin blocks build on against fakes of the run-time and editor
 * callbacks. A delegate joins the two fakes; a widget built on it registers itself there and asks
 * the editor for translations, help and language, which the recording fake notes down for the
 * checks. Mouse clicks are simulated, and a helper reads the popup menu they open. The last test
 * leaves both callbacks out and counts the warnings logged instead.
 */
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QTextEdit>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FakeDeviceCallback.h"
#include "FakeUnitCallback.h"
#include "RecordingGuiCallback.h"
#include "plugin/gui/DeviceDelegate.h"
#include "plugin/gui/DeviceDialog.h"
#include "plugin/gui/DeviceToolbar.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitDialog.h"
#include "plugin/gui/UnitSchematic.h"

namespace {

using namespace plugin::gui;

// An empty update for tests that feed no history; the using line brings back the inherited update
// overloads, which the override would otherwise hide.
class Dialog : public UnitDialog {
public:
  using UnitDialog::UnitDialog;
  void update(const UnitHistoryBundle&) override {}
  using UnitDialog::update;
};

class Schematic : public UnitSchematic {
public:
  using UnitSchematic::UnitSchematic;
  void update(const UnitHistoryBundle&) override {}
  using UnitSchematic::update;
};

class Toolbar : public DeviceToolbar {
public:
  using DeviceToolbar::DeviceToolbar;
  void translate() override { ++translations; }
  int translations = 0;
};

/// The texts of the actions of the popup menu open while `click` runs; empty when none opened.
/// The menu is read and closed from a queued call, since it runs its own event loop.
std::vector<QString> menuDuring(const std::function<void()>& click) {
  std::vector<QString> texts;
  bool opened = false;
  // Queued before the click, since a popup that runs its own loop keeps click() from returning;
  // the timer then fires inside that loop.
  QTimer::singleShot(0, [&] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      opened = true;
      for (QAction* action : menu->actions()) {
        texts.push_back(action->text());
      }
      // Closing ends the menu's loop, which lets click() return.
      menu->close();
    }
  });
  click();
  // If no menu opened, the timer is still waiting. It must fire here, while the locals it captured
  // by reference exist.
  QCoreApplication::processEvents();
  if (!opened) {
    texts.clear();
  }
  return texts;
}

class PluginWidgetTest : public testing::Test {
protected:
  plugin_test::FakeUnitCallback sim;
  plugin_test::RecordingGuiUnitCallback gui;
  // Declared after the two fakes because it is built from their addresses; it is also destroyed
  // before them.
  UnitDelegate delegate{&sim, &gui};
  QAction help{"Help on this block"};

  void SetUp() override { gui.help = &help; }
};

TEST_F(PluginWidgetTest, ARightClickOffersTheHelpOfTheNullContextAndALeftClickNothing) {
  Dialog dialog(delegate);
  dialog.resize(100, 60);
  dialog.show();
  // The window has to be on screen before clicks are sent; otherwise the test stops here after
  // five seconds.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, 5000));
  EXPECT_EQ(menuDuring([&] { QTest::mouseClick(&dialog, Qt::LeftButton); }), std::vector<QString>{});
  // The left click did not even ask the editor, so the single call counted below belongs to the
  // right click.
  EXPECT_TRUE(gui.calls.empty());
  EXPECT_EQ(menuDuring([&] { QTest::mouseClick(&dialog, Qt::RightButton); }),
            std::vector<QString>{"Help on this block"});
  ASSERT_EQ(gui.calls.size(), 1u);
  EXPECT_EQ(gui.calls[0].operation, "helpAction");
  EXPECT_EQ(gui.calls[0].arguments, std::vector<std::string>{"<null>"});
}

TEST_F(PluginWidgetTest, ARightClickOnATextViewLeavesTheMenuToTheView) {
  Dialog dialog(delegate);
  dialog.resize(200, 120);
  auto* const text = new QTextEdit(&dialog);
  text->setReadOnly(true);
  text->setTextInteractionFlags(Qt::NoTextInteraction);
  // The view covers the upper 60 of the dialog's 120 pixels, so the later click at y = 90 lands on
  // bare background.
  text->setGeometry(0, 0, 200, 60);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, 5000));
  // The read-only view passes the press on; its own menu (with the help where the dialog gives it)
  // follows with the context menu event.
  EXPECT_EQ(menuDuring([&] { QTest::mouseClick(text->viewport(), Qt::RightButton); }),
            std::vector<QString>{});
  EXPECT_EQ(menuDuring([&] { QTest::mouseClick(&dialog, Qt::RightButton, Qt::NoModifier, QPoint(100, 90)); }),
            std::vector<QString>{"Help on this block"})
      << "the background below the view keeps the help menu";
}

TEST_F(PluginWidgetTest, TheOwnDestroyedSignalComesBeforeQObjects) {
  std::vector<std::string> order;
  auto* dialog = new Dialog(delegate);
  PluginWidget* sent = nullptr;
  // Both classes have a signal named destroyed, so qOverload picks one by its argument type.
  QObject::connect(dialog, qOverload<PluginWidget*>(&PluginWidget::destroyed), [&](PluginWidget* widget) {
    order.push_back("plugin widget");
    sent = widget;
  });
  QObject::connect(dialog, qOverload<QObject*>(&QObject::destroyed),
                   [&](QObject*) { order.push_back("object"); });
  // Converted while the dialog is alive, because converting the pointer after the delete would not
  // be valid.
  PluginWidget* const expected = dialog;
  delete dialog;
  EXPECT_EQ(order, (std::vector<std::string>{"plugin widget", "object"}));
  EXPECT_EQ(sent, expected);
  EXPECT_EQ(delegate.getInterface(), nullptr);
}

TEST_F(PluginWidgetTest, TranslationHelpAndLanguageComeFromTheEditor) {
  gui.language = "de";
  Dialog dialog(delegate);
  // No translator is set in the fake, so the source text comes back.
  EXPECT_EQ(dialog.trans("Gain"), "Gain");
  EXPECT_EQ(dialog.helpAction("ctx"), &help);
  EXPECT_EQ(dialog.currentLanguage(), "de");
  EXPECT_TRUE(dialog.helpContext().isNull());
}

TEST_F(PluginWidgetTest, ASchematicPaintsOnTheSymbolColour) {
  Schematic schematic(delegate);
  EXPECT_EQ(schematic.palette().color(QPalette::Window), QColor(236, 233, 216));
  schematic.resize(20, 10);
  const QImage picture = schematic.grab().toImage();
  // Samples the middle of the 20 by 10 picture, as a palette entry alone would not prove that the
  // background is painted with it.
  EXPECT_EQ(QColor(picture.pixel(10, 5)), QColor(236, 233, 216));
}

class DeviceWidgetTest : public testing::Test {
protected:
  plugin_test::FakeDeviceCallback sim;
  plugin_test::RecordingGuiDeviceCallback gui;
  DeviceDelegate delegate{&sim, &gui};
};

TEST_F(DeviceWidgetTest, AToolbarFillsTheWidthAndOffersNoLibraryActions) {
  Toolbar toolbar(delegate);
  EXPECT_EQ(toolbar.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
  EXPECT_EQ(toolbar.sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
  EXPECT_TRUE(toolbar.libraryActions("item", "text", true).isEmpty());
}

TEST_F(DeviceWidgetTest, DestroyingOneWidgetLeavesTheOtherAttachedAndTranslated) {
  Toolbar toolbar(delegate);
  auto dialog = std::make_unique<DeviceDialog>(delegate);
  EXPECT_EQ(delegate.numInterfaces(), 2);
  dialog.reset();
  // A device delegate keeps a set of widgets; destroying the dialog takes out just its own entry.
  EXPECT_EQ(delegate.getInterfaces(), DeviceDelegate::InterfaceSet{&toolbar});
  delegate.translate();
  EXPECT_EQ(toolbar.translations, 1);
}

TEST_F(DeviceWidgetTest, DirectRequestsReachTheRuntimeDeviceThroughTheEditor) {
  DeviceDialog dialog(delegate);
  gui.reply = tyk::core::variant::Variant(42);
  EXPECT_EQ(dialog
                .simulationDirectExec(tyk::core::variant::Variant(std::string("ping")),
                                      tyk::core::variant::Variant(1))
                .toInt(),
            42);
  EXPECT_TRUE(dialog.isConnected());
  ASSERT_EQ(gui.calls.size(), 2u);
  EXPECT_EQ(gui.calls[0].operation, "simulationDirectExec");
  EXPECT_EQ(gui.calls[0].arguments, (std::vector<std::string>{"ping", "1"}));
  EXPECT_EQ(gui.calls[1].operation, "isConnected");
}

// Global because a Qt message handler is a plain function pointer and cannot capture.
QStringList warnings;
void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtWarningMsg) {
    warnings << text;
  }
}

TEST(PluginWidgetWithoutEditorTest, CallbackOperationsWarnAndAnswerEmpty) {
  UnitDelegate unitDelegate(nullptr, nullptr);
  DeviceDelegate deviceDelegate(nullptr, nullptr);
  Dialog dialog(unitDelegate);
  DeviceDialog device(deviceDelegate);
  warnings.clear();
  const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
  EXPECT_TRUE(dialog.trans("x").isEmpty());
  EXPECT_EQ(dialog.helpAction("x"), nullptr);
  EXPECT_TRUE(dialog.currentLanguage().isEmpty());
  EXPECT_TRUE(device.trans("x").isEmpty());
  EXPECT_EQ(device.helpAction("x"), nullptr);
  EXPECT_TRUE(device.currentLanguage().isEmpty());
  EXPECT_TRUE(
      device.simulationDirectExec(tyk::core::variant::Variant(1), tyk::core::variant::Variant()).isEmpty());
  EXPECT_FALSE(device.isConnected());
  // A right click finds no help and opens nothing.
  EXPECT_EQ(menuDuring([&] { QTest::mouseClick(&dialog, Qt::RightButton); }), std::vector<QString>{});
  // Restored before the checks, so that later messages go to the former handler again.
  qInstallMessageHandler(previous);
  // Three for each widget's trans, helpAction and currentLanguage make six, the two device
  // requests make eight, and the right click's help lookup is the ninth.
  EXPECT_EQ(warnings.size(), 9);
  EXPECT_TRUE(warnings.first().contains("trans")) << warnings.first().toStdString();
}

} // namespace
