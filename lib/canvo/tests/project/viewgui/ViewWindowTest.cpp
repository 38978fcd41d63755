// The project view in a window on a real X server (the Xvfb fixture): the example project opened,
// tabs switched with Ctrl+PageDown, the tab menu opened by a right click on the tab bar, a tab
// locked from it, the running marks of a real run through the engine, and the close question
// answered through the message box's buttons, and F1 and a block's Help entry asking the desktop
// for that block's page of the built help set. Pictures of the tab bar and of the diagram are
// grabbed from the X server, kept as test artefacts, and their pixels checked.
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include "../../xvfb/Xdotool.h"
#include "ViewFixture.h"
#include "canvo/Actions.h"
#include "canvo/HelpSystem.h"
#include "canvo/project/GlobalVariable.h"
#include "canvo/project/SDFView.h"
#include "canvo/project/SFCView.h"
#include "canvo/sdf/model/Model.h"
#include "canvo/sdf/schematic/Model.h"
#include "canvo/sdf/schematic/View.h"
#include "canvo/sfc/schematic/View.h"
#include "morlin/sdf/model/Model.h"

using State = morlin::sim::ExecutionState;

namespace viewtest {
namespace {

const int WaitMs = 5000;

bool isGreen(const QColor& c) {
  return c.green() > 120 && c.green() > c.red() + 60 && c.green() > c.blue() + 60;
}
bool isBlue(const QColor& c) {
  return c.blue() > 120 && c.blue() > c.red() + 40 && c.blue() > c.green() + 40;
}

int count(const QImage& image, bool (*kind)(const QColor&)) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      n += kind(image.pixelColor(x, y));
    }
  }
  return n;
}

/// The mean position of the pixels of the kind: the centre of a round mark.
QPoint centreOf(const QImage& image, bool (*kind)(const QColor&)) {
  qint64 x = 0;
  qint64 y = 0;
  int n = 0;
  for (int row = 0; row < image.height(); ++row) {
    for (int column = 0; column < image.width(); ++column) {
      if (kind(image.pixelColor(column, row))) {
        x += column;
        y += row;
        ++n;
      }
    }
  }
  return n ? QPoint(int(x / n), int(y / n)) : QPoint(-1, -1);
}

bool isGrey(const QColor& c) {
  return qAbs(c.red() - c.green()) < 8 && qAbs(c.green() - c.blue()) < 8 && c.red() > 100;
}

// Takes the pages the help would open instead of the desktop's browser.
class PageCatcher : public QObject {
  Q_OBJECT
public:
  QList<QUrl> pages;
public slots:
  void open(const QUrl& url) { pages << url; }
};

class ViewWindowTest : public ViewFixture {
protected:
  void SetUp() override {
    ViewFixture::SetUp();
    ASSERT_EQ("xcb", QGuiApplication::platformName().toStdString());
    view->move(20, 20);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    showActive();
    tabBar = view->findChild<QTabBar*>();
    ASSERT_TRUE(tabBar);
    QDir().mkpath(artefacts);
  }

  /// A part of the window as the X server shows it.
  QImage grab(QWidget* widget, const QRect& rect) const {
    QApplication::processEvents();
    const QPoint at = widget->mapTo(view, rect.topLeft());
    return view->screen()->grabWindow(view->winId(), at.x(), at.y(), rect.width(), rect.height()).toImage();
  }
  /// The tab's part of the tab bar.
  QImage grabTab(int tab) const { return grab(tabBar, tabBar->tabRect(tab)); }
  void save(const QString& name) const {
    QApplication::processEvents();
    EXPECT_TRUE(view->screen()->grabWindow(view->winId()).save(artefacts + "/" + name));
  }

  /// The entries of the menu that a right click on the tab opens; `choose` is triggered.
  QStringList tabMenu(int tab, const QString& choose = QString()) {
    return rightClickMenu(tabBar, tabBar->tabRect(tab).center(), choose);
  }
  QStringList rightClickMenu(QWidget* widget, const QPoint& at, const QString& choose = QString()) {
    return xvfbtest::rightClickMenu(widget, at, choose);
  }

  const QString artefacts = QStringLiteral(CANVO_TEST_ARTEFACTS);
  QTabBar* tabBar = nullptr;
};

