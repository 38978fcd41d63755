// The first lesson's windows with German chosen, in the real main window on the X server of the
// Xvfb fixture: a project with the robot, a global variable and a chart whose step runs a diagram
// with a Constant and the robot's Drive System, the Constant's dialog open. The main window, each
// top menu opened, the component library, the block's dialog, the robot dialog, the World window
// and the variable table after a run are kept as screenshots, and their text, read back by OCR
// (tesseract), holds none of the English texts of those windows. Choosing English in the
// Languages menu retranslates every open window at once, and German again brings the German back.
#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "DiagramWindowFixture.h"
#include "ScreenText.h"
#include "ProjectBuilder.h"
#include "ExampleLayout.h"
#include "canvo/Actions.h"
#include "canvo/project/Device.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "canvo/project/View.h"
#include "canvo/project/settings/Skill.h"
#include "canvo/sdf/ActorTypeRegistry.h"
#include "canvo/sdf/schematic/ActorItem.h"
#include "canvo/sdf/schematic/Model.h"
#include "canvo/sdf/schematic/View.h"
#include "canvo/sdf/unitdialog/UnitDialog.h"
#include "canvo/variablemanager/MainView.h"
#include "canvo/variablemanager/Model.h"
#include "morlin/device/model/DeviceInstance.h"
#include "tessil/thread/XTime.h"
#include "tyk/qt/log/View.h"
#include "tyk/qt/log/Window.h"
#include "tyk/qt/tests/WaitFor.h"
#include "tyk/qt/translation/Manager.h"
#include "vantel/MainWindow.h"
#include "vantel/menu/File.h"
#include "vantel/toolbar/Bar.h"

namespace mainwindowtest {
namespace {

using xvfbtest::keepAndRead;

QStringList menuTitles(const vantel::MainWindow* window) {
  QStringList titles;
  for (QAction* const action : window->menuBar()->actions()) {
    if (action->menu() && action->isVisible()) {
      titles << action->text();
    }
  }
  return titles;
}

class GermanWindowTest : public DiagramWindowFixture {
protected:
  void SetUp() override {
    DiagramWindowFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(chooseLanguage(QStringLiteral("de")));
    ASSERT_TRUE(languageAction(QStringLiteral("en")));
  }

  /// Opens a saved lesson project: the robot, the global variable `dist` and a chart whose step
  /// runs the diagram "Drive" until the transition's condition holds (by default until the run is
  /// stopped); shows the diagram's tab.
  void openLesson(const char* step = "Step1", const char* condition = "false") {
    examples::ProjectBuilder builder;
    builder.device("TYK GmbH Rovalo", "Robot");
    builder.global("dist", "float", tyk::core::variant::Variant(0.0f));
    const auto diagram = builder.diagram("Drive");
    builder.step(step, diagram, util::XTime(0.01));
    builder.transition(condition);
    openBuilt(builder, QStringLiteral("lesson.vtpx"), QStringLiteral("Drive"));
  }

  /// Opens the block's dialog as a double-click on its body does (the body's middle holds the
  /// block's name, where a double-click renames).
  canvo::sdf::unitdialog::UnitDialog* openDialog(const canvo::sdf::model::ActorItemPtr& block) {
    scene->actorItemDoubleClickCallback(block->index(), QPoint());
    canvo::sdf::unitdialog::UnitDialog* dialog = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
          dialog = window->findChild<canvo::sdf::unitdialog::UnitDialog*>();
          return dialog && dialog->isVisible();
        },
        5000);
    return shown ? dialog : nullptr;
  }

  /// The menu bar holds these menus, in this order, among others.
  void expectMenus(const QStringList& expected) const {
    const QStringList titles = menuTitles(window);
    int last = -1;
    for (const QString& title : expected) {
      EXPECT_GT(titles.indexOf(title), last) << title.toStdString() << " in " << titles.join(' ').toStdString();
      last = std::max(last, titles.indexOf(title));
    }
  }

  QStringList tabTexts(const QWidget* dialog) const {
    QStringList texts;
    for (const QTabBar* const bar : dialog->findChildren<QTabBar*>()) {
      for (int i = 0; i < bar->count(); ++i) {
        texts << bar->tabText(i);
      }
    }
    return texts;
  }

