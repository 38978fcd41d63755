// The manager's buttons as a user meets them: "Add..." through the create-variable dialog,
// "Remove" following the current row and whether a subprogram uses the variable, the modes, and
// the dock window.
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QAction>
#include <QFileInfo>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "VariableManagerFixture.h"
#include "canvo/project/GlobalVariable.h"
#include "canvo/variablemanager/MainView.h"
#include "canvo/variablemanager/Model.h"
#include "canvo/variablemanager/Window.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/observer/DataRole.h"
#include "morlin/sim/ExecutionState.h"
#include "plugin/gui/PropertyBuffer.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "tyk/core/variant/Variant.h"

using canvo::project::Project;
using canvo::variablemanager::MainView;
using namespace variablemanagertest;

namespace {

void clickRow(MainView& view, int row) {
  const QRect cell = view.view()->visualRect(view.model()->index(row, 0));
  QTest::mouseClick(view.view()->viewport(), Qt::LeftButton, {}, cell.center());
}

TEST_F(VariableManagerTest, ButtonsOfAnEmptyTable) {
  MainView view(&project, nullptr);
  EXPECT_EQ(view.addButton()->text(), "Add...");
  EXPECT_EQ(view.removeButton()->text(), "Remove");
  EXPECT_TRUE(view.helpButton()->text().isEmpty());
  EXPECT_FALSE(view.helpButton()->icon().isNull());
  EXPECT_EQ(view.helpButton()->maximumWidth(), 25);
  EXPECT_TRUE(view.addButton()->isEnabled());
  EXPECT_FALSE(view.removeButton()->isEnabled());
  EXPECT_FALSE(view.view()->verticalHeader()->isVisible());
}

TEST_F(VariableManagerTest, AddAsksForNameAndTypeAndPushesOneCommand) {
  MainView view(&project, nullptr);
  view.show();
  bool filled = false;
  QTimer::singleShot(0, [&filled] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Add variable");
    QTest::keyClicks(dialog->findChild<QLineEdit*>(), "target");
    dialog->findChild<QComboBox*>()->setCurrentText("pose");
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    filled = true;
  });
  QTest::mouseClick(view.addButton(), Qt::LeftButton);
  EXPECT_TRUE(filled);
  ASSERT_EQ(view.model()->rowCount(), 1);
  EXPECT_EQ(tableRows(*view.model()), projectRows());
  EXPECT_EQ(view.model()->item(0, 1)->text(), "pose");
  EXPECT_EQ(project.undoStack()->count(), 1);
}

TEST_F(VariableManagerTest, RemoveFollowsTheCurrentRowAndTheSubprogramsUse) {
  add("used", "float");
  add("free", "float");
  readInSubprogram(project, "used");
  MainView view(&project, nullptr);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  // Rows: free, used.
  clickRow(view, 1);
  EXPECT_FALSE(view.removeButton()->isEnabled());
  clickRow(view, 0);
  EXPECT_TRUE(view.removeButton()->isEnabled());
  QTest::mouseClick(view.removeButton(), Qt::LeftButton);
  EXPECT_FALSE(project.getGlobalVariable("free"));
  ASSERT_EQ(view.model()->rowCount(), 1);
  EXPECT_EQ(view.model()->item(0, 0)->text(), "used");
  clickRow(view, 0);
  EXPECT_FALSE(view.removeButton()->isEnabled());
  project.undoStack()->undo();
  EXPECT_EQ(tableRows(*view.model()), projectRows());
}

TEST_F(VariableManagerTest, DebuggingDisablesBothButtonsRunningNeither) {
  add("free", "float");
  MainView view(&project, nullptr);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  clickRow(view, 0);
  EXPECT_TRUE(view.removeButton()->isEnabled());
  project.setMode(Project::RunMode);
  EXPECT_TRUE(view.addButton()->isEnabled());
  EXPECT_TRUE(view.removeButton()->isEnabled());
  project.setMode(Project::DebugMode);
  EXPECT_FALSE(view.addButton()->isEnabled());
  EXPECT_FALSE(view.removeButton()->isEnabled());
  project.setMode(Project::EditMode);
  EXPECT_TRUE(view.addButton()->isEnabled());
  EXPECT_TRUE(view.removeButton()->isEnabled());
}

TEST_F(VariableManagerTest, TheDockWindow) {
  add("speed", "float");
  canvo::variablemanager::Window window(&project, nullptr);
  EXPECT_EQ(window.objectName(), "VariableManagerWindow");
  EXPECT_EQ(window.windowTitle(), "Variable manager");
  ASSERT_TRUE(window.mainView());
  EXPECT_EQ(window.widget(), window.mainView());
  EXPECT_EQ(window.mainView()->model()->rowCount(), 1);
}