TEST_F(ViewWindowTest, TabsKeysAndTheTabMenuWithALockedDiagram) {
  const auto count = subprogram("Count");
  const auto dbl = subprogram("Double");
  view->on_raiseView(count->subprogram(), false);
  view->on_raiseView(dbl->subprogram(), false);
  ASSERT_EQ((QStringList{"Main program", "Count", "Double"}), tabTexts());
  QTest::keyClick(view, Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(1, view->currentIndex());
  QTest::keyClick(view, Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(2, view->currentIndex());
  QTest::keyClick(view, Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(0, view->currentIndex()) << "from the last tab to the first";
  QTest::keyClick(view, Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(2, view->currentIndex());
  QTest::mouseClick(tabBar, Qt::LeftButton, Qt::NoModifier, tabBar->tabRect(1).center());
  ASSERT_EQ(1, view->currentIndex());
  EXPECT_TRUE(view->cornerWidget(Qt::TopRightCorner)->isVisible()) << "a subprogram tab has the close button";
  save("project_view_tabs.png");

  EXPECT_EQ((QStringList{"Rename...", "-", "Close"}), tabMenu(1)) << "no lock without the password";
  EXPECT_EQ(QStringList(), tabMenu(0)) << "the main program's tab has no menu without the password";

  QWidget* const diagram = view->sdfView(count)->diagramView()->viewport();
  const QRect corner(2, 2, 4, 4);
  const QColor open = grab(diagram, corner).pixelColor(1, 1);
  ASSERT_TRUE(project->validatePassword(QString()));
  EXPECT_EQ((QStringList{"Rename...", "Lock", "Hide", "-", "Close"}), tabMenu(1, "Lock"));
  EXPECT_EQ(1, count->subprogram()->protection());
  EXPECT_TRUE(QTest::qWaitFor([&] { return grab(diagram, corner).pixelColor(1, 1) == QColor(240, 240, 240); },
                              WaitMs))
      << "a locked diagram is grey";
  EXPECT_NE(QColor(240, 240, 240), open) << "an open diagram is not grey";
  save("project_view_locked.png");
  EXPECT_EQ(QStringList{"Unlock"}, tabMenu(1, "Unlock"));
  EXPECT_EQ(0, count->subprogram()->protection());
  EXPECT_TRUE(QTest::qWaitFor([&] { return grab(diagram, corner).pixelColor(1, 1) == open; }, WaitMs));
}

TEST_F(ViewWindowTest, ARightClickOnTheChartsEmptyAreaOffersTheOriginalSize) {
  ASSERT_EQ(0, view->currentIndex());
  auto* const chart = qobject_cast<canvo::project::SFCView*>(view->widget(0));
  ASSERT_TRUE(chart);
  QWidget* const viewport = chart->chartView()->viewport();
  chart->chartView()->scale(2, 2);
  const QPoint empty = viewport->rect().bottomRight() - QPoint(10, 10);
  ASSERT_TRUE(chart->chartView()->items(empty).isEmpty());
  EXPECT_EQ(QStringList{"Original size"}, rightClickMenu(viewport, empty, "Original size"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return chart->chartView()->transform().isIdentity(); }, WaitMs))
      << "the chart is back at its original size";
}

TEST_F(ViewWindowTest, TheDeleteKeyRemovesTheSelectionOfTheCurrentDiagram) {
  const auto count = subprogram("Count");
  view->on_raiseView(count->subprogram(), true);
  // The main window carries the shared edit actions and so their keys.
  view->addAction(&canvo::Actions::singleton()->removeAction);
  const auto texts = [&count] {
    int n = 0;
    for (const auto& index : count->data(canvo::sdf::model::ModelIndex::null, canvo::sdf::model::AllItemsRole)
                                 .value<canvo::sdf::model::ModelIndexList>()) {
      n += count->data(index, canvo::sdf::model::ItemTypeRole).toInt() == canvo::sdf::model::TextType;
    }
    return n;
  };
  count->addTextItem(QPointF(40, 40), QStringLiteral("a note"));
  const int before = texts();
  ASSERT_GT(before, 0);
  canvo::sdf::schematic::View* const diagram = view->sdfView(count)->diagramView();
  // A new comment opens for editing; a click on the empty diagram ends that, as for a person.
  diagram->setFocus();
  QTest::mouseClick(diagram->viewport(), Qt::LeftButton, Qt::NoModifier,
                    diagram->viewport()->rect().bottomRight() - QPoint(20, 20));
  view->sdfView(count)->model()->selectAll();
  ASSERT_FALSE(view->sdfView(count)->model()->focusItem());
  QTest::keyClick(diagram->viewport(), Qt::Key_Delete);
  EXPECT_EQ(0, texts());
  project->undoStack()->undo();
  EXPECT_EQ(before, texts());
  view->removeAction(&canvo::Actions::singleton()->removeAction);
}

TEST_F(ViewWindowTest, RunningMarksOfARealRun) {
  const auto count = subprogram("Count");
  view->on_raiseView(count->subprogram(), true);
  ASSERT_EQ(1, view->currentIndex());
  EXPECT_EQ(0, ::viewtest::count(grabTab(1), isGreen)) << "idle before the run";
  EXPECT_EQ(0, ::viewtest::count(grabTab(1), isBlue));

  // The subprogram alone loops until it is stopped.
  project->setActiveProgram(count);
  project->startAction()->trigger();
  ASSERT_TRUE(QTest::qWaitFor([this] { return project->getExecutionState() == State::RUNNING; }, WaitMs));
  const canvo::project::GlobalVariablePtr counter = project->getGlobalVariable("counter");
  ASSERT_TRUE(QTest::qWaitFor([&counter] { return counter->read().toFloat() > 3.0f; }, WaitMs));
  EXPECT_TRUE(QTest::qWaitFor([this] { return ::viewtest::count(grabTab(1), isGreen) > 20; }, WaitMs))
      << "the running tab's mark is green";
  EXPECT_EQ(0, ::viewtest::count(grabTab(0), isGreen)) << "the main program does not run";
  // The centre of the mark: green now, blue while suspended, grey after the run.
  const QPoint centre = centreOf(grabTab(1), isGreen);
  ASSERT_NE(QPoint(-1, -1), centre);
  EXPECT_TRUE(isGreen(grabTab(1).pixelColor(centre)));
  save("project_view_running.png");

  project->suspendAction()->trigger();
  ASSERT_TRUE(QTest::qWaitFor([this] { return project->getExecutionState() == State::SUSPENDED; }, WaitMs));
  EXPECT_TRUE(QTest::qWaitFor([this] { return ::viewtest::count(grabTab(1), isBlue) > 20; }, WaitMs))
      << "the suspended tab's mark is blue";
  EXPECT_EQ(0, ::viewtest::count(grabTab(1), isGreen));
  EXPECT_TRUE(isBlue(grabTab(1).pixelColor(centre))) << grabTab(1).pixelColor(centre).name().toStdString();
  save("project_view_suspended.png");

  project->terminateAction()->trigger();
  EXPECT_TRUE(QTest::qWaitFor(
      [this] { return ::viewtest::count(grabTab(1), isGreen) + ::viewtest::count(grabTab(1), isBlue) == 0; },
      WaitMs))
      << "grey after the run";
  EXPECT_TRUE(isGrey(grabTab(1).pixelColor(centre))) << grabTab(1).pixelColor(centre).name().toStdString();

  // Started from the main program's tab: the chart runs and tab 0 is marked.
  view->setCurrentIndex(0);
  project->startAllAction()->trigger();
  ASSERT_TRUE(QTest::qWaitFor([this] { return project->getExecutionState() == State::RUNNING; }, WaitMs));
  project->suspendAction()->trigger();
  ASSERT_TRUE(QTest::qWaitFor([this] { return project->getExecutionState() == State::SUSPENDED; }, WaitMs));
  EXPECT_TRUE(QTest::qWaitFor([this] { return ::viewtest::count(grabTab(0), isBlue) > 20; }, WaitMs))
      << "the main program's mark while the chart is suspended";
  save("project_view_chart_suspended.png");
  project->terminateAction()->trigger();
  EXPECT_TRUE(QTest::qWaitFor([this] { return ::viewtest::count(grabTab(0), isBlue) == 0; }, WaitMs));
  for (int tab = 0; tab < view->count(); ++tab) {
    EXPECT_EQ(0, ::viewtest::count(grabTab(tab), isGreen)) << "tab " << tab;
  }
}

TEST_F(ViewWindowTest, F1AndTheBlocksHelpEntryAskTheDesktopForTheBlocksPage) {
  QSettings().setValue("helpdir", QStringLiteral(EDITOR_INSTALL_DIR "/help"));
  ASSERT_TRUE(canvo::HelpSystem::init(4));
  PageCatcher catcher;
  QDesktopServices::setUrlHandler("file", &catcher, "open");
  // The main window carries "Dynamic Help" and so its F1.
  view->addAction(&canvo::Actions::singleton()->dynamicHelpAction);
  const auto count = subprogram("Count");
  view->on_raiseView(count->subprogram(), true);
  const QPointF at(260, 220);
  addBlock(*project, count, "TYK GmbH Basic Greater", "Greater", at);
  canvo::sdf::schematic::View* const diagram = view->sdfView(count)->diagramView();
  const QPoint point = diagram->mapFromScene(at);
  showActive();
  QTest::mouseClick(diagram->viewport(), Qt::LeftButton, Qt::NoModifier, point);
  ASSERT_EQ(1, view->sdfView(count)->model()->selectedItems().size()) << "the click selects the block";
  const QUrl page =
      QUrl::fromLocalFile(QStringLiteral(EDITOR_INSTALL_DIR "/help/en/blocks/basic-greater.html"));
  ASSERT_TRUE(QFileInfo::exists(page.toLocalFile())) << "the build writes the page";

  xvfbtest::xdotool({"key", "F1"});
  EXPECT_TRUE(QTest::qWaitFor([&] { return !catcher.pages.isEmpty(); }, WaitMs)) << "F1 asks for a page";
  EXPECT_EQ(QList<QUrl>{page}, catcher.pages);

  catcher.pages.clear();
  const QStringList menu = rightClickMenu(diagram->viewport(), point, "&Help");
  EXPECT_TRUE(menu.contains("&Help")) << menu.join('|').toStdString();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !catcher.pages.isEmpty(); }, WaitMs)) << "Help asks for a page";
  EXPECT_EQ(QList<QUrl>{page}, catcher.pages);

  view->removeAction(&canvo::Actions::singleton()->dynamicHelpAction);
  QDesktopServices::unsetUrlHandler("file");
  EXPECT_TRUE(canvo::HelpSystem::done());
  QSettings().remove("helpdir");
}

