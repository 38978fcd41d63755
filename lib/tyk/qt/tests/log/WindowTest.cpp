#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QSettings>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "TemporarySettings.h"
#include "log/LogTestSupport.h"
#include "tyk/core/Log.h"
#include "tyk/qt/log/View.h"
#include "tyk/qt/log/Window.h"

using tyk::qt::log::Log;
using tyk::qt::log::View;
using tyk::qt::log::Window;

namespace {

TEST(WindowTest, ClosingTheDockUnchecksItsAction) {
  QAction toggle(QStringLiteral("Log"), nullptr);
  toggle.setCheckable(true);
  Window window(&toggle);
  EXPECT_EQ(window.objectName(), QStringLiteral("LogMessageWindow"));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Messages Window"));

  window.show();
  EXPECT_TRUE(toggle.isChecked());
  window.close();
  EXPECT_FALSE(toggle.isChecked());

  toggle.trigger(); // checks it
  EXPECT_TRUE(window.isVisible());
  toggle.trigger();
  EXPECT_FALSE(window.isVisible());
  toggle.setChecked(true);
  window.updateAction();
  EXPECT_FALSE(toggle.isChecked());
}

// With German chosen the run's lines read in German in the Messages window: the level, the
// message and its reason (a message carried whole, as the run's log hands it on; a block's own
// message inside the run's line for it), the names kept as the run wrote them, a block's printed
// text as it is.
TEST(WindowTest, WithGermanChosenTheRunsLinesReadInGerman) {
  QTranslator german;
  ASSERT_TRUE(german.load(QStringLiteral(TYK_QT_TRANSLATIONS_DIR "/tyk_qt_de.qm")));
  QCoreApplication::installTranslator(&german);
  QTranslator run;
  ASSERT_TRUE(run.load(QStringLiteral(TYK_QT_TRANSLATIONS_DIR "/morlin_de.qm")));
  QCoreApplication::installTranslator(&run);
  QTranslator script;
  ASSERT_TRUE(script.load(QStringLiteral(TYK_QT_TRANSLATIONS_DIR "/blk_custom_pythonscript_sim_de.qm")));
  QCoreApplication::installTranslator(&script);
  Log::init(false);
  Window window(nullptr);
  window.show();
  const tyk::core::Message skipped =
      TYK_MESSAGE("morlin::sdf::sim::SimulationStepGenerator", "Skipping actor \"%1\": %2!")
          .arg("Read speed")
          .arg(TYK_MESSAGE("morlin::sdf::sim::SimulationStepGenerator", "there is no global variable \"%1\"")
                   .arg("speed"));
  const std::string level = "Warning: ";
  Log::singleton()->postLog(level + skipped.english(), 255,
                            {{level.size(), skipped.english().size(), skipped}});
  const tyk::core::Message noScript =
      TYK_MESSAGE("morlin::sim::BlockLines", "Block \"%1\" reports an error: %2")
          .arg("Script")
          .arg(TYK_MESSAGE("kavrik::units::custom::PythonUnit", "No script"));
  const std::string error = "Error: ";
  Log::singleton()->postLog(error + noScript.english(), 255,
                            {{error.size(), noScript.english().size(), noScript}});
  // What a block prints is its own text inside the line: shown as it is, never as a word of the
  // language ("output" is one of the messages' words).
  const tyk::core::Message printed = TYK_MESSAGE("morlin::sim::BlockLines", "Block \"%1\" says: %2")
                                         .arg("Print")
                                         .arg(tyk::core::Message::verbatim("output"));
  const std::string note = "Note: ";
  Log::singleton()->postLog(note + printed.english(), 255,
                            {{note.size(), printed.english().size(), printed}});
  EXPECT_TRUE(QTest::qWaitFor([&] {
    return window.view()->toPlainText().contains(QStringLiteral("meldet: output"));
  })) << window.view()->toPlainText().toStdString();
  EXPECT_EQ(
      window.view()->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts),
      (QStringList{QStringLiteral("Warnung: Der Block „Read speed“ wird übersprungen: Es gibt keine globale "
                                  "Variable „speed“!"),
                   QStringLiteral("Fehler: Block „Script“ meldet einen Fehler: Kein Skript"),
                   QStringLiteral("Hinweis: Block „Print“ meldet: output")}));
  Log::done();
  QCoreApplication::removeTranslator(&script);
  QCoreApplication::removeTranslator(&run);
  QCoreApplication::removeTranslator(&german);
}

TEST(WindowTest, ShowsTheProcessWideDocumentAndSurvivesItsEnd) {
  Window before(nullptr);
  EXPECT_TRUE(before.view()->toPlainText().isEmpty());

  Log::init(false);
  Log::singleton()->log(QStringLiteral("hello"));
  Window window(nullptr);
  window.show();
  EXPECT_EQ(window.view()->document(), Log::singleton());
  EXPECT_TRUE(window.view()->toPlainText().endsWith(QStringLiteral("hello")));
  Log::done();
  // The view goes on with an empty document of its own.
  window.resize(300, 200);
  window.repaint();
  QApplication::processEvents();
  EXPECT_TRUE(window.view()->toPlainText().isEmpty());
}

