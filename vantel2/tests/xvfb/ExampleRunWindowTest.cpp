// The oscilloscope example in the real main window on the X server of the Xvfb fixture, as a new
// user meets it: the oscilloscope's window opened by a double-click on its block changes nothing
// of the project (no "*" in the title, no undo step); a run draws the example's 0 to 50 triangle
// whole (neither flat nor pinned to an edge of the plot) and the plot stays after the run; the
// variable table shows the run's outcome beside the stored values until the next start. The
// oscilloscope's window stays open over the chart's tab while the chart runs, and comes back above
// the main window when the project is opened again. Screenshots go to the test artefacts.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QScreen>
#include <QStandardItemModel>
#include <QTest>
#include <QUndoStack>
#include <QWindow>

#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "ScreenPicture.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "canvo/project/SDFView.h"
#include "canvo/project/View.h"
#include "canvo/sdf/model/ActorItem.h"
#include "canvo/sdf/model/Model.h"
#include "canvo/sdf/schematic/ActorItem.h"
#include "canvo/sdf/schematic/Model.h"
#include "canvo/sdf/schematic/View.h"
#include "canvo/sdf/unitdialog/UnitDialog.h"
#include "canvo/variablemanager/MainView.h"
#include "canvo/variablemanager/Model.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/Model.h"
#include "tyk/qt/scope/View.h"
#include "tyk/qt/tests/WaitFor.h"
#include "vantel/MainWindow.h"

namespace mainwindowtest {
namespace {

using canvo::project::Project;
using canvo::sdf::model::ModelIndex;
using canvo::sdf::model::ModelIndexList;
using canvo::variablemanager::Model;

class ExampleRunWindowTest : public MainWindowFixture {
protected:
  void TearDown() override {
    for (const ShownBox& box : boxes.boxes()) {
      ADD_FAILURE() << "a box came up: " << box.title.toStdString() << ": " << box.text.toStdString();
    }
    if (project && project->getMode() != Project::EditMode) {
      project->terminateAction()->trigger();
      EXPECT_TRUE(QTest::qWaitFor([this] { return project->getMode() == Project::EditMode; }, 10000));
    }
    MainWindowFixture::TearDown();
  }

  /// A copy of the oscilloscope example opened in a shown window, its diagram "Show" raised.
  void openExample() {
    const QString file = path(QStringLiteral("oscilloscope.vtpx"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VANTEL_EXAMPLES_DIR "/oscilloscope.vtpx"), file));
    makeWindow();
    window->move(0, 0);
    window->resize(1000, 730);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->open(file);
    project = canvo::project::Manager::singleton()->activeProject();
    ASSERT_TRUE(project);
    for (auto it = project->morlinProject()->getSDFModelsBegin();
         it != project->morlinProject()->getSDFModelsEnd(); ++it) {
      if ((*it)->getName().toStdString() == "Show") {
        diagram = project->getModelController(*it);
      }
    }
    ASSERT_TRUE(diagram);
    window->programView()->on_raiseView(diagram->getModel(), true);
    tab = window->programView()->sdfView(diagram);
    ASSERT_TRUE(tab);
    ASSERT_WAIT_TRUE(tab->diagramView()->isVisible());
  }

  /// The oscilloscope's window, opened by a double-click on its block.
  canvo::sdf::unitdialog::UnitDialog* openScope() {
    const auto scope = block("scope");
    EXPECT_TRUE(scope);
    if (!scope) {
      return nullptr;
    }
    canvo::sdf::schematic::View* const view = tab->diagramView();
    auto* const scene = dynamic_cast<canvo::sdf::schematic::Model*>(view->scene());
    auto* const symbol = dynamic_cast<canvo::sdf::schematic::ActorItem*>(scene->item(scope->index()));
    view->centerOn(symbol);
    const QPoint at = view->mapFromScene(symbol->mapToScene(symbol->clientRect().center()));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    canvo::sdf::unitdialog::UnitDialog* dialog = nullptr;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return (dialog = window->findChild<canvo::sdf::unitdialog::UnitDialog*>()) != nullptr; }, 5000));
    return dialog;
  }

  canvo::sdf::model::ActorItemPtr block(const char* name) const {
    for (const ModelIndex& index :
         diagram->data(ModelIndex::null, canvo::sdf::model::AllItemsRole).value<ModelIndexList>()) {
      auto item = boost::dynamic_pointer_cast<canvo::sdf::model::ActorItem>(diagram->item(index));
      if (item && item->getActor()->getName().toStdString() == name) {
        return item;
      }
    }
    return canvo::sdf::model::ActorItemPtr();
  }

  /// The text of the variable's cell in the column of the chart tab's variable table.
  QString cell(const char* variable, int column) const {
    const auto views = window->findChildren<canvo::variablemanager::MainView*>();
    if (views.isEmpty()) {
      return QStringLiteral("no table");
    }
    const QStandardItemModel* const table = views.first()->model();
    for (int row = 0; row < table->rowCount(); ++row) {
      if (table->item(row, Model::NameColumn)->text() == variable) {
        return table->item(row, column)->text();
      }
    }
    return QStringLiteral("no row");
  }

  void keepScreen(const QString& name) {
    QApplication::processEvents();
    QDir().mkpath(QStringLiteral(VANTEL2_TEST_ARTEFACTS));
    EXPECT_TRUE(
        window->screen()->grabWindow(0).save(QStringLiteral(VANTEL2_TEST_ARTEFACTS "/%1.png").arg(name)));
  }

  ModalAnswerer boxes{QMessageBox::Ok};
  Project* project = nullptr;
  canvo::sdf::model::ModelPtr diagram;
  canvo::project::SDFView* tab = nullptr;
};