TEST_F(ViewWindowTest, F1WithNothingSelectedAsksForThePageOfTheChartOrDiagramInView) {
  QSettings().setValue("helpdir", QStringLiteral(EDITOR_INSTALL_DIR "/help"));
  ASSERT_TRUE(canvo::HelpSystem::init(4));
  PageCatcher catcher;
  QDesktopServices::setUrlHandler("file", &catcher, "open");
  view->addAction(&canvo::Actions::singleton()->dynamicHelpAction);
  const QUrl chartPage = QUrl::fromLocalFile(QStringLiteral(EDITOR_INSTALL_DIR "/help/en/chart-editor.html"));
  const QUrl diagramPage =
      QUrl::fromLocalFile(QStringLiteral(EDITOR_INSTALL_DIR "/help/en/diagram-editor.html"));
  ASSERT_TRUE(QFileInfo::exists(chartPage.toLocalFile())) << "the build writes the page";
  ASSERT_TRUE(QFileInfo::exists(diagramPage.toLocalFile()));

  // The main program's tab, nothing selected.
  view->setCurrentIndex(0);
  showActive();
  ASSERT_TRUE(view->currentScene()->selectedItems().isEmpty());
  xvfbtest::xdotool({"key", "F1"});
  EXPECT_TRUE(QTest::qWaitFor([&] { return !catcher.pages.isEmpty(); }, WaitMs)) << "F1 asks for a page";
  EXPECT_EQ(QList<QUrl>{chartPage}, catcher.pages);

  // A diagram's tab with a block on it, nothing selected.
  catcher.pages.clear();
  const auto count = subprogram("Count");
  view->on_raiseView(count->subprogram(), true);
  addBlock(*project, count, "TYK GmbH Basic Greater", "Greater", QPointF(260, 220));
  view->sdfView(count)->model()->clearSelection();
  showActive();
  xvfbtest::xdotool({"key", "F1"});
  EXPECT_TRUE(QTest::qWaitFor([&] { return !catcher.pages.isEmpty(); }, WaitMs)) << "F1 asks for a page";
  EXPECT_EQ(QList<QUrl>{diagramPage}, catcher.pages);

  view->removeAction(&canvo::Actions::singleton()->dynamicHelpAction);
  QDesktopServices::unsetUrlHandler("file");
  EXPECT_TRUE(canvo::HelpSystem::done());
  QSettings().remove("helpdir");
}

