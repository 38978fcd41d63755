// The project's undo, redo and run actions in a tool bar on a real X server (the Xvfb fixture):
// the standard Undo and Redo keys and clicks on the buttons, and a picture of the tool bar grabbed
// from the X server, kept as a test artefact, in which the normal and the disabled undo icon differ.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QMainWindow>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUndoCommand>
#include <QUndoStack>

#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "canvo/project/Project.h"

namespace {

class NoOp : public QUndoCommand {
public:
  explicit NoOp(const QString& text) { setText(text); }
  void redo() override {}
  void undo() override {}
};

// Pixels of the picture that are clearly the blue of the undo arrow.
int bluePixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.blue() > 120 && c.blue() > c.red() + 60 && c.blue() > c.green() + 40) {
        ++count;
      }
    }
  }
  return count;
}

class ToolBarTest : public ::testing::Test {
protected:
  void SetUp() override {
    window.reset(new QMainWindow);
    toolBar = window->addToolBar("Project");
    for (QAction* action : {project.undoAction(), project.redoAction(), project.startAllAction(),
                            project.startAction(), project.suspendAction(), project.terminateAction()}) {
      toolBar->addAction(action);
      window->addAction(action);
    }
    window->resize(400, 120);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 20000));
  }

  QToolButton* button(QAction* action) const {
    return qobject_cast<QToolButton*>(toolBar->widgetForAction(action));
  }

  // The undo button as the X server shows it.
  QImage grabUndoButton() const {
    QApplication::processEvents();
    QToolButton* const undo = button(project.undoAction());
    const QPoint at = undo->mapTo(window.get(), QPoint(0, 0));
    const QPixmap shot =
        window->screen()->grabWindow(window->winId(), at.x(), at.y(), undo->width(), undo->height());
    return shot.toImage();
  }

  canvo::project::Project project;
  std::unique_ptr<QMainWindow> window;
  QToolBar* toolBar = nullptr;
};

TEST_F(ToolBarTest, KeysAndClicksUndoAndRedoAndTheIconShowsTheState) {
  ASSERT_EQ("xcb", QGuiApplication::platformName().toStdString());
  const QImage disabled = grabUndoButton();
  project.undoStack()->push(new NoOp("first"));
  project.undoStack()->push(new NoOp("second"));
  ASSERT_TRUE(project.undoAction()->isEnabled());
  const QImage enabled = grabUndoButton();

  QTest::keySequence(window.get(), QKeySequence(QKeySequence::Undo));
  EXPECT_EQ(1, project.undoStack()->index());
  QTest::keySequence(window.get(), QKeySequence(QKeySequence::Redo));
  EXPECT_EQ(2, project.undoStack()->index());
  QTest::mouseClick(button(project.undoAction()), Qt::LeftButton);
  QTest::mouseClick(button(project.undoAction()), Qt::LeftButton);
  EXPECT_EQ(0, project.undoStack()->index());
  EXPECT_FALSE(project.undoAction()->isEnabled());
  QTest::mouseClick(button(project.redoAction()), Qt::LeftButton);
  EXPECT_EQ(1, project.undoStack()->index());

  // While undo and redo are switched off, neither keys nor clicks change the stack.
  project.setUndoRedoEnabled(false);
  QTest::keySequence(window.get(), QKeySequence(QKeySequence::Undo));
  QTest::mouseClick(button(project.redoAction()), Qt::LeftButton);
  EXPECT_EQ(1, project.undoStack()->index());
  project.setUndoRedoEnabled(true);

  const QString artefacts = QStringLiteral(CANVO_TEST_ARTEFACTS);
  QDir().mkpath(artefacts);
  QApplication::processEvents();
  const QPixmap toolBarShot = window->screen()->grabWindow(window->winId());
  EXPECT_TRUE(toolBarShot.save(artefacts + "/project_toolbar.png"));
  EXPECT_TRUE(QFile::exists(artefacts + "/project_toolbar.png"));

  EXPECT_GT(bluePixels(enabled), 10) << "the normal undo icon is blue";
  EXPECT_EQ(0, bluePixels(disabled)) << "the disabled undo icon is grey";
}

} // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QFile display(QStringLiteral(CANVO_XVFB_STATE "/display"));
  if (!display.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "No X server of the test fixture: skipped\n");
    return 77;
  }
  qputenv("DISPLAY", ":" + display.readAll().trimmed());
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