/// The rows of the plot area that hold pixels of the colour, as (first, last); (-1, -1) for none.
std::pair<int, int> rowsOfColour(const QImage& image, const QRect& plot, const QColor& colour) {
  int first = -1;
  int last = -1;
  for (int y = plot.top(); y <= plot.bottom(); ++y) {
    for (int x = plot.left() + 1; x < plot.right(); ++x) {
      if (image.pixel(x, y) == colour.rgb()) {
        first = first < 0 ? y : first;
        last = y;
        break;
      }
    }
  }
  return {first, last};
}

TEST_F(ExampleRunWindowTest, TheOscilloscopeExampleShowsItsTriangleWholeAndTheRunsOutcome) {
  openExample();
  ASSERT_FALSE(window->isWindowModified());
  const auto scope = block("scope");
  ASSERT_TRUE(scope);

  // A double-click on the oscilloscope's block opens its window and changes nothing.
  canvo::sdf::schematic::View* const view = tab->diagramView();
  auto* const scene = dynamic_cast<canvo::sdf::schematic::Model*>(view->scene());
  ASSERT_TRUE(scene);
  auto* const symbol = dynamic_cast<canvo::sdf::schematic::ActorItem*>(scene->item(scope->index()));
  ASSERT_TRUE(symbol);
  view->centerOn(symbol);
  const QPoint at = view->mapFromScene(symbol->mapToScene(symbol->clientRect().center()));
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  canvo::sdf::unitdialog::UnitDialog* dialog = nullptr;
  ASSERT_WAIT_TRUE((dialog = window->findChild<canvo::sdf::unitdialog::UnitDialog*>()) != nullptr);
  ASSERT_WAIT_TRUE(dialog->isFloating() && dialog->isVisible());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  auto* const plot = dialog->findChild<tyk::qt::scope::View*>();
  ASSERT_TRUE(plot);
  QApplication::processEvents();
  EXPECT_FALSE(window->isWindowModified()) << window->windowTitle().toStdString();
  EXPECT_FALSE(window->windowTitle().contains(QLatin1Char('*')) && window->isWindowModified());
  EXPECT_EQ(0, project->undoStack()->count())
      << (project->undoStack()->count() ? project->undoStack()->text(0).toStdString() : "");
  // The window, grown for a plot of a useful height, is put where the whole of it shows.
  dialog->resize(540, 400);
  dialog->move(window->geometry().right() - 560, window->geometry().top() + 120);
  ASSERT_WAIT_TRUE(plot->plotRect().height() > 200);

  EXPECT_EQ(cell("peak", Model::LastRunColumn), QString()) << "no run yet";
  project->startAllAction()->trigger();
  ASSERT_WAIT_TRUE(project->getMode() != Project::EditMode);
  // The chart ends by itself after 60 steps (3 s).
  ASSERT_TRUE(QTest::qWaitFor([&] { return project->getMode() == Project::EditMode; }, 20000));
  // The values of the run's last steps come with its last poll, after the table is editable again.
  ASSERT_WAIT_EQ(cell("steps", Model::LastRunColumn), QStringLiteral("60"));
  ASSERT_WAIT_EQ(cell("peak", Model::LastRunColumn), QStringLiteral("50"));
  EXPECT_EQ(cell("peak", Model::ValueColumn), QStringLiteral("0")) << "the stored value stays";
  EXPECT_EQ(cell("steps", Model::ValueColumn), QStringLiteral("0"));
  EXPECT_FALSE(window->isWindowModified()) << "a run changes nothing of the project";
  ASSERT_WAIT_TRUE(!plot->channels()[0].points.isEmpty());
  QApplication::processEvents();

  // The plot of the run stays: the triangle whole, neither flat nor on an edge.
  const QImage picture = plot->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QDir().mkpath(QStringLiteral(VANTEL2_TEST_ARTEFACTS));
  EXPECT_TRUE(picture.save(QStringLiteral(VANTEL2_TEST_ARTEFACTS "/oscilloscope_example_plot.png")));
  keepScreen(QStringLiteral("oscilloscope_example_after_run"));
  const QRect area = plot->plotRect();
  const std::pair<int, int> rows = rowsOfColour(picture, area, Qt::red);
  ASSERT_GE(rows.first, 0) << "a trace is drawn after the run";
  EXPECT_GT(rows.second - rows.first, area.height() / 5)
      << "not flat: rows " << rows.first << " to " << rows.second;
  EXPECT_GT(rows.first, area.top()) << "not pinned to the top edge";
  EXPECT_LT(rows.second, area.bottom()) << "not pinned to the bottom edge";
  EXPECT_TRUE(plot->autoScale(0));

  // The chart's tab shows the variable table beside the chart.
  window->programView()->setCurrentIndex(0);
  ASSERT_WAIT_TRUE(!window->findChildren<canvo::variablemanager::MainView*>().isEmpty() &&
                   window->findChildren<canvo::variablemanager::MainView*>().first()->isVisible());
  keepScreen(QStringLiteral("oscilloscope_example_variables_after_run"));

  // The next start empties the last run's column; the end of that run fills it again.
  project->startAllAction()->trigger();
  ASSERT_WAIT_TRUE(project->getMode() != Project::EditMode);
  EXPECT_EQ(cell("steps", Model::LastRunColumn), QString());
  ASSERT_TRUE(QTest::qWaitFor([&] { return project->getMode() == Project::EditMode; }, 20000));
  ASSERT_WAIT_EQ(cell("steps", Model::LastRunColumn), QStringLiteral("60"));

  dialog->close();
  QApplication::processEvents();
  EXPECT_FALSE(window->isWindowModified()) << "closing the oscilloscope's window changes nothing";
  EXPECT_EQ(0, project->undoStack()->count());
}

