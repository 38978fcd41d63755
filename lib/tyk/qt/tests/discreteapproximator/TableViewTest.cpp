/*
 * Edits, clicks and right-presses the table of curve points as a user would and checks the result
 * in the model behind it. The fixture fills the model with three points, then shows the view and
 * waits for its exposure, because cell positions and editors need a laid-out window. Typed text
 * goes from the cell's line edit to the model; changes made in the model come back as the table's
 * current cell.
 */
#include "tyk/qt/discreteapproximator/TableView.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "../QtPrinters.h"
#include "CurveTestHelpers.h"
#include "tyk/qt/discreteapproximator/Model.h"

namespace tyk {
namespace qt {
namespace discreteapproximator {
namespace {

class TableViewTest : public ::testing::Test {
protected:
  void SetUp() override {
    model.setData(tests::points({{0, 0}, {1, 1}, {2, 2}}));
    view.resize(300, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, 5000));
  }
  QPoint cellCentre(int row, int column) { return view.visualRect(model.index(row, column)).center(); }
  /// Edits a cell through its line edit as a user does.
  void typeInto(int row, int column, const QString& text) {
    view.edit(model.index(row, column));
    QLineEdit* edit = view.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    // The delegate commits through a queued call.
    QApplication::processEvents();
    // processEvents() leaves deferred deletions pending. Without this call the closed line edit
    // could still be a child of the viewport, and the next findChild could return it.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  Model model;
  TableView view{&model};
};

TEST_F(TableViewTest, TypedTextGoesThroughTheEditRules) {
  int changes = 0;
  QObject::connect(&model, &Model::modelDataChanged, [&] { ++changes; });
  typeInto(1, 0, QStringLiteral("1,5"));
  EXPECT_EQ(model.data(1).x(), 1.5);
  typeInto(1, 0, QStringLiteral("7"));
  EXPECT_EQ(model.data(1).x(), 1.5) << "beyond the next point";
  typeInto(1, 1, QStringLiteral("word"));
  EXPECT_EQ(model.data(1).y(), 0.0);
  // Counted are x from 1 to 1.5 and y from 1 to 0; the refused 7, past the next x of 2, sends no
  // signal.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(model.data(model.index(1, 0)).toString(), QStringLiteral("1.5"));
}

TEST_F(TableViewTest, ClickSelectsAndSelectionFollowsTheModel) {
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(2, 1));
  EXPECT_EQ(view.currentIndex(), model.index(2, 1));
  // The new row 1 becomes current, in column 0, although column 1 was clicked.
  model.insertPointBefore(1);
  EXPECT_EQ(view.currentIndex(), model.index(1, 0));
}

TEST_F(TableViewTest, RightPressOpensTheMenuForTheRow) {
  QStringList texts;
  tests::whenMenuOpens(&texts, QStringLiteral("Remove point"));
  QTest::mousePress(view.viewport(), Qt::RightButton, Qt::NoModifier, cellCentre(1, 0));
  EXPECT_EQ(texts.value(0), QStringLiteral("Insert point before"));
  EXPECT_EQ(model.toString(), QStringLiteral("0\t0\n2\t2"));

  // Below the last row: the menu without point entries.
  QApplication::clipboard()->setText(QStringLiteral("1 2"));
  tests::whenMenuOpens(&texts, QString());
  QTest::mousePress(view.viewport(), Qt::RightButton, Qt::NoModifier,
                    QPoint(50, view.viewport()->height() - 5));
  EXPECT_EQ(texts.value(0), QStringLiteral("Import from clipboard"));
}

} // namespace
} // namespace discreteapproximator
} // namespace qt
} // namespace tyk