// The example chart run through the real engine: while it runs the value cells are locked and
// show the running values; when it ends by itself they are editable again and show the stored
// values, and the last run's column beside them holds the run's outcome (counter 100, doubled
// 200) until the next start, without the project counting as changed.
TEST(VariableManagerRunTest, TheTableFollowsARealRunAndUnlocksWhenItEnds) {
  using State = morlin::sim::ExecutionState;
  editortest::TempFolder folder;
  const QByteArray text = editortest::withEmptyLayout(
      editortest::readFile(QStringLiteral(EDITOR_EXAMPLES_DIR "/count_to_100.vtp2")));
  const QString path = folder.path("count_to_100.vtp2");
  editortest::writeFile(path, text);
  Project project;
  ASSERT_TRUE(project.createExistingProject(QFileInfo(path)));
  MainView view(&project, nullptr);
  int counterRow = -1;
  for (int row = 0; row < view.model()->rowCount(); ++row) {
    if (view.model()->item(row, 0)->text() == "counter") {
      counterRow = row;
    }
  }
  ASSERT_GE(counterRow, 0);
  const QString stored = view.model()->item(counterRow, 2)->text();
  ASSERT_TRUE(view.model()->index(counterRow, 2).flags() & Qt::ItemIsEnabled);

  project.startAllAction()->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return project.getExecutionState() == State::RUNNING; }, 5000));
  EXPECT_FALSE(view.model()->index(counterRow, 2).flags() & Qt::ItemIsEnabled);
  EXPECT_TRUE(view.addButton()->isEnabled()) << "running locks the values only";
  view.view()->edit(view.model()->index(counterRow, 2));
  EXPECT_FALSE(view.view()->viewport()->findChild<QLineEdit*>());
  EXPECT_TRUE(QTest::qWaitFor([&] { return view.model()->item(counterRow, 2)->text() != stored; }, 5000))
      << "the cell shows the running value";

  ASSERT_TRUE(QTest::qWaitFor([&] { return project.getExecutionState() == State::TERMINATED; }, 10000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return project.getMode() == Project::EditMode; }, 5000));
  EXPECT_TRUE(view.model()->index(counterRow, 2).flags() & Qt::ItemIsEnabled);
  EXPECT_TRUE(QTest::qWaitFor([&] { return view.model()->item(counterRow, 2)->text() == stored; }, 5000))
      << "after the run the stored value again";
  using canvo::variablemanager::Model;
  const auto lastRun = [&](const char* name) {
    for (int row = 0; row < view.model()->rowCount(); ++row) {
      if (view.model()->item(row, Model::NameColumn)->text() == name) {
        return view.model()->item(row, Model::LastRunColumn)->text();
      }
    }
    return QStringLiteral("no row");
  };
  EXPECT_EQ(view.model()->headerData(Model::LastRunColumn, Qt::Horizontal).toString(), "Last run");
  // The values of the run's last steps come with its last poll, after the table is editable again.
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return lastRun("counter") == "100" && lastRun("doubled") == "200"; }, 5000))
      << "the run's last values: " << lastRun("counter").toStdString() << ", "
      << lastRun("doubled").toStdString();
  EXPECT_EQ(view.model()->item(counterRow, 2)->text(), stored) << "the stored value stays";
  EXPECT_FALSE(view.model()->index(counterRow, Model::LastRunColumn).flags() & Qt::ItemIsEditable);
  view.view()->edit(view.model()->index(counterRow, Model::LastRunColumn));
  EXPECT_FALSE(view.view()->viewport()->findChild<QLineEdit*>()) << "read-only";
  EXPECT_FALSE(project.isContentModified()) << "a run changes nothing of the project";
  EXPECT_EQ(0, project.undoStack()->count());
  EXPECT_EQ(stored.toStdString(), project.getGlobalVariable("counter")->valueString().toStdString());
  // A save writes the stored values, not the run's.
  const QString saved = folder.path("saved.vtp2");
  ASSERT_TRUE(project.saveAs(QFileInfo(saved)));
  const QByteArray written = editortest::readFile(saved);
  const int at = written.indexOf("var:varname=\"doubled\"");
  ASSERT_GE(at, 0);
  EXPECT_TRUE(written.mid(at, 120).contains("var:val=\"0\"")) << written.mid(at, 120).toStdString();

  // The next start empties the column for the new run; it fills again when that run ends.
  project.startAllAction()->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return project.getMode() != Project::EditMode; }, 5000));
  EXPECT_EQ(lastRun("counter"), QString());
  ASSERT_TRUE(QTest::qWaitFor([&] { return project.getExecutionState() == State::TERMINATED; }, 10000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return project.getMode() == Project::EditMode; }, 5000));
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return lastRun("counter") == "100" && lastRun("doubled") == "200"; }, 5000));

  // A table made after the run shows the same.
  MainView later(&project, nullptr);
  for (int row = 0; row < later.model()->rowCount(); ++row) {
    if (later.model()->item(row, Model::NameColumn)->text() == "doubled") {
      EXPECT_EQ(later.model()->item(row, Model::LastRunColumn)->text(), "200");
    }
  }
}