  QStringList tableHeader() const {
    QStringList header;
    const auto views = window->findChildren<canvo::variablemanager::MainView*>();
    if (!views.isEmpty()) {
      const QStandardItemModel* const table = views.first()->model();
      for (int column = 0; column < table->columnCount(); ++column) {
        header << table->headerData(column, Qt::Horizontal).toString();
      }
    }
    return header;
  }
};

TEST_F(GermanWindowTest, TheLessonsWindowsShowNoEnglishTextAndFollowALanguageChangeAtOnce) {
  openLesson();
  const auto constant = drop("TYK GmbH Constant", "Constant", generic(), QPointF(0, 0));
  const auto drive =
      drop("TYK GmbH Rovalo Drive System", "Drive System", robot->deviceInstance().get(), QPointF(220, 0));
  ASSERT_TRUE(constant && drive);
  join(constant, "out", drive, "vx_set");

  expectMenus({"&Datei", "&Bearbeiten", "&Simulation", "&Ansicht", "&Fenster", "&Hilfe"});
  // Qt's own dialogs and message box buttons through Qt's German translation.
  EXPECT_EQ(QStringLiteral("Abbrechen"), QCoreApplication::translate("QPlatformTheme", "Cancel"));
  EXPECT_EQ(QStringLiteral("Suchen in:"), QCoreApplication::translate("QFileDialog", "Look in:"));
  EXPECT_EQ(QStringList(), keepAndRead(QStringLiteral("german_main_window"), window));

  // Each top menu opened, as a click on its title opens it.
  for (QAction* const top : window->menuBar()->actions()) {
    if (!top->menu() || !top->isVisible()) {
      continue;
    }
    window->menuBar()->setActiveAction(top);
    ASSERT_WAIT_TRUE(top->menu()->isVisible()) << top->text().toStdString();
    const QString name = QStringLiteral("german_menu_") + top->text().remove(QLatin1Char('&')).toLower();
    EXPECT_EQ(QStringList(), keepAndRead(name)) << name.toStdString();
    top->menu()->hide();
    ASSERT_WAIT_TRUE(!top->menu()->isVisible());
  }

  // File, Open Example: every example of the installation under its German title and line, none
  // under the English one.
  QSettings().setValue(QStringLiteral("examplesdir"), QStringLiteral(EDITOR_INSTALL_DIR "/examples"));
  QMenu* const file = window->menuBar()->actions().value(0) ? window->menuBar()->actions().value(0)->menu() : nullptr;
  ASSERT_TRUE(file);
  QMenu* const examples = file->findChild<QMenu*>(QStringLiteral("ExampleMenu"));
  ASSERT_TRUE(examples);
  window->menuBar()->setActiveAction(file->menuAction());
  ASSERT_WAIT_TRUE(file->isVisible());
  file->setActiveAction(examples->menuAction());
  QTest::keyClick(file, Qt::Key_Right);
  ASSERT_WAIT_TRUE(examples->isVisible());
  QFile englishReadme(QStringLiteral(EDITOR_INSTALL_DIR "/examples/README.md"));
  ASSERT_TRUE(englishReadme.open(QIODevice::ReadOnly));
  const auto englishTexts = vantel::menu::File::exampleTexts(QString::fromUtf8(englishReadme.readAll()));
  ASSERT_FALSE(englishTexts.isEmpty());
  int listed = 0;
  for (QAction* const entry : examples->actions()) {
    const QString fileName = entry->data().toString();
    ASSERT_TRUE(englishTexts.contains(fileName)) << entry->text().toStdString();
    const auto& english = englishTexts[fileName];
    EXPECT_FALSE(entry->text().contains(english.title) || entry->text().contains(english.line))
        << fileName.toStdString() << ": " << entry->text().toStdString();
    ++listed;
  }
  EXPECT_EQ(listed, englishTexts.size());
  EXPECT_EQ(QStringList(), keepAndRead(QStringLiteral("german_menu_examples")));
  file->hide();
  ASSERT_WAIT_TRUE(!file->isVisible());

  // The block's dialog beside the diagram.
  // At the advanced level every block has a dialog, with the tabs of its ports and state.
  project->skill()->setTypeSystemFeatureSkillLevel(canvo::project::settings::Skill::SKILL_ADVANCED);
  canvo::sdf::unitdialog::UnitDialog* const dialog = openDialog(drive);
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  EXPECT_EQ(QStringList(), keepAndRead(QStringLiteral("german_block_dialog"), dialog));

  // The robot dialog and the World window.
  QWidget* const robotDialog = robot->widget("dialog", true);
  ASSERT_TRUE(robotDialog);
  robotDialog->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(robotDialog));
  EXPECT_EQ(QStringList(), keepAndRead(QStringLiteral("german_robot_dialog"), robotDialog));
  robotDialog->hide();
  QToolButton* const world =
      window->toolBar()->findChild<QToolButton*>(QStringLiteral("TYK GmbH Rovalo WorldButton"));
  ASSERT_TRUE(world);
  QList<QWidget*> before;
  for (QWidget* const shown : QApplication::topLevelWidgets()) {
    if (shown->isVisible()) {
      before << shown;
    }
  }
  QTest::mouseClick(world, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(QStringList(), keepAndRead(QStringLiteral("german_world_window")));
  for (QWidget* const shown : QApplication::topLevelWidgets()) {
    if (shown->isVisible() && !before.contains(shown)) {
      shown->close();
    }
  }

  // The variable table after a run, and the Messages window's lines about it.
  const MessagesFeed feed;
  connectRobot();
  project->startAllAction()->trigger();
  ASSERT_WAIT_TRUE(project->getExecutionState() == morlin::sim::ExecutionState::RUNNING);
  project->terminateAction()->trigger();
  ASSERT_WAIT_TRUE(project->getMode() == canvo::project::Project::EditMode);
  EXPECT_EQ((QStringList{"Name", "Typ", "Wert", "Letzter Lauf"}), tableHeader());
  EXPECT_EQ(QStringLiteral("Hauptprogramm"), window->programView()->tabText(0));
  EXPECT_EQ(QStringList(), keepAndRead(QStringLiteral("german_after_run"), window));
  // The main program's tab, clicked, shows the chart with the variable table.
  QTabBar* const tabs = window->programView()->tabBar();
  QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
  ASSERT_WAIT_EQ(0, window->programView()->currentIndex());
  EXPECT_EQ(QStringList(), keepAndRead(QStringLiteral("german_variable_table"), window));
  QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
  ASSERT_WAIT_EQ(1, window->programView()->currentIndex());

  // View, Messages Window: the editor's lines about the run in German.
  canvo::Actions::singleton()->messagesWindowAction.trigger();
  ASSERT_WAIT_TRUE(window->logWindow()->isVisible());
  const auto* const messages = window->logWindow()->findChild<tyk::qt::log::View*>();
  ASSERT_TRUE(messages);
  ASSERT_WAIT_TRUE(messages->toPlainText().contains(QStringLiteral("Mit dem Gerät „Robot“ verbunden.")))
      << messages->toPlainText().toStdString();
  EXPECT_TRUE(messages->toPlainText().contains(QStringLiteral("Hinweis: Simulation beendet")))
      << messages->toPlainText().toStdString();
  EXPECT_FALSE(messages->toPlainText().contains(QStringLiteral("Connected to device")));
  EXPECT_EQ(QStringList(), keepAndRead(QStringLiteral("german_messages_window"), window->logWindow()));
  canvo::Actions::singleton()->messagesWindowAction.trigger();
  ASSERT_WAIT_TRUE(!window->logWindow()->isVisible());

  // English chosen in the Languages menu: the open windows follow at once, and so back.
  const QStringList germanTabs = tabTexts(dialog);
  languageAction(QStringLiteral("en"))->trigger();
  expectMenus({"&File", "&Edit", "&Simulation", "&View", "&Window", "&Help"});
  EXPECT_EQ((QStringList{"Name", "Type", "Value", "Last run"}), tableHeader());
  EXPECT_EQ(QStringLiteral("Main program"), window->programView()->tabText(0));
  EXPECT_NE(germanTabs, tabTexts(dialog)) << germanTabs.join(' ').toStdString();
  // What the screen shows is English now: its picture reads the English menu titles.
  const QStringList english = keepAndRead(QStringLiteral("german_switched_to_english"), window);
  // (The underlined F of "File" reads as "Eile".)
  for (const char* title : {"Edit", "View", "Window", "Help", "Main program"}) {
    EXPECT_TRUE(english.contains(QString::fromUtf8(title)))
        << title << " not read in " << english.join(' ').toStdString();
  }
  languageAction(QStringLiteral("de"))->trigger();
  expectMenus({"&Datei", "&Bearbeiten", "&Simulation", "&Ansicht", "&Fenster", "&Hilfe"});
  EXPECT_EQ(germanTabs, tabTexts(dialog));
  EXPECT_EQ(QStringLiteral("Hauptprogramm"), window->programView()->tabText(0));
  EXPECT_EQ(QStringList(), keepAndRead(QStringLiteral("german_switched_back"), window));
}