TEST(WindowTest, ShowsInformationByDefaultAndKeepsTheChosenLevel) {
  tyk::qt::tests::TemporarySettings settings;
  Log::init(false);
  Log::singleton()->postLog(QStringLiteral("Debug: Actor registered 7  blk"), 0);
  Log::singleton()->postLog(QStringLiteral("Loading symbol \"x\""), 1);
  Log::singleton()->postLog(QStringLiteral("Note: Connected"), 2);
  Log::singleton()->postLog(QStringLiteral("Warning: refused"), 3);
  QCoreApplication::sendPostedEvents(nullptr, Log::MessageReceivedEvent::EventType);
  {
    Window window(nullptr);
    window.show();
    QComboBox* const levels = window.levelList();
    ASSERT_TRUE(levels);
    EXPECT_EQ(levels->currentText(), QStringLiteral("Information, warnings and errors"));
    EXPECT_EQ(window.view()->toPlainText().trimmed(), QStringLiteral("Note: Connected\nWarning: refused"));
    // One step down the list: the details (loading lines) too, stored for the next start.
    levels->setFocus();
    QTest::keyClick(levels, Qt::Key_Down);
    EXPECT_EQ(levels->currentText(), QStringLiteral("Details"));
    EXPECT_EQ(window.view()->toPlainText().trimmed(),
              QStringLiteral("Loading symbol \"x\"\nNote: Connected\nWarning: refused"));
    EXPECT_EQ(QSettings().value(QStringLiteral("Log/level")).toString(), QStringLiteral("VERBOSE"));
  }
  QSettings().setValue(QStringLiteral("Log/level"), QStringLiteral("debug"));
  Window again(nullptr);
  EXPECT_EQ(again.levelList()->currentText(), QStringLiteral("Everything (debug)"));
  EXPECT_TRUE(again.view()->toPlainText().startsWith(QStringLiteral("\nDebug: Actor registered")) ||
              again.view()->toPlainText().startsWith(QStringLiteral("Debug: Actor registered")));
  Log::done();
}

// Choosing another level rebuilds the shown lines while the window's view follows the end of the
// document: the view's cursor moves with each change, and a rebuild that let the document tell
// the view of its change halfway (as clearing it does) left the document holding the view's freed
// cursor, which the next line written then used. Many choices in a row, each with lines after it.
TEST(WindowTest, ChoosingLevelsAgainAndAgainWhileTheViewFollowsKeepsTheLines) {
  tyk::qt::tests::TemporarySettings settings;
  Log::init(false);
  {
    Window window(nullptr);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QComboBox* const levels = window.levelList();
    ASSERT_TRUE(levels);
    levels->setFocus();
    for (int round = 0; round < 60; ++round) {
      Log::singleton()->postLog(QStringLiteral("Loading %1").arg(round), 1);
      Log::singleton()->postLog(QStringLiteral("Warning: %1").arg(round), 3);
      QCoreApplication::sendPostedEvents(nullptr, Log::MessageReceivedEvent::EventType);
      QTest::keyClick(levels, round % 2 ? Qt::Key_Up : Qt::Key_Down);
      QApplication::processEvents();
    }
    EXPECT_TRUE(window.view()->toPlainText().contains(QStringLiteral("Warning: 59")));
    EXPECT_EQ(window.view()->textCursor().position(), window.view()->document()->characterCount() - 1)
        << "the view follows the end";
  }
  Log::done();
}

TEST(WindowTest, LevelNames) {
  EXPECT_EQ(Window::levelOf(QStringLiteral(" warning "), 2), 3);
  EXPECT_EQ(Window::levelOf(QStringLiteral("NONE"), 2), 2);
  EXPECT_EQ(Window::levelNames().value(0), QStringLiteral("DEBUG"));
}

TEST(ViewTest, FollowsTheEndOfItsDocument) {
  Log log;
  View view;
  view.setDocument(&log);
  view.resize(200, 80);
  view.show();
  for (int i = 0; i < 50; ++i) {
    log.log(QString::number(i));
  }
  QApplication::processEvents();
  EXPECT_TRUE(view.isReadOnly());
  EXPECT_GT(view.verticalScrollBar()->maximum(), 0);
  // The newest line, where the cursor stands, is inside the visible area.
  EXPECT_GT(view.verticalScrollBar()->value(), 0);
  EXPECT_TRUE(view.viewport()->rect().contains(view.cursorRect()));
  EXPECT_EQ(view.textCursor().position(), log.characterCount() - 1);
}

TEST(ViewTest, AHiddenViewShowsTheNewestLineOnceItIsShown) {
  Log log;
  View view;
  view.resize(200, 80);
  view.setDocument(&log);
  for (int i = 0; i < 50; ++i) {
    log.log(QString::number(i));
  }
  view.show();
  QApplication::processEvents();
  EXPECT_GT(view.verticalScrollBar()->value(), 0);
  EXPECT_TRUE(view.viewport()->rect().contains(view.cursorRect()));
  EXPECT_EQ(view.textCursor().position(), log.characterCount() - 1);
  // Lines that come while it is hidden again are followed as well.
  view.hide();
  for (int i = 50; i < 100; ++i) {
    log.log(QString::number(i));
  }
  view.show();
  QApplication::processEvents();
  EXPECT_TRUE(view.viewport()->rect().contains(view.cursorRect()));
  EXPECT_EQ(view.textCursor().position(), log.characterCount() - 1);
}

TEST(ViewTest, ContextMenuEndsWithTheHelpAction) {
  View view;
  QAction help(QStringLiteral("Help"), nullptr);
  view.setHelpAction(&help);
  view.show();
  // Read while the menu is open: the view deletes it afterwards.
  int count = 0;
  QAction* last = nullptr;
  bool separatorBeforeLast = false;
  QTimer::singleShot(0, [&] {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      const QList<QAction*> shown = popup->actions();
      count = shown.size();
      last = shown.value(count - 1);
      separatorBeforeLast = count >= 2 && shown[count - 2]->isSeparator();
      popup->close();
    }
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), view.mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(view.viewport(), &event);
  ASSERT_GE(count, 3);
  EXPECT_EQ(last, &help);
  EXPECT_TRUE(separatorBeforeLast);
}

} // namespace
