// The device dialog window and the global-variable dialogs on a real X server (the Xvfb fixture),
// driven from outside with xdotool: the window's picture grabbed from the X server (kept as a test
// artefact) shows the device's icon at its label, the X server knows its title, a real click on a
// button of the plug-in dialog records an undo entry, the name dialogs are filled by key presses
// and the critical message box is closed with Return.
#include <functional>
#include <string>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <QWindow>

#include <gtest/gtest.h>

#include "../DeviceFixture.h"
#include "canvo/project/DialogWrapper.h"
#include "canvo/project/actions/AddGlobalVariable.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"

namespace {

/// Runs xdotool with the arguments; its output, trimmed.
QString xdotool(const QStringList& arguments) {
  QProcess process;
  process.start("xdotool", arguments);
  if (!process.waitForFinished(5000)) {
    process.kill();
    process.waitForFinished(1000);
    return QString();
  }
  return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString id(const QWidget* widget) { return QString::number(widget->window()->winId()); }

/// Clicks the middle of the widget with the X server's pointer.
void click(const QWidget* widget) {
  const QPoint at = widget->mapToGlobal(widget->rect().center());
  xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
  xdotool({"click", "1"});
}

/// Types the text into the widget's window and presses Return, as key presses of the X server.
void typeAndReturn(const QWidget* widget, const QString& text) {
  xdotool({"windowfocus", "--sync", id(widget)});
  xdotool({"type", "--delay", "20", text});
  xdotool({"key", "Return"});
}

/// Once a modal window is shown on the X server, runs `drive` with it (polling, within 5 s).
void whenModalShown(const std::function<void(QWidget*)>& drive) {
  auto* const timer = new QTimer;
  auto deadline = std::make_shared<int>(250);
  QObject::connect(timer, &QTimer::timeout, [timer, drive, deadline] {
    QWidget* const modal = QApplication::activeModalWidget();
    if (modal && modal->windowHandle() && modal->windowHandle()->isExposed()) {
      timer->stop();
      timer->deleteLater();
      drive(modal);
    } else if (--*deadline <= 0) {
      timer->stop();
      timer->deleteLater();
      ADD_FAILURE() << "no modal window within 5 s";
    }
  });
  timer->start(20);
}

// Pixels that are clearly the device icon's green.
int greenPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      count += c.green() > 200 && c.red() < 60 && c.blue() < 60 ? 1 : 0;
    }
  }
  return count;
}

class DeviceWindowTest : public editortest::DeviceFixture {};

TEST_F(DeviceWindowTest, TheDialogWindowOnTheXServer) {
  QMainWindow main;
  main.setObjectName("MainWindow");
  main.resize(300, 200);
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  addDevice("Test Recorder");
  auto* const wrapper = qobject_cast<canvo::project::DialogWrapper*>(device->widget("dialog", true));
  ASSERT_TRUE(wrapper);
  EXPECT_EQ(&main, wrapper->parentWidget());
  wrapper->move(320, 40);
  wrapper->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(wrapper));
  EXPECT_TRUE(wrapper->isWindow()) << "a top-level window of its own";
  EXPECT_EQ("Test Recorder", xdotool({"getwindowname", id(wrapper)}).toStdString());

  QApplication::processEvents();
  const QImage shot = wrapper->screen()->grabWindow(wrapper->winId()).toImage();
  const QString artefacts = QStringLiteral(CANVO_TEST_ARTEFACTS);
  QDir().mkpath(artefacts);
  EXPECT_TRUE(shot.save(artefacts + "/device_dialog_window.png"));
  const QRect label(wrapper->iconLabel()->mapTo(wrapper, QPoint(0, 0)), wrapper->iconLabel()->size());
  EXPECT_GT(greenPixels(shot.copy(label)), 40 * 40 / 2) << "the icon is drawn at its label";
  EXPECT_EQ(0, greenPixels(shot.copy(QRect(0, label.bottom() + 4, shot.width(), 20))));

  QWidget* const plugin = wrapper->deviceDialog();
  plugin->setProperty("name", "command");
  plugin->setProperty("value", 6);
  auto* const button = plugin->findChild<QPushButton*>("writeOutput");
  ASSERT_TRUE(button);
  click(button);
  ASSERT_TRUE(QTest::qWaitFor([this] { return stack()->count() == 1; }, 5000));
  EXPECT_EQ("Set value of variable command (device Test Recorder) to 6.", stack()->text(0).toStdString());
}

TEST_F(DeviceWindowTest, TheNameDialogsFilledByKeyPresses) {
  whenModalShown([](QWidget* dialog) {
    EXPECT_EQ("Add variable", dialog->windowTitle().toStdString());
    typeAndReturn(dialog, "level");
  });
  project->addGlobalVariableAction()->trigger();
  ASSERT_TRUE(project->getGlobalVariable("level"));
  EXPECT_EQ("Add global variable \"level\".", stack()->text(stack()->count() - 1).toStdString());

  project->renameGlobalVariableAction()->setData(QVariant::fromValue(project->getGlobalVariable("level")));
  whenModalShown([](QWidget* dialog) {
    EXPECT_EQ("Rename variable", dialog->windowTitle().toStdString());
    typeAndReturn(dialog, "height");
  });
  project->renameGlobalVariableAction()->trigger();
  EXPECT_TRUE(project->getGlobalVariable("height"));
  EXPECT_FALSE(project->getGlobalVariable("level"));
  EXPECT_EQ("Rename global variable \"level\" to \"height\".",
            stack()->text(stack()->count() - 1).toStdString());
}

TEST_F(DeviceWindowTest, TheMessageBoxOfAVariableInUseClosesWithReturn) {
  project->push(new canvo::project::actions::AddGlobalVariable("speed", "float", project.get()));
  stack()->clear();
  const auto model = project->morlinProject();
  const morlin::sdf::ModelPtr subprogram = *model->getSDFModelsBegin();
  const auto type = morlin::sdf::ActorTypeRegistry::singleton()->getId(
      util::XmlString("TYK GmbH Global Variable Reader Float"));
  const auto variant = model->actorVariantRegistry()->getAVD(
      subprogram, type, util::XmlString("speed reader"), model->variableDevice().get());
  ASSERT_TRUE(variant);
  ASSERT_TRUE(subprogram->getSDFGraph()->addVertex(type, util::XmlString("speed"),
                                                   model->variableDevice().get(), variant->id()));
  std::string text;
  whenModalShown([&text](QWidget* dialog) {
    auto* const box = qobject_cast<QMessageBox*>(dialog);
    ASSERT_TRUE(box);
    text = box->text().toStdString();
    xdotool({"windowfocus", "--sync", id(box)});
    xdotool({"key", "Return"});
  });
  project->removeGlobalVariableAction()->setData(QVariant::fromValue(project->getGlobalVariable("speed")));
  project->removeGlobalVariableAction()->trigger();
  EXPECT_EQ("Variable can not be removed because it is used in at least one subprogram.", text);
  EXPECT_TRUE(project->getGlobalVariable("speed"));
  EXPECT_EQ(0, stack()->count());
}

} // namespace