// What goes wrong in the first two lessons, told in German: the robot at an address where none is
// known (the Messages window, the connect button's tool tip, the robot dialog's log) and a chart
// whose condition names a variable the project does not have (the box that refuses the start and
// the Messages window), the variable parts (the address, the step, the condition) as they are.
TEST_F(GermanWindowTest, TheFaultsOfTheFirstLessonsReadInGerman) {
  openLesson("Count", "dst >= 100");
  const MessagesFeed feed;
  const auto* const messages = window->logWindow()->findChild<tyk::qt::log::View*>();
  ASSERT_TRUE(messages);

  // The robot at an address where none is known.
  QComboBox* const field = robotControl().field;
  QToolButton* const button = robotControl().button;
  ASSERT_TRUE(field && button);
  QTest::mouseClick(field->lineEdit(), Qt::LeftButton);
  field->lineEdit()->selectAll();
  QTest::keyClicks(field, QStringLiteral("myrobot"));
  QTest::keyClick(field, Qt::Key_Return);
  const QString reason = QStringLiteral("Unter der Adresse „myrobot“ ist kein Roboter bekannt");
  ASSERT_WAIT_EQ(button->toolTip(), QStringLiteral("Nicht verbunden.\n") + reason);
  ASSERT_WAIT_TRUE(messages->toPlainText().contains(QStringLiteral("Keine Verbindung zum Gerät „Robot“: ") + reason))
      << messages->toPlainText().toStdString();
  QWidget* const robotDialog = robot->widget("dialog", true);
  ASSERT_TRUE(robotDialog);
  robotDialog->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(robotDialog));
  // The log at the bottom of the Base tab (the Manipulator tab has one of its own).
  const auto logs = robotDialog->findChildren<tyk::qt::log::View*>(QStringLiteral("log"));
  const auto baseLogShows = [&] {
    return std::any_of(logs.begin(), logs.end(),
                       [&](const tyk::qt::log::View* log) { return log->toPlainText().contains(reason); });
  };
  const bool shows = QTest::qWaitFor(baseLogShows, 10000);
  QStringList shown;
  for (const tyk::qt::log::View* const log : logs) {
    shown << log->toPlainText();
  }
  ASSERT_TRUE(shows) << shown.join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(QStringList(), keepAndRead(QStringLiteral("german_robot_dialog_refused"), robotDialog));
  robotDialog->hide();

  // Start all: the chart's condition names "dst", which the project does not have.
  project->startAllAction()->trigger();
  ASSERT_WAIT_TRUE(!errors.boxes().empty());
  const std::vector<ShownBox> boxes = errors.takeBoxes();
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ(QStringLiteral("Programm nicht gestartet"), boxes.front().title);
  const QString fault = QStringLiteral(
      "Transition nach dem Schritt „Count“, Bedingung „dst >= 100“: Unbekannte Variable „dst“ in Spalte 1.");
  EXPECT_EQ(fault, boxes.front().informativeText);
  ASSERT_WAIT_TRUE(messages->toPlainText().contains(fault)) << messages->toPlainText().toStdString();
  EXPECT_EQ(project->getMode(), canvo::project::Project::EditMode);
  canvo::Actions::singleton()->messagesWindowAction.trigger();
  ASSERT_WAIT_TRUE(window->logWindow()->isVisible());
  EXPECT_EQ(QStringList(), keepAndRead(QStringLiteral("german_messages_faults"), window->logWindow()));
}

} // namespace
} // namespace mainwindowtest
