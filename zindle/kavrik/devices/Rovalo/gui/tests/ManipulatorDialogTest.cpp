// The robot dialog's Manipulator tab on a fake editor, offscreen: the power line switches, the
// torque button, the table of stored arm positions with its model, editors, speed dialog and
// context menu, the log, and hostile configuration values; also the arm edition's position classes.
#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "DialogTestHost.h"
#include "ManipulatorDialog.h"
#include "PositionDelegate.h"
#include "PositionEditor.h"
#include "PositionModel.h"
#include "PositionView.h"
#include "RovaloZKPositionDelegate.h"
#include "RovaloZKPositionEditor.h"
#include "RovaloZKPositionModel.h"
#include "RovaloZKPositionView.h"
#include "RovaloZKSpeedEditor.h"
#include "SpeedEditor.h"
#include "tyk/core/Vector.h"
#include "tyk/qt/log/Log.h"
#include "tyk/qt/tests/WaitFor.h"

namespace devicedialogtest {
namespace {

using rovalogui::ManipulatorDialog;
using rovalogui::PositionModel;
using rovalogui::PositionView;
typedef tyk::core::Vector<float> Floats;
typedef std::vector<std::string> Texts;

Floats floats(const std::vector<float>& values) { return Floats(values.begin(), values.end()); }

// Copies the stored vector out so that a test can compare it exactly, value by value. Since NaN
// never equals itself, a case with stored NaN values has to be compared through valueText instead.
std::vector<float> stored(const Variant& value) {
  const Floats v = value.get<Floats>();
  return std::vector<float>(v.begin(), v.end());
}

/// The texts of a menu's entries, "-" for a separator.
Texts entries(const QMenu& menu) {
  // Separators become "-" so that one comparison checks the entries, their order and their
  // grouping.
  Texts texts;
  for (QAction* action : menu.actions()) {
    texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
  }
  return texts;
}

/// Runs `act` on the first popup or modal widget that opens, within 5 s.
void whenOpen(const std::function<void(QWidget*)>& act) {
  // The function returns at once and the polling goes on in whatever event loop runs next,
  // including the nested one of a menu or modal dialog. It therefore has to be called before the
  // step that opens the widget. The timer and the clock live on the heap because they outlast this
  // call.
  auto* const timer = new QTimer;
  auto* const started = new QElapsedTimer;
  started->start();
  QObject::connect(timer, &QTimer::timeout, [timer, started, act] {
    QWidget* open = QApplication::activePopupWidget();
    if (!open) {
      open = QApplication::activeModalWidget();
    }
    // Once 5 s have passed with nothing open, polling ends and `act` is never called, so a test
    // notices only because the effects it expects are absent.
    if (!open && started->elapsed() < 5000) {
      return;
    }
    // Stopping comes before `act`, because `act` may itself run a nested event loop; a timer still
    // running would fire again there and read the deleted clock.
    timer->stop();
    timer->deleteLater();
    delete started;
    if (open) {
      act(open);
    }
  });
  timer->start(10);
}

/// Counts the item model tester's complaints while it lives (the tester only warns); other
/// messages go on to the handler before it.
class ModelTesterComplaints {
public:
  // Only one instance may live at a time. A second would save `handle` as the previous handler,
  // and `handle` would then call itself without end. The count starts again at zero for each
  // instance.
  ModelTesterComplaints() {
    count() = 0;
    previous() = qInstallMessageHandler(&ModelTesterComplaints::handle);
  }
  ~ModelTesterComplaints() { qInstallMessageHandler(previous()); }
  static int& count() {
    static int complaints = 0;
    return complaints;
  }

private:
  // A message handler is a plain function pointer without an object, so the handler to restore and
  // the count are kept in static storage.
  static QtMessageHandler& previous() {
    static QtMessageHandler handler = nullptr;
    return handler;
  }
  static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // QAbstractItemModelTester logs under this category in Warning mode. Its messages are counted
    // and still passed on below, so the reason for a failure stays readable in the test output.
    if (context.category && std::string(context.category) == "qt.modeltest") {
      ++count();
    }
    if (previous()) {
      previous()(type, context, text);
    }
  }
};

class ManipulatorTest : public ::testing::Test {
protected:
  // Runs after the test body, so a complaint raised at any point of the test makes it fail. The
  // tester goes first, while a tab held by a derived fixture still exists.
  void TearDown() override {
    tester.reset();
    EXPECT_EQ(ModelTesterComplaints::count(), 0) << "the item model tester found faults";
  }
  /// A device that declares `slotTotal` positions with a capacity of `capacity`, holding `count`.
  void declare(int slotTotal, const Variant& capacity, const Variant& count) {
    host.setConfig("num_pos_max", capacity);
    host.setConfig("num_pos", count);
    for (int n = 0; n < slotTotal; ++n) {
      host.setConfig(PositionModel::positionName(n), Variant(Floats()));
      host.setConfig(PositionModel::nameName(n), Variant(std::string()));
    }
  }
  // The default device has room for five positions and shows three of them, which leaves two free
  // slots for adding.
  void SetUp() override { declare(5, Variant(5), Variant(3)); }
  // Configuration that the tab reads while it is built has to be set before this call. The tester
  // is attached after the first translation and follows the tab's own model; a second call would
  // replace the tester of the first.
  std::unique_ptr<ManipulatorDialog> makeTab() {
    auto tab = std::make_unique<ManipulatorDialog>(host.delegate, nullptr);
    tab->translate();
    tester = std::make_unique<QAbstractItemModelTester>(
        tab->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    return tab;
  }
  /// The calls that change something or reach the robot, in order.
  Texts effects() const {
    Texts texts;
    for (const plugin_test::Call& call : host.gui.calls) {
      if (call.operation == "writeConfigVariable") {
        texts.push_back(call.arguments.at(0) + "=" + valueText(call.value));
      } else if (call.operation == "simulationDirectExec") {
        texts.push_back("exec " + call.arguments.at(0) + " " + call.arguments.at(1));
      } else if (call.operation == "beginTransaction") {
        texts.push_back("begin " + call.arguments.at(0));
      } else if (call.operation == "endTransaction") {
        texts.push_back("end");
      }
    }
    return texts;
  }
  static std::string cell(const ManipulatorDialog& tab, int row, int column) {
    return tab.model()->data(tab.model()->index(row, column)).toString().toStdString();
  }
  static QRect cellRect(const ManipulatorDialog& tab, int row, int column) {
    return tab.view()->visualRect(tab.model()->index(row, column));
  }
  // Delivers a message as if it had come from the robot, with the role given as its bare number.
  void post(int role, const Variant& value) {
    host.delegate.messageReceived(static_cast<plugin::plugin::DataRole>(role), value);
  }

  // The members are destroyed in reverse order, so the message handler is in place before the host
  // and the tester exist and is removed only after both are gone.
  ModelTesterComplaints complaints;
  DialogHost host;
  std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(ManipulatorTest, ConstructionShowsTheStoredLinesRegistersTheSlotsAndSendsNothing) {
  host.setConfig("line1_enabled", Variant(true));
  auto tab = makeTab();
  ASSERT_EQ(tab->lines().size(), 3u);
  EXPECT_FALSE(tab->lines()[0]->isChecked());
  EXPECT_TRUE(tab->lines()[1]->isChecked());
  EXPECT_FALSE(tab->lines()[2]->isChecked());
  EXPECT_EQ(tab->lines()[0]->text(), "Line 1 enabled");
  EXPECT_EQ(tab->lines()[2]->text(), "Line 3 enabled");
  EXPECT_EQ(tab->toggleTorque()->text(), "Toggle torque");
  EXPECT_TRUE(effects().empty());
  const auto& depths = host.delegate.configVariableDepths();
  EXPECT_EQ(depths.at("num_pos"), 1u);
  for (int n = 0; n < 5; ++n) {
    EXPECT_EQ(depths.at(PositionModel::positionName(n)), 1u) << n;
    EXPECT_EQ(depths.at(PositionModel::nameName(n)), 1u) << n;
  }
  // One entry for num_pos plus a position and a name for each of the five slots gives 1 + 2 * 5 =
  // 11. All five slots are registered although only three rows are shown, so a row added later is
  // already covered.
  EXPECT_EQ(depths.size(), 11u);
  EXPECT_EQ(tab->view()->lastRow(), 0);
  EXPECT_EQ(tab->view()->lastAxis(), 0);
}

TEST_F(ManipulatorTest, EachLineSwitchWritesItsStateAndSendsItsRole) {
  auto tab = makeTab();
  tab->show();
  for (int line = 0; line < 3; ++line) {
    QCheckBox* const box = tab->lines()[line];
    const std::string name = "line" + std::to_string(line) + "_enabled";
    const std::string role = std::to_string(1008 + line);
    host.forget();
    // The click lands near the left edge, on the indicator. A check box stretched by its layout
    // ignores clicks beyond its text, so its centre would not be a reliable target.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, box->height() / 2));
    EXPECT_EQ(effects(), (Texts{name + "=true", "exec " + role + " true"}));
    // The value written must be a real bool, not the integer check state that the signal carries.
    EXPECT_EQ(host.config(name).type(), typeid(bool));
    host.forget();
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, box->height() / 2));
    EXPECT_EQ(effects(), (Texts{name + "=false", "exec " + role + " false"}));
  }
  host.forget();
  // A direct call has no sender, and the slot finds the line to switch from its sender, so nothing
  // may be written or sent.
  tab->on_line_stateChanged(Qt::Checked);
  EXPECT_TRUE(effects().empty()) << "a call without one of the boxes as sender";
  host.refreshConfig({{"line0_enabled", {Variant(true)}}});
  EXPECT_FALSE(tab->lines()[0]->isChecked()) << "the boxes follow the configuration only at construction";
}

TEST_F(ManipulatorTest, ToggleTorqueSendsItsRoleWithAnEmptyArgument) {
  auto tab = makeTab();
  tab->show();
  QTest::mouseClick(tab->toggleTorque(), Qt::LeftButton);
  // The blank after 1006 is the separator that effects() puts before the argument, which is empty
  // here.
  EXPECT_EQ(effects(), (Texts{"exec 1006 "}));
  EXPECT_EQ(host.requests(), (Texts{"1006"}));
}

TEST_F(ManipulatorTest, TheTableShowsHeadersAndCellsFromTheConfiguration) {
  host.setConfig("num_pos", Variant(2));
  // The vector holds one pair per axis, position then speed, so axis n reads the values at 2(n-1)
  // and 2(n-1)+1. Here axis 1 is 120 at speed 10 and axis 2 is 95.6 at speed 20, which the cell
  // rounds to "96 [20]". Axes beyond the end of the vector read as "0 [0]".
  host.setConfig("pos0", Variant(floats({120, 10, 95.6f, 20})));
  host.setConfig("pos0_name", Variant(std::string("Gr\xc3\xbc"
                                                  "ße")));
  auto tab = makeTab();
  PositionModel& model = *tab->model();
  EXPECT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.columnCount(), 10);
  EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "name");
  EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Axis 1");
  EXPECT_EQ(model.headerData(9, Qt::Horizontal).toString(), "Axis 9");
  EXPECT_EQ(model.headerData(0, Qt::Vertical).toString(), "Pos 1");
  EXPECT_EQ(model.headerData(1, Qt::Vertical).toString(), "Pos 2");
  EXPECT_FALSE(model.headerData(1, Qt::Horizontal, Qt::ToolTipRole).isValid());
  EXPECT_EQ(cell(*tab, 0, 0), "Gr\xc3\xbc"
                              "ße");
  EXPECT_EQ(cell(*tab, 0, 1), "120 [10]");
  EXPECT_EQ(cell(*tab, 0, 2), "96 [20]");
  for (int column = 3; column < 10; ++column) {
    EXPECT_EQ(cell(*tab, 0, column), "0 [0]") << column;
  }
  EXPECT_EQ(model.data(model.index(0, 1), Qt::EditRole).toString(), "120 [10]");
  EXPECT_FALSE(model.data(model.index(0, 1), Qt::ToolTipRole).isValid());
  EXPECT_EQ(model.flags(model.index(1, 4)), Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
  EXPECT_EQ(tab->view()->model(), tab->model());
  EXPECT_TRUE(qobject_cast<rovalogui::PositionDelegate*>(tab->view()->itemDelegate()));
  EXPECT_TRUE(effects().empty());
}