// The last run's column of a project never run is empty; it is empty too while a run goes on.
TEST_F(VariableManagerTest, TheLastRunColumnIsEmptyBeforeTheFirstRunAndDuringOne) {
  add("speed", "float")->write(tyk::core::variant::Variant(2.5f));
  MainView view(&project, nullptr);
  using canvo::variablemanager::Model;
  ASSERT_EQ(view.model()->columnCount(), 4);
  EXPECT_EQ(view.model()->item(0, Model::LastRunColumn)->text(), QString());
  project.getGlobalVariable("speed")->beginRun();
  EXPECT_EQ(view.model()->item(0, Model::LastRunColumn)->text(), "2.5") << "a run that changed nothing";
  project.setMode(Project::RunMode);
  EXPECT_EQ(view.model()->item(0, Model::LastRunColumn)->text(), QString());
  project.setMode(Project::EditMode);
  EXPECT_EQ(view.model()->item(0, Model::LastRunColumn)->text(), "2.5");
}

// A run whose variable changes in every step up to its end: each poll hands out the values of
// the steps since the previous one, oldest first, the last poll those of the run's last steps after
// the project is back in the edit mode. The column shows the value the run ended with, not the
// first of the last poll's values.
TEST_F(VariableManagerTest, TheLastRunColumnShowsTheNewestValueOfTheRunsLastPoll) {
  add("speed", "float")->write(tyk::core::variant::Variant(0.0f));
  MainView view(&project, nullptr);
  using canvo::variablemanager::Model;
  const auto variable = project.getGlobalVariable("speed")->variable();
  const auto poll = [&](std::initializer_list<float> values) {
    const auto buffer = plugin::gui::VariableHistoryBuffer::create(values.size());
    for (const float v : values) {
      buffer->insert(tyk::core::variant::Variant(v));
    }
    variable->notify(morlin::observer::VALUE_HISTORY, variable.get(),
                     tyk::core::variant::Variant(std::make_pair(buffer, plugin::gui::PropertyBuffer::create())));
  };
  project.getGlobalVariable("speed")->beginRun();
  project.setMode(Project::RunMode);
  poll({1.0f, 2.0f, 3.0f});
  poll({4.0f, 5.0f});
  project.setMode(Project::EditMode);
  const auto cell = [&](int column) { return view.model()->item(0, column)->text().toStdString(); };
  EXPECT_EQ(cell(Model::LastRunColumn), "5");
  poll({6.0f, 7.0f, 8.0f});
  EXPECT_EQ(cell(Model::LastRunColumn), "8") << "the value of the run's last step";
  EXPECT_EQ(cell(Model::ValueColumn), "0") << "the stored value stays";
}

// The columns share the table's width: with room to spare each column gets the width of its
// texts and the value column the rest; when space is short the value column keeps its texts' width
// and name and type give way, also when a value grows later.
struct FitCase {
  const char* name;
  int width;
  const char* variable;
  float first;
  float later; ///< written once the table is shown
  bool nameWhole;
  bool lastRunWhole; ///< after a run; false where the table is too narrow for both values whole
};

void PrintTo(const FitCase& value, std::ostream* out) { *out << value.name; }

/// The case's variable, stored with its first value, in a table of the case's width, shown.
class ColumnFitTest : public VariableManagerTest, public ::testing::WithParamInterface<FitCase> {
protected:
  void SetUp() override {
    VariableManagerTest::SetUp();
    add(GetParam().variable, "float")->write(tyk::core::variant::Variant(GetParam().first));
    view.reset(new MainView(&project, nullptr));
    view->resize(GetParam().width, 200);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
  }
  void TearDown() override { view.reset(); }
  /// The table's own measure of a column's texts (public in the base class only).
  int wanted(int column) const {
    QTableView* const table = view->view();
    return qMax(static_cast<QAbstractItemView*>(table)->sizeHintForColumn(column),
                table->horizontalHeader()->sectionSizeHint(column));
  }

  std::unique_ptr<MainView> view;
};

TEST_P(ColumnFitTest, TheValueColumnStaysWholeInsideTheTable) {
  project.getGlobalVariable(GetParam().variable)->write(tyk::core::variant::Variant(GetParam().later));
  QTableView* const table = view->view();
  QHeaderView* const header = table->horizontalHeader();
  using canvo::variablemanager::Model;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return header->sectionSize(Model::ValueColumn) >= wanted(Model::ValueColumn); }, 5000))
      << header->sectionSize(Model::ValueColumn) << " < " << wanted(Model::ValueColumn);
  EXPECT_LE(header->sectionViewportPosition(Model::ValueColumn) + header->sectionSize(Model::ValueColumn),
            table->viewport()->width());
  EXPECT_EQ(0, header->sectionViewportPosition(Model::NameColumn)) << "scrolled";
  EXPECT_EQ(GetParam().nameWhole, header->sectionSize(Model::NameColumn) >= wanted(Model::NameColumn));
}