TEST_F(ExampleRunWindowTest, TheOscilloscopeIsWatchedOverTheChartAndReopensAboveTheMainWindow) {
  openExample();
  canvo::sdf::unitdialog::UnitDialog* const dialog = openScope();
  ASSERT_TRUE(dialog);
  ASSERT_WAIT_TRUE(dialog->isFloating() && dialog->isVisible());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  EXPECT_TRUE(xvfbtest::belongsTo(dialog, window));
  dialog->move(window->geometry().right() - 560, window->geometry().top() + 120);
  auto* const plot = dialog->findChild<tyk::qt::scope::View*>();
  ASSERT_TRUE(plot);

  // The chart's tab made current: the oscilloscope stays open over it, and plots the run there.
  window->programView()->setCurrentIndex(0);
  ASSERT_WAIT_TRUE(!tab->isVisible());
  EXPECT_TRUE(dialog->isVisible()) << "the oscilloscope closed when its diagram's tab was left";
  project->startAllAction()->trigger();
  ASSERT_WAIT_TRUE(project->getMode() != Project::EditMode);
  ASSERT_WAIT_TRUE(!plot->channels()[0].points.isEmpty());
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(xvfbtest::isStackedAbove(dialog, window));
  keepScreen(QStringLiteral("oscilloscope_over_the_chart_while_it_runs"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return project->getMode() == Project::EditMode; }, 20000));

  // Saved with its window open, opened again: the window comes back above the main window, also
  // after a click in the main window.
  ASSERT_TRUE(window->on_saveAction_triggered());
  const QString file = project->fileInfo().absoluteFilePath();
  window->on_newProjectAction_triggered(false);
  const auto shownScope = [this]() -> canvo::sdf::unitdialog::UnitDialog* {
    for (auto* const shown : window->findChildren<canvo::sdf::unitdialog::UnitDialog*>()) {
      if (shown->isVisible()) {
        return shown;
      }
    }
    return nullptr;
  };
  ASSERT_WAIT_TRUE(!shownScope());
  window->open(file);
  project = canvo::project::Manager::singleton()->activeProject();
  canvo::sdf::unitdialog::UnitDialog* reopened = nullptr;
  ASSERT_WAIT_TRUE((reopened = shownScope()) != nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(reopened));
  EXPECT_TRUE(QTest::qWaitFor([&] { return xvfbtest::belongsTo(reopened, window); }, 5000))
      << "a window manager would put it behind";
  window->raise();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  EXPECT_TRUE(QTest::qWaitFor([&] { return xvfbtest::isStackedAbove(reopened, window); }, 5000))
      << "the reopened oscilloscope lies behind the main window";
  // What the screen shows: the plot's black area where the main window's white chart lies below.
  auto* const reopenedPlot = reopened->findChild<tyk::qt::scope::View*>();
  ASSERT_TRUE(reopenedPlot);
  // Inside the plot's first division, off its grid lines and the trace.
  const QRect area = reopenedPlot->plotRect();
  const QPoint plotCentre =
      reopenedPlot->mapToGlobal(area.topLeft() + QPoint(area.width() / 20, area.height() / 20));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        const QImage shot = window->screen()->grabWindow(0, plotCentre.x(), plotCentre.y(), 1, 1).toImage();
        return !shot.isNull() && qGray(shot.pixel(0, 0)) < 40;
      },
      5000))
      << "the oscilloscope's plot is not in sight";
  keepScreen(QStringLiteral("oscilloscope_reopened_above_the_main_window"));
}

} // namespace
} // namespace mainwindowtest