// One text typed into an axis cell of row 1, with the vector stored before and the one expected
// after. Column c covers the values at 2(c-1) and 2(c-1)+1, so column 3 changes the values at 4
// and 5.
struct EditCase {
  const char* name;
  int column;
  std::vector<float> before;
  const char* typed;
  std::vector<float> after;
};

void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

class PositionSetDataTest : public ManipulatorTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(PositionSetDataTest, AnAxisTextIsWrittenAsEighteenValues) {
  const EditCase& c = GetParam();
  host.setConfig("pos1", Variant(floats(c.before)));
  auto tab = makeTab();
  host.forget();
  EXPECT_TRUE(
      tab->model()->setData(tab->model()->index(1, c.column), QString::fromUtf8(c.typed), Qt::EditRole));
  // Position and speed go out together in one write of the whole vector, not in one write each.
  ASSERT_EQ(host.writes().size(), 1u);
  // Compared as text because some cases hold NaN, and two NaN values would never compare equal as
  // floats.
  EXPECT_EQ(valueText(host.config("pos1")), valueText(Variant(floats(c.after))));
}

// Builds the full form of a stored position: nine axes with two values each, all zero except the
// given index and value pairs. An index has to stay below 18, since it is not checked.
std::vector<float> zerosBut(std::vector<std::pair<int, float>> set) {
  std::vector<float> v(18, 0.0f);
  for (const auto& entry : set) {
    v[entry.first] = entry.second;
  }
  return v;
}