TEST_F(ViewWindowTest, TheCloseQuestionIsAnsweredThroughTheBoxsButtons) {
  const auto spare = addUnused("Spare");
  ASSERT_EQ(1, view->getTab(spare));
  ASSERT_EQ(1, view->currentIndex());
  QString text;
  answerMessageBox(QMessageBox::No, nullptr, &text);
  QTest::keyClick(view, Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(QTest::qWaitFor([&text] { return !text.isEmpty(); }, WaitMs));
  EXPECT_EQ("This will remove the subprogram from the project. Do you want to close the tab?",
            text.toStdString());
  EXPECT_EQ(2, view->count()) << "No keeps the tab";

  answerMessageBox(QMessageBox::Yes);
  // Without a window manager the X server gives the focus back to the view only some time after
  // the first box closed, if at all: the shortcut needs it now.
  showActive();
  QTest::keyClick(view, Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(QTest::qWaitFor([this] { return view->count() == 1; }, WaitMs));
  EXPECT_FALSE(subprogram("Spare"));
  project->undoStack()->undo();
  EXPECT_EQ((QStringList{"Main program", "Spare"}), tabTexts()) << "undo reopens the tab";
  save("project_view_reopened.png");
}

} // namespace
} // namespace viewtest

#include "ViewWindowTest.moc"