// After a run every column is whole inside the table at the width the table has beside the chart:
// the run widened the value column with its running values, the last run's column then takes the
// run's outcome, and no column hides behind a horizontal scroll bar.
TEST_P(ColumnFitTest, AfterARunEveryColumnFitsWithoutAScrollBar) {
  const canvo::project::GlobalVariablePtr variable = project.getGlobalVariable(GetParam().variable);
  variable->beginRun();
  project.setMode(Project::RunMode);
  variable->write(tyk::core::variant::Variant(GetParam().later));
  project.setMode(Project::EditMode);
  QTableView* const table = view->view();
  QHeaderView* const header = table->horizontalHeader();
  using canvo::variablemanager::Model;
  ASSERT_TRUE(QTest::qWaitFor([&] { return !view->model()->item(0, Model::LastRunColumn)->text().isEmpty(); }, 5000));
  QApplication::processEvents();
  EXPECT_LE(header->length(), table->viewport()->width()) << "the columns are wider than the table";
  EXPECT_EQ(header->length(), table->viewport()->width()) << "the last column fills the rest of the width";
  EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
  const int lastRun = header->sectionViewportPosition(Model::LastRunColumn);
  EXPECT_LE(lastRun + header->sectionSize(Model::LastRunColumn), table->viewport()->width());
  EXPECT_EQ(GetParam().lastRunWhole, header->sectionSize(Model::LastRunColumn) >= wanted(Model::LastRunColumn))
      << "the last run's column: " << header->sectionSize(Model::LastRunColumn) << " for "
      << wanted(Model::LastRunColumn);
  EXPECT_GE(header->sectionSize(Model::ValueColumn), wanted(Model::ValueColumn)) << "the value is cut";
}

// Beside the chart (a splitter) the table widens where its columns' texts need more room than it
// has, up to half the width, taking the pixels from the chart, also while it is hidden: the
// lesson's short name and its measured distance stay whole during the run, and every column after
// it.
TEST_F(VariableManagerTest, BesideTheChartTheTableWidensForItsColumnsTexts) {
  const canvo::project::GlobalVariablePtr variable = add("dist", "float");
  QSplitter splitter;
  auto* const chart = new QWidget;
  splitter.addWidget(chart);
  auto* const table = new MainView(&project, nullptr);
  splitter.addWidget(table);
  splitter.resize(1000, 300);
  splitter.setSizes({740, 260});
  splitter.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&splitter));
  QHeaderView* const header = table->view()->horizontalHeader();
  const auto whole = [&] {
    for (int column = 0; column < header->count(); ++column) {
      const int wanted = qMax(static_cast<QAbstractItemView*>(table->view())->sizeHintForColumn(column),
                              header->sectionSizeHint(column));
      if (header->sectionSize(column) < wanted) {
        return false;
      }
    }
    return true;
  };
  using canvo::variablemanager::Model;
  variable->beginRun();
  project.setMode(Project::RunMode);
  // The value grows while a diagram's tab hides the chart's.
  splitter.hide();
  variable->write(tyk::core::variant::Variant(1.51234567f));
  QApplication::processEvents();
  splitter.show();
  EXPECT_TRUE(QTest::qWaitFor(whole, 5000)) << "a column is cut while the program runs";
  // And while the chart is shown.
  variable->write(tyk::core::variant::Variant(-12345.625f));
  EXPECT_TRUE(QTest::qWaitFor(whole, 5000)) << "a column is cut by a growing value";
  project.setMode(Project::EditMode);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !table->model()->item(0, Model::LastRunColumn)->text().isEmpty(); }, 5000));
  EXPECT_TRUE(QTest::qWaitFor(whole, 5000)) << "a column is cut after the run";
  EXPECT_GT(table->width(), 260);
  EXPECT_GE(chart->width(), table->width()) << "the chart keeps at least half";
  EXPECT_FALSE(table->view()->horizontalScrollBar()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Widths, ColumnFitTest,
    ::testing::Values(FitCase{"RoomForAll", 500, "speed", 2.5f, 2.5f, true, true},
                      FitCase{"LongNameGivesWay", 260, "a_rather_long_name_of_a_global_variable", 12345.625f,
                              12345.625f, false, false},
                      FitCase{"AGrowingValueTakesRoomFromTheName", 260, "a_longer_name_of_a_variable", 0.0f,
                              -12345.625f, false, true},
                      FitCase{"AShortNameAndAMeasuredDistance", 260, "dist", 0.0f, 1.51234567f, false, true}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

} // namespace