const float Nan = std::numeric_limits<float>::quiet_NaN();
const float Inf = std::numeric_limits<float>::infinity();

// Position and speed are read separately, and a part that is missing, unreadable, too large or not
// finite becomes 0. So "30 " in axis 2 stores 30 with speed 0, while "-5 [x]" keeps -5 and only
// its speed falls to 0. A short vector is filled up with zeros to 18 values.
INSTANTIATE_TEST_SUITE_P(
    Texts, PositionSetDataTest,
    ::testing::Values(EditCase{"Axis3OfAnEmptyVector", 3, {}, "45 [12]", zerosBut({{4, 45}, {5, 12}})},
                      EditCase{"Decimals", 1, {}, "95.6 [200]", zerosBut({{0, 95.6f}, {1, 200}})},
                      EditCase{"ExtraBlanks", 9, {}, "  7   [3] ", zerosBut({{16, 7}, {17, 3}})},
                      EditCase{"NoSpeed", 2, {1, 2}, "30 ", zerosBut({{0, 1}, {1, 2}, {2, 30}})},
                      EditCase{"Empty", 1, {1, 2, 3, 4}, "", zerosBut({{2, 3}, {3, 4}})},
                      EditCase{"Letters", 1, {}, "abc", zerosBut({})},
                      EditCase{"Overflow", 1, {}, "1e400 [1e400]", zerosBut({})},
                      EditCase{"NegativeAndLetters", 1, {}, "-5 [x]", zerosBut({{0, -5}})},
                      EditCase{"NotFinite", 1, {}, "nan [inf]", zerosBut({{0, 0}, {1, 0}})},
                      EditCase{"LongerThanEighteenIsShortened", 1, std::vector<float>(40, 1.0f), "2 [3]",
                               [] {
                                 // Of the 40 stored ones, 18 remain; the first pair is then
                                 // replaced by the typed 2 and 3.
                                 std::vector<float> v(18, 1.0f);
                                 v[0] = 2;
                                 v[1] = 3;
                                 return v;
                               }()},
                      EditCase{"NotFiniteStoredElsewhereKept",
                               2,
                               {Nan, Inf},
                               "4 [5]",
                               [] {
                                 // Editing axis 2 replaces only the values at 2 and 3. NaN and
                                 // infinity already stored for axis 1 are carried over as they
                                 // are, although the same values typed into a cell would become 0.
                                 std::vector<float> v = zerosBut({{2, 4}, {3, 5}});
                                 v[0] = Nan;
                                 v[1] = Inf;
                                 return v;
                               }()}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST_F(ManipulatorTest, ANameIsWrittenAsUtf8AndOtherRolesWriteNothing) {
  auto tab = makeTab();
  PositionModel& model = *tab->model();
  host.forget();
  // Only the edit role writes. Every other attempt here returns false and leaves the configuration
  // alone, including an edit with an invalid index.
  EXPECT_FALSE(model.setData(model.index(1, 0), QStringLiteral("x"), Qt::DisplayRole));
  EXPECT_FALSE(model.setData(model.index(1, 3), QStringLiteral("1 [2]"), Qt::ToolTipRole));
  EXPECT_FALSE(model.setData(QModelIndex(), QStringLiteral("1 [2]"), Qt::EditRole));
  EXPECT_TRUE(effects().empty());
  EXPECT_TRUE(model.setData(model.index(1, 0), QString::fromUtf8("Übergabe"), Qt::EditRole));
  EXPECT_EQ(effects(), (Texts{"pos1_name=Übergabe"}));
  EXPECT_EQ(host.config("pos1_name").type(), typeid(std::string));
  EXPECT_TRUE(effects().size() == 1u) << "the change comes back through update";
}

TEST_F(ManipulatorTest, RemovingTheFirstOfThreeRowsMovesTheOthersUpInOneUndoStep) {
  for (int n = 0; n < 3; ++n) {
    // Gives each row its own values, (0 10), (1 11) and (2 12), so that the writes below show
    // which row was copied where.
    host.setConfig(PositionModel::positionName(n), Variant(floats({float(n), float(10 + n)})));
    host.setConfig(PositionModel::nameName(n), Variant("P" + std::to_string(n)));
  }
  auto tab = makeTab();
  tab->model()->removePos(0);
  // Each later row is copied one slot up, position and name together, and the count is lowered
  // last. Slot 2 is not cleared; it merely falls outside the two remaining rows. The begin and end
  // calls around the writes make them a single undo step.
  EXPECT_EQ(effects(), (Texts{"begin Remove position 1", "pos0=(1 11)", "pos0_name=P1", "pos1=(2 12)",
                              "pos1_name=P2", "num_pos=2", "end"}));
  EXPECT_EQ(stored(host.config("pos2")), (std::vector<float>{2, 12})) << "the last slot keeps its values";
  EXPECT_EQ(host.config("pos2_name").toString(), "P2");
  host.forget();
  // The last row has nothing behind it to move up, so only the count changes.
  tab->model()->removePos(1);
  EXPECT_EQ(effects(), (Texts{"begin Remove position 2", "num_pos=1", "end"}));
  host.forget();
  // One row is left, so row 1 is already the first one past the end.
  for (int row : {-1, 1, 7}) {
    tab->model()->removePos(row);
  }
  EXPECT_TRUE(effects().empty()) << "no such row";
}

TEST_F(ManipulatorTest, AddPosCopiesTheLastPositionWhileThereIsRoom) {
  host.setConfig("pos2", Variant(floats({5, 6})));
  auto tab = makeTab();
  tab->model()->addPos();
  // The new row takes the values of the last one and a name with its own number counted from 1.
  // The count is written last, so the row already has its contents when it appears.
  EXPECT_EQ(effects(), (Texts{"pos3=(5 6)", "pos3_name=Pos4", "num_pos=4"}));
  host.forget();
  // Two calls but only one free slot: the first raises the count to the capacity of 5 and the
  // second must write nothing.
  tab->model()->addPos();
  tab->model()->addPos();
  EXPECT_EQ(effects(), (Texts{"pos4=(5 6)", "pos4_name=Pos5", "num_pos=5"})) << "the fifth slot is the last";
  host.setConfig("num_pos", Variant(0));
  host.forget();
  tab->model()->addPos();
  // With no row there is nothing to copy, so only the count is written and slot 0 keeps whatever
  // it holds.
  EXPECT_EQ(effects(), (Texts{"num_pos=1"}));
}

TEST_F(ManipulatorTest, UpdatesResetTheModelOrRefreshTheChangedCells) {
  auto tab = makeTab();
  QSignalSpy resets(tab->model(), &QAbstractItemModel::modelReset);
  QSignalSpy changes(tab->model(), &QAbstractItemModel::dataChanged);
  host.setConfig("num_pos", Variant(4));
  // A change of the count alters the number of rows, which needs a model reset. The reset already
  // makes views read every cell again, so the position changed in the same update gets no signal
  // of its own.
  host.refreshConfig({{"num_pos", {Variant(4)}}, {"pos1", {Variant(Floats())}}});
  EXPECT_EQ(resets.count(), 1);
  EXPECT_EQ(changes.count(), 0) << "a reset and nothing else";
  EXPECT_EQ(tab->model()->rowCount(), 4);
  host.refreshConfig({{"pos1", {Variant(floats({1, 2}))}}});
  ASSERT_EQ(changes.count(), 1);
  // A position vector fills the axis columns 1 to 9 and a name only column 0, so each change
  // refreshes just its own part of the row. The empty role list means that all roles may have
  // changed.
  EXPECT_EQ(changes[0][0].toModelIndex(), tab->model()->index(1, 1));
  EXPECT_EQ(changes[0][1].toModelIndex(), tab->model()->index(1, 9));
  EXPECT_TRUE(changes[0][2].value<QVector<int>>().isEmpty());
  host.refreshConfig({{"pos1_name", {Variant(std::string("a"))}}});
  ASSERT_EQ(changes.count(), 2);
  EXPECT_EQ(changes[1][0].toModelIndex(), tab->model()->index(1, 0));
  EXPECT_EQ(changes[1][1].toModelIndex(), tab->model()->index(1, 0));
  host.refreshConfig({{"pos7", {Variant(floats({1, 2}))}}, {"disableDriveSystem", {Variant(true)}}});
  EXPECT_EQ(changes.count(), 2) << "no such slot";
  EXPECT_EQ(resets.count(), 1);
  // A signal spy can record only argument types known to the meta type system, so the orientation
  // is registered before the spy is created.
  qRegisterMetaType<Qt::Orientation>();
  QSignalSpy headers(tab->model(), &QAbstractItemModel::headerDataChanged);
  tab->translate();
  // The header texts are translated, so a new language has to refresh both headers over their full
  // length: columns 0 to 9 and, with four rows, rows 0 to 3.
  ASSERT_EQ(headers.count(), 2);
  EXPECT_EQ(headers[0][0].value<Qt::Orientation>(), Qt::Horizontal);
  EXPECT_EQ(headers[0][2].toInt(), 9);
  EXPECT_EQ(headers[1][0].value<Qt::Orientation>(), Qt::Vertical);
  EXPECT_EQ(headers[1][2].toInt(), 3);
  EXPECT_TRUE(effects().empty());
}

TEST_F(ManipulatorTest, TheLogShowsRole1001TextsOnly) {
  auto tab = makeTab();
  post(1001, Variant(QStringLiteral("servo 3 hot")));
  post(1000, Variant(QStringLiteral("error")));
  post(1011, Variant(QStringLiteral("kyra")));
  // The right role with a number instead of a text must not add a line either.
  post(1001, Variant(17));
  EXPECT_EQ(logLines(tab->logDocument()), (Texts{"servo 3 hot", ""}));
  EXPECT_TRUE(effects().empty());
}

// A clicked place and the menu expected for it. Row and axis count from 0, and -1 means none: axis
// -1 is the name column, and -1 for both lies outside every cell.
struct MenuCase {
  const char* name;
  int count;
  int row;
  int axis;
  Texts entries;
};

void PrintTo(const MenuCase& c, std::ostream* out) { *out << c.name; }

class PositionMenuTest : public ManipulatorTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(PositionMenuTest, TheMenuOffersWhatTheClickedPlaceAllows) {
  const MenuCase& c = GetParam();
  host.setConfig("num_pos", Variant(c.count));
  auto tab = makeTab();
  // The menu is only built here, not run, and the caller owns it.
  const std::unique_ptr<QMenu> menu(tab->view()->contextMenu(c.row, c.axis));
  // The fake editor answers no help action, so the menu ends with a separator before nothing.
  EXPECT_EQ(entries(*menu), c.entries);
  for (QAction* action : menu->actions()) {
    EXPECT_TRUE(action->shortcut().isEmpty());
  }
}

// "Edit speed" needs an axis cell, "Add position" needs a free slot and "Remove position" needs a
// row. Each group that is present brings its own separator, so a full table clicked outside its
// cells gives an empty menu. Row 1 appears as position 2 because the texts count from 1.
INSTANTIATE_TEST_SUITE_P(
    Places, PositionMenuTest,
    ::testing::Values(
        MenuCase{"AxisCell", 3, 1, 2, {"Edit speed", "-", "Add position", "-", "Remove position 2", "-"}},
        MenuCase{"NameCell", 3, 0, -1, {"Add position", "-", "Remove position 1", "-"}},
        MenuCase{"OutsideEveryCell", 3, -1, -1, {"Add position", "-"}},
        MenuCase{"FullTable", 5, 4, 0, {"Edit speed", "-", "Remove position 5", "-"}},
        MenuCase{"FullTableOutside", 5, -1, -1, {}}),
    [](const ::testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

TEST_F(ManipulatorTest, TheMenusEndWithTheHelpForManipulator) {
  QAction help(QStringLiteral("Help"), nullptr);
  auto tab = makeTab();
  // The recording editor answers null; the menu asks for the context "manipulator".
  host.forget();
  const std::unique_ptr<QMenu> menu(tab->view()->contextMenu(0, 0));
  bool asked = false;
  // The request itself is recorded even though it is answered with null, so it can be found among
  // the other calls.
  for (const plugin_test::Call& call : host.gui.calls) {
    asked = asked || (call.operation == "helpAction" && call.arguments.at(0) == "manipulator");
  }
  EXPECT_TRUE(asked);
}

/// The tab shown with a stored row to edit: 95.6 at speed 200 in axis 2 of row 0.
class PositionEditingTest : public ManipulatorTest {
protected:
  void SetUp() override {
    ManipulatorTest::SetUp();
    host.setConfig("pos0", Variant(floats({120, 10, 95.6f, 200})));
    tab = makeTab();
    tab->resize(900, 400);
    tab->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tab.get()));
    // Keyboard focus works only in the active window, and the editing tests send keys. If the
    // window does not become active, the assertion in SetUp keeps the test body from running.
    QApplication::setActiveWindow(tab.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(tab.get()));
    // Drops the calls made while the tab was built and shown, so the tests see only what their own
    // input causes.
    host.forget();
  }
  void rightClick(int row, int column) {
    // visualRect gives viewport coordinates, so the click goes to the viewport and not to the view
    // around it.
    QTest::mouseClick(tab->view()->viewport(), Qt::RightButton, Qt::NoModifier,
                      cellRect(*tab, row, column).center());
  }
  /// Right click on the cell, pick "Edit speed", and let `act` handle the speed dialog.
  void editSpeed(int row, int column, const std::function<void(rovalogui::SpeedEditor*)>& act) {
    // Two waits are nested: the outer one gets the context menu and the inner one the dialog
    // opened from it. Each is set up before the step that opens its widget, because a menu or
    // modal dialog running its own event loop holds up the code after that step until it closes.
    whenOpen([this, act](QWidget* popup) {
      auto* const menu = qobject_cast<QMenu*>(popup);
      ASSERT_TRUE(menu);
      EXPECT_EQ(entries(*menu).front(), "Edit speed");
      whenOpen([act](QWidget* modal) {
        auto* const editor = qobject_cast<rovalogui::SpeedEditor*>(modal);
        ASSERT_TRUE(editor);
        act(editor);
        // `act` may have closed the dialog already; one left open would keep its event loop
        // running and hold up the test.
        if (editor->isVisible()) {
          editor->reject();
        }
      });
      menu->actions().front()->trigger();
      // Triggering an action from code does not close the popup as a mouse click on it would.
      menu->close();
    });
    rightClick(row, column);
  }
  /// Double click on the cell; the editor that opens.
  QWidget* openEditor(int row, int column) {
    // A closed editor is deleted later; it must not be taken for the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The item view accepts a double click as an edit only on the cell that was pressed before, so
    // a plain click on the same cell comes first.
    QTest::mouseClick(tab->view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      cellRect(*tab, row, column).center());
    QTest::mouseDClick(tab->view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                       cellRect(*tab, row, column).center());
    QWidget* editor = nullptr;
    const bool opened = QTest::qWaitFor(
        [&] {
          // The editor is a visible direct child of the viewport: a line edit for a name, a spin
          // box for an axis. The search stays at direct children because a spin box contains a
          // line edit of its own, which would otherwise be taken for the editor.
          for (QWidget* child :
               tab->view()->viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (child->isVisible() &&
                (qobject_cast<QLineEdit*>(child) || qobject_cast<QAbstractSpinBox*>(child))) {
              editor = child;
            }
          }
          return editor != nullptr;
        },
        5000);
    if (opened) {
      editor->setFocus();
    }
    return opened ? editor : nullptr;
  }

  /// Return in the editor; the view commits and closes it from its event loop.
  static bool commit(QWidget* editor) {
    // The closed editor may be deleted while the loop waits, so a guarded pointer is checked; gone
    // or hidden both count as closed.
    const QPointer<QWidget> open(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    return QTest::qWaitFor([&] { return !open || !open->isVisible(); }, 5000);
  }

  std::unique_ptr<ManipulatorDialog> tab;
};

TEST_F(PositionEditingTest, ASpeedTypedInTheDialogIsWrittenWithThePositionUnchanged) {
  std::string title;
  double shown = -1;
  editSpeed(0, 2, [&](rovalogui::SpeedEditor* editor) {
    title = editor->windowTitle().toStdString();
    shown = editor->spinBox()->value();
    // With everything selected, the typed digits replace the 143 on show instead of being added to
    // it.
    editor->spinBox()->selectAll();
    QTest::keyClicks(editor->spinBox(), "42.5");
    QTest::keyClick(editor->spinBox(), Qt::Key_Return);
  });
  EXPECT_EQ(title, "Position 1, axis 2: speed");
  EXPECT_EQ(shown, 143.0) << "a stored 200 is clamped for showing";
  // The title counts rows and axes from 1, while the view remembers the clicked place from 0, so
  // axis 2 is stored as 1.
  EXPECT_EQ(tab->view()->lastRow(), 0);
  EXPECT_EQ(tab->view()->lastAxis(), 1);
  ASSERT_EQ(host.writes().size(), 1u);
  // The position stays at the stored 95.6 and does not become the rounded 96 of the cell text. The
  // write also fills the four stored values up to 18.
  EXPECT_EQ(stored(host.config("pos0")), zerosBut({{0, 120}, {1, 10}, {2, 95.6f}, {3, 42.5f}}));
}

TEST_F(PositionEditingTest, ASpeedDialogAcceptedUnchangedOrCancelledWritesNothing) {
  // The dialog shows 143 for the stored 200. Accepting it untouched must not write that clamped
  // value back.
  editSpeed(0, 2,
            [](rovalogui::SpeedEditor* editor) { editor->buttons()->button(QDialogButtonBox::Ok)->click(); });
  editSpeed(0, 1, [](rovalogui::SpeedEditor* editor) {
    editor->spinBox()->setValue(3);
    editor->buttons()->button(QDialogButtonBox::Cancel)->click();
  });
  EXPECT_TRUE(effects().empty());
  EXPECT_EQ(stored(host.config("pos0")), (std::vector<float>{120, 10, 95.6f, 200}));
}

TEST_F(PositionEditingTest, APositionEditorStartsFromTheStoredFloatAndWritesOnlyAChange) {
  auto* editor = qobject_cast<rovalogui::PositionEditor*>(openEditor(0, 2));
  ASSERT_TRUE(editor);
  // As a float, 95.6 is slightly off when widened to double. The editor rounds it to its one
  // decimal, so the value equals the double 95.6, not the cell's rounded 96.
  EXPECT_DOUBLE_EQ(editor->value(), 95.6);
  ASSERT_TRUE(commit(editor));
  EXPECT_TRUE(effects().empty()) << "an unchanged commit writes nothing";
  EXPECT_EQ(cell(*tab, 0, 2), "96 [200]") << "the cell keeps its text";

  editor = qobject_cast<rovalogui::PositionEditor*>(openEditor(0, 2));
  ASSERT_TRUE(editor);
  // One step up adds 1, so 95.6 becomes 96.6. Starting from the cell text would have given 97 and
  // lost the decimals.
  QTest::keyClick(editor, Qt::Key_Up);
  ASSERT_TRUE(commit(editor));
  ASSERT_EQ(host.writes().size(), 1u);
  EXPECT_EQ(stored(host.config("pos0")), zerosBut({{0, 120}, {1, 10}, {2, 96.6f}, {3, 200}}))
      << "the speed stays 200 although the speed dialog's range ends at 143";
}

TEST_F(PositionEditingTest, ANameEditedByKeysIsWrittenOnceAndAnUnchangedOneNotAtAll) {
  auto* line = qobject_cast<QLineEdit*>(openEditor(1, 0));
  ASSERT_TRUE(line);
  // Return on an untouched name closes the editor without a write, so merely opening a cell leaves
  // no undo step.
  ASSERT_TRUE(commit(line));
  EXPECT_TRUE(effects().empty());
  line = qobject_cast<QLineEdit*>(openEditor(1, 0));
  ASSERT_TRUE(line);
  line->selectAll();
  QTest::keyClicks(line, "Ablage");
  ASSERT_TRUE(commit(line));
  EXPECT_EQ(effects(), (Texts{"pos1_name=Ablage"}));
}

TEST(PositionEditorTest, TextsAreReadAsTheCellShowsThem) {
  rovalogui::PositionEditor editor(nullptr);
  editor.setValueStr(QStringLiteral("130 [10]"));
  EXPECT_EQ(editor.valueStr(), "130 [10]");
  EXPECT_FALSE(editor.changed());
  // The position is limited to 300. A text without brackets has no speed, so the blank after the
  // number is all that remains of that part.
  editor.setValueStr(QStringLiteral("999"));
  EXPECT_EQ(editor.valueStr(), "300 ") << "clamped, without a speed";
  editor.setValueStr(QStringLiteral("abc [x]"));
  // The position editor does not interpret the speed in brackets; it hands the text back as it
  // came, even "[x]". Only the position is read as a number, and letters give 0.
  EXPECT_EQ(editor.valueStr(), "0 [x]");
  editor.setStored(Nan, Inf);
  EXPECT_EQ(editor.valueStr(), "0 [0]");
  editor.setStored(12.34f, 7.25f);
  // The position is shown with one decimal, so 12.34 becomes 12.3, while the speed it only carries
  // along keeps both of its decimals.
  EXPECT_EQ(editor.valueStr(), "12.3 [7.25]");
  rovalogui::SpeedEditor speed(nullptr);
  speed.setValue(QStringLiteral("120 [25]"));
  EXPECT_EQ(speed.value(), "120 [25]");
  speed.setValue(QStringLiteral("120 [200]"));
  // This editor works the other way round: the position is carried along and the speed is limited
  // to 143. Limiting it while loading does not count as a change, which is what keeps an untouched
  // dialog from writing.
  EXPECT_EQ(speed.value(), "120 [143]");
  EXPECT_FALSE(speed.changed());
  speed.setValue(QString());
  EXPECT_EQ(speed.value(), "0 [0]");
  EXPECT_TRUE(speed.isModal());
}

// `declared` is the number of slots that exist, while `capacity` and `count` are what the
// configuration claims. `registered` is the number of slots the model may use and `rows` the
// number it may show.
struct HostileCase {
  const char* name;
  int declared;
  Variant capacity;
  Variant count;
  int rows;
  int registered;
};

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

class PositionHostileTest : public ManipulatorTest, public ::testing::WithParamInterface<HostileCase> {
protected:
  // Left empty on purpose: the base version would declare five slots first, and a case with fewer
  // would no longer test missing ones.
  void SetUp() override {}
};

TEST_P(PositionHostileTest, CountsFromAProjectFileStopAtTheDeclaredSlots) {
  const HostileCase& c = GetParam();
  declare(c.declared, c.capacity, c.count);
  auto tab = makeTab();
  EXPECT_EQ(tab->model()->rowCount(), c.rows);
  EXPECT_EQ(tab->model()->slotCount(), c.registered);
  // One entry for num_pos and two for each usable slot, so with nothing usable a single entry
  // remains.
  EXPECT_EQ(host.delegate.configVariableDepths().size(), 1u + 2u * c.registered);
  for (int row = 0; row < c.rows; ++row) {
    EXPECT_EQ(cell(*tab, row, 9), "0 [0]");
  }
  host.refreshConfig({{"pos0", {Variant(Floats())}}});
  // Removing, adding and opening the menu are tried in every case, even with no rows or a full
  // table, to provoke a write to a slot that does not exist.
  tab->model()->removePos(0);
  tab->model()->addPos();
  const std::unique_ptr<QMenu> menu(tab->view()->contextMenu(0, 0));
  for (const plugin_test::Call& call : host.gui.calls) {
    if (call.operation == "writeConfigVariable") {
      const std::string& name = call.arguments.at(0);
      // num_pos does not start with "pos" and is skipped. For a name such as "pos12_name" the
      // number conversion stops at the underscore, so positions and names are checked alike.
      if (name.compare(0, 3, "pos") == 0) {
        EXPECT_LT(std::stoi(name.substr(3)), c.declared) << name << " is not declared";
      }
    }
  }
}

const int Largest = std::numeric_limits<int>::max();

// The usable slots end at the smaller of capacity and declared slots, and the rows at the smaller
// of count and usable slots; negative numbers count as 0. A capacity of 2 with 20 declared slots
// gives 2, and the largest int gives only the 20 that exist. The text "5" still reads as a
// capacity of 5, while "many" reads as a count of 0.
INSTANTIATE_TEST_SUITE_P(
    Counts, PositionHostileTest,
    ::testing::Values(HostileCase{"NegativeCount", 20, Variant(20), Variant(-3), 0, 20},
                      HostileCase{"CountAboveCapacity", 5, Variant(5), Variant(9), 5, 5},
                      HostileCase{"LargestCapacity", 20, Variant(Largest), Variant(Largest), 20, 20},
                      HostileCase{"NegativeCapacity", 20, Variant(-1), Variant(3), 0, 0},
                      HostileCase{"CapacityBelowDeclared", 20, Variant(2), Variant(2), 2, 2},
                      HostileCase{"NothingDeclared", 0, Variant(), Variant(), 0, 0},
                      HostileCase{"TextCount", 5, Variant(std::string("5")), Variant(std::string("many")), 0,
                                  5}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

TEST_F(ManipulatorTest, HostileVectorsAndNamesAreShownWithoutReadingPastThem) {
  host.setConfig("num_pos", Variant(5));
  host.setConfig("pos0", Variant(floats({1})));
  host.setConfig("pos1", Variant(floats(std::vector<float>(40, 250.4f))));
  host.setConfig("pos2", Variant(floats({Nan, Inf, -Inf, 3})));
  host.setConfig("pos3", Variant(std::string("12 13")));
  host.setConfig("pos4", Variant(42));
  host.setConfig("pos0_name", Variant(std::string(1 << 20, 'n')));
  host.setConfig("pos1_name", Variant(std::string("bad \xff\xfe utf")));
  auto tab = makeTab();
  EXPECT_EQ(cell(*tab, 0, 1), "0 [0]") << "one value is no pair";
  // Axis 9 reads the values at 16 and 17, the last pair in use; the other 22 of the 40 are
  // ignored.
  EXPECT_EQ(cell(*tab, 1, 9), "250 [250]");
  EXPECT_EQ(cell(*tab, 2, 1), "nan [inf]");
  EXPECT_EQ(cell(*tab, 3, 1), "0 [0]") << "another kind reads as an empty vector";
  EXPECT_EQ(cell(*tab, 4, 1), "0 [0]");
  EXPECT_EQ(cell(*tab, 0, 0).size(), std::size_t(1 << 20));
  // Only the readable start is compared, since the invalid bytes cannot come back unchanged from
  // the conversion to QString.
  EXPECT_EQ(cell(*tab, 1, 0).compare(0, 4, "bad "), 0);
  tab->resize(600, 300);
  tab->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(tab.get()));
  tab->repaint();
  rovalogui::PositionDelegate delegate(nullptr);
  // Each cell goes through a full edit without input: create the editor, load it, store it back.
  // The editors cannot show values such as NaN or 250.4 exactly, so this would reveal a write
  // caused by rounding or clamping alone.
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 10; ++column) {
      const QModelIndex index = tab->model()->index(row, column);
      std::unique_ptr<QWidget> editor(delegate.createEditor(tab.get(), QStyleOptionViewItem(), index));
      delegate.setEditorData(editor.get(), index);
      delegate.setModelData(editor.get(), tab->model(), index);
    }
  }
  EXPECT_TRUE(host.writes().empty()) << "unchanged editors write nothing, whatever was stored";
}

TEST(RovaloZKPositionTest, TheArmEditionClassesBehaveAsTheTabsWithTheirOwnEditors) {
  DialogHost host;
  host.setConfig("num_pos_max", Variant(2));
  host.setConfig("num_pos", Variant(1));
  host.setConfig("pos0", Variant(floats({120, 10})));
  host.setConfig("pos1", Variant(Floats()));
  ManipulatorDialog tab(host.delegate, nullptr);
  // The model, delegate and view have the tab as parent but live on the stack. Declared after it,
  // they are destroyed before it and leave its list of children; in the other order the tab would
  // try to delete them.
  rovalogui::RovaloZKPositionModel model(&tab);
  // This test does not use the fixture, so it installs its own counter, ahead of the tester, and
  // checks the count itself at the end.
  ModelTesterComplaints complaints;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
  EXPECT_EQ(model.rowCount(), 1);
  EXPECT_EQ(model.data(model.index(0, 1)).toString(), "120 [10]");
  EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), "Axis 3");
  rovalogui::RovaloZKPositionDelegate delegate(&tab);
  std::unique_ptr<QWidget> editor(delegate.createEditor(&tab, QStyleOptionViewItem(), model.index(0, 1)));
  EXPECT_TRUE(qobject_cast<rovalogui::RovaloZKPositionEditor*>(editor.get()));
  EXPECT_EQ(static_cast<QDoubleSpinBox*>(editor.get())->maximum(), 300.0);
  rovalogui::RovaloZKPositionView view(&tab);
  view.setModel(&model);
  tab.resize(700, 400);
  // The view is in no layout. It is placed by hand and raised so that it lies above the tab's own
  // widgets.
  view.setGeometry(0, 0, 600, 200);
  tab.show();
  view.raise();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
  QSignalSpy removed(&view, &PositionView::removePos);
  std::string title;
  bool zk = false;
  // Set up before the right click below, with the wait for the dialog nested inside the wait for
  // the menu. The dialog's title and type are noted first, then it is rejected so that its event
  // loop ends.
  whenOpen([&](QWidget* popup) {
    auto* const menu = qobject_cast<QMenu*>(popup);
    ASSERT_TRUE(menu);
    whenOpen([&](QWidget* modal) {
      title = modal->windowTitle().toStdString();
      zk = qobject_cast<rovalogui::RovaloZKSpeedEditor*>(modal) != nullptr;
      static_cast<QDialog*>(modal)->reject();
    });
    menu->actions().front()->trigger();
    menu->close();
  });
  QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier,
                    view.visualRect(model.index(0, 3)).center());
  EXPECT_EQ(title, "Position 1, axis 3: speed");
  EXPECT_TRUE(zk);
  // The slot reports the row of the last right click, here 0. The view only emits the signal;
  // removing the row is left to whoever is connected.
  view.on_removePos();
  ASSERT_EQ(removed.count(), 1);
  EXPECT_EQ(removed[0][0].toInt(), 0);
  host.setConfig("num_pos", Variant(2));
  host.refreshConfig({{"num_pos", {Variant(2)}}});
  // The count goes from 1 to 2 and the update is passed to this model directly; the tester must
  // find the change of rows properly announced.
  model.update(host.delegate.bundle());
  EXPECT_EQ(ModelTesterComplaints::count(), 0);
}

/// The robot's description declares a name and a position for every slot below its capacity.
TEST(RovaloDescriptionTest, EverySlotBelowTheCapacityIsDeclaredWithItsName) {
  // The path comes from a macro that the build has to define as a string literal.
  QFile file(QStringLiteral(ROVALO_DESCRIPTION));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  // The pattern works on the plain text and not on parsed XML, so the default has to follow the
  // variable name directly, without a line break or another attribute between them.
  const QRegularExpression capacity(
      QStringLiteral("varname=\"num_pos_max\"><var:default var:val=\"(\\d+)\"/>"));
  const QRegularExpressionMatch found = capacity.match(text);
  ASSERT_TRUE(found.hasMatch());
  const int slotTotal = found.captured(1).toInt();
  // A capacity of 0 would let the loop below pass without checking anything.
  EXPECT_GT(slotTotal, 0);
  for (int n = 0; n < slotTotal; ++n) {
    // The quote after the number is part of the search, so "pos1" is not found merely because
    // "pos10" or "pos1_name" exists.
    EXPECT_TRUE(text.contains(QStringLiteral("var:type=\"floatvector\" var:varname=\"pos%1\"").arg(n))) << n;
    EXPECT_TRUE(text.contains(QStringLiteral("var:type=\"string\" var:varname=\"pos%1_name\"").arg(n))) << n;
  }
  for (int line = 0; line < 3; ++line) {
    EXPECT_TRUE(text.contains(QStringLiteral("var:type=\"bool\" var:varname=\"line%1_enabled\"").arg(line)))
        << line;
  }
  EXPECT_TRUE(text.contains(QStringLiteral("var:varname=\"num_pos\"")));
}

} // namespace
} // namespace devicedialogtest
