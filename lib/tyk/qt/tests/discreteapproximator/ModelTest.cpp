/*
 * Tests the curve model through each way a point can change: cell edits, generated and inserted
 * points, moves, removal, whole lists and clipboard text. The fixture counts modelDataChanged and
 * records selected indexes, so tests check both the resulting points and how often a change is
 * reported. Cell edits keep x in order and within range, while imported text is taken as given.
 * Python serves as an independent reference for the default curve and the export format, so
 * python3 must be installed.
 */
#include "tyk/qt/discreteapproximator/Model.h"

#include <QProcess>
#include <QSignalSpy>

#include <cmath>

#include <gtest/gtest.h>

#include "../QtPrinters.h"
#include "CurveTestHelpers.h"

namespace tyk {
namespace qt {
namespace discreteapproximator {
namespace {

using core::PointF;
using Points = Model::Points;

using tests::points;

/// Reaches indexes beyond the table.
struct OpenModel : Model {
  using Model::createIndex;
};

/// Runs a Python 3 script with the text on its standard input and returns its output.
QString python(const QString& script, const QString& input = QString()) {
  QProcess process;
  process.start(QStringLiteral("python3"), {QStringLiteral("-c"), script});
  // Failures come back as ordinary text: a caller expecting 21 lines then fails and prints the
  // message.
  if (!process.waitForStarted(10000)) {
    return QStringLiteral("python3 did not start");
  }
  process.write(input.toUtf8());
  // Closing the channel signals end of input; a script that reads standard input to its end would
  // otherwise wait forever.
  process.closeWriteChannel();
  if (!process.waitForFinished(20000)) {
    process.kill();
    // The killed process is given time to end before the QProcess object is destroyed.
    process.waitForFinished(5000);
    return QStringLiteral("python3 did not finish");
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

class ModelTest : public ::testing::Test {
protected:
  void SetUp() override {
    QObject::connect(&model, &Model::modelDataChanged, [this] { ++changes; });
    QObject::connect(&model, &Model::selectedPointChanged,
                     [this](const QModelIndex& i) { selections.push_back(i); });
  }
  /// Types a text into a cell the way the table's delegate reads it.
  bool type(int row, int column, const QString& text) {
    // A decimal comma becomes a point before readNumber() sees the text, so 1,5 is stored as 1.5.
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return model.setData(model.index(row, column), Model::readNumber(t), Qt::EditRole);
  }

  Model model;
  int changes = 0;
  std::vector<QModelIndex> selections;
};

TEST_F(ModelTest, DefaultCurveIsTanhWithRunningSums) {
  const Points curve = model.data();
  ASSERT_EQ(curve.size(), 21);
  EXPECT_EQ(model.rowCount(), 21);
  EXPECT_EQ(model.columnCount(), 2);
  // The x values are running sums of 0.2, so rounding errors add up: the last is just below 2 and
  // the middle one is not exactly 0. Computing -2 + i * 0.2 instead would end at exactly 2 and
  // fail here.
  EXPECT_EQ(curve[20].x(), 1.9999999999999996);
  EXPECT_NE(curve[10].x(), 0.0);
  EXPECT_LT(std::fabs(curve[10].x()), 1e-15);
  EXPECT_TRUE(model.toString().startsWith(QStringLiteral("-2\t-0.964028\n")));

  // The same summation in Python, printed exactly.
  const QString reference = python(QStringLiteral("import math\n"
                                                  "x = -2.0\n"
                                                  "while x <= 2.0:\n"
                                                  "    print(repr(x), repr(math.tanh(x)))\n"
                                                  "    x = 0.2 + x\n"));
  const QStringList lines = reference.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 21) << reference.toStdString();
  for (int i = 0; i < 21; ++i) {
    const QStringList f = lines[i].split(QLatin1Char(' '));
    // Python's repr() prints enough digits to restore the same double, so x must match exactly.
    // For y a tiny tolerance allows for different tanh implementations.
    EXPECT_EQ(curve[i].x(), f[0].toDouble()) << i;
    EXPECT_NEAR(curve[i].y(), f[1].toDouble(), 1e-15) << i;
  }
}

TEST_F(ModelTest, TableTextsAndHeaders) {
  model.setData(points({{1.5, -2.25}, {1234567.8, 0.1}}));
  EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("1.5"));
  EXPECT_EQ(model.data(model.index(0, 1), Qt::EditRole).toString(), QStringLiteral("-2.25"));
  // Large numbers are shown rounded, without an exponent.
  EXPECT_EQ(model.data(model.index(1, 0)).toString(), QStringLiteral("1234568"));
  EXPECT_FALSE(model.data(model.index(0, 0), Qt::ToolTipRole).isValid());
  EXPECT_FALSE(model.data(model.index(2, 0)).isValid());
  OpenModel open;
  // index() gives an invalid index for cells outside the table, so createIndex() is needed to
  // reach the model's own bounds checks. The default curve has rows 0 to 20, which makes 21 the
  // first row outside.
  EXPECT_FALSE(open.data(open.createIndex(0, 2)).isValid());
  EXPECT_FALSE(open.data(open.createIndex(21, 0)).isValid());
  EXPECT_FALSE(open.setData(open.createIndex(21, 0), 1.0, Qt::EditRole));
  EXPECT_FALSE(model.setData(model.index(0, 0), 1.0, Qt::DisplayRole));
  EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("x"));
  EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("y"));
  EXPECT_FALSE(model.headerData(2, Qt::Horizontal).isValid());
  EXPECT_EQ(model.headerData(1, Qt::Vertical).toInt(), 1);
  EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
  EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
  EXPECT_EQ(Model::absoluteMinimum(), -2147483648.0);
  EXPECT_EQ(Model::absoluteMaximum(), 2147483647.0);
  // Until a range is set, the limits are those of a 32-bit integer.
  EXPECT_EQ(model.xmin(), -2147483648.0);
  EXPECT_EQ(model.ymax(), 2147483647.0);
}

TEST_F(ModelTest, EditRulesKeepOrderAndRanges) {
  model.setData(points({{0, 0}, {1, 1}, {2, 2}}));
  model.setYRange(-5, 5);
  changes = 0;
  struct Case {
    int row, column;
    const char* text;
    bool taken;
    double expected;
  };
  // The cases build on each other, as the curve is not reset between them. In row 1, x may equal a
  // neighbour (0 or 2) but not pass it, and y may equal the range limit -5 but not exceed 5.
  // Unreadable or overflowing text is read as 0 and accepted; -3e9 is a proper number and is
  // refused for lying below the absolute minimum.
  const Case cases[] = {
      {1, 0, "-0.5", false, 1}, {1, 0, "2.5", false, 1},  {1, 0, "0", true, 0},     {1, 0, "2", true, 2},
      {1, 0, "1,5", true, 1.5}, {1, 1, "6", false, 1},    {1, 1, "-5", true, -5},   {1, 1, "word", true, 0},
      {1, 1, "nan", true, 0},   {1, 1, "1e999", true, 0}, {0, 0, "-3e9", false, 0},
  };
  int expectedChanges = 0;
  for (const Case& c : cases) {
    const PointF before = model.data(c.row);
    EXPECT_EQ(type(c.row, c.column, QString::fromLatin1(c.text)), c.taken) << c.text;
    const PointF after = model.data(c.row);
    EXPECT_EQ(c.column == 0 ? after.x() : after.y(), c.expected) << c.text;
    // An edit must leave the other coordinate of the point alone.
    EXPECT_EQ(c.column == 0 ? after.y() : after.x(), c.column == 0 ? before.y() : before.x()) << c.text;
    expectedChanges += c.taken ? 1 : 0;
    // Each accepted edit counts, even one that stores the value already there, as when nan follows
    // word and y is 0 both times.
    EXPECT_EQ(changes, expectedChanges) << c.text;
  }
  // A NaN handed in directly is refused, not stored.
  EXPECT_FALSE(model.setData(model.index(1, 1), std::nan(""), Qt::EditRole));
}

TEST_F(ModelTest, GeneratedPoints) {
  struct Case {
    Points start;
    bool after;
    int row;
    Points expected;
  };
  // At either end the new point repeats the neighbouring gap and takes the end point's y: before 0
  // with a gap of 1 comes -1. A lone point has no gap, so 25 is used: 3 gives -22 or 28. Between
  // two points the new one gets the middle x and the y of the following point, here 0.5 and 6.
  const Case cases[] = {
      {points({{0, 5}, {1, 6}}), false, 0, points({{-1, 5}, {0, 5}, {1, 6}})},
      {points({{3, 7}}), false, 0, points({{-22, 7}, {3, 7}})},
      {points({{3, 7}}), true, 0, points({{3, 7}, {28, 7}})},
      {points({{0, 5}, {1, 6}}), true, 1, points({{0, 5}, {1, 6}, {2, 6}})},
      {points({{0, 5}, {1, 6}}), true, 0, points({{0, 5}, {0.5, 6}, {1, 6}})},
  };
  for (const Case& c : cases) {
    model.setData(c.start);
    changes = 0;
    selections.clear();
    c.after ? model.insertPointAfter(c.row) : model.insertPointBefore(c.row);
    EXPECT_EQ(model.data(), c.expected) << model.toString().toStdString();
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(selections.size(), 1u);
    // The new point is selected in its x column: inserting before takes over the given row,
    // inserting after uses the next one.
    EXPECT_EQ(selections[0], model.index(c.row + (c.after ? 1 : 0), 0));
  }
  model.insertPointBefore(7);
  model.insertPointBefore(-1);
  EXPECT_EQ(changes, 1) << "rows outside the curve insert nothing";
}

TEST_F(ModelTest, InsertAndMovePoints) {
  model.setData(points({{0, 0}, {1, 1}, {2, 2}}));
  changes = 0;
  // The row is found from x: 1.2 belongs between 1 and 2.
  model.insertPoint(PointF(1.2, 9));
  EXPECT_EQ(model.data(), points({{0, 0}, {1, 1}, {1.2, 9}, {2, 2}}));
  EXPECT_EQ(changes, 1);

  // Equal to the generated point (midpoint 1.5 with the y of the next): the new row is still a
  // change, reported once.
  model.setData(points({{0, 0}, {1, 1}, {2, 2}}));
  changes = 0;
  model.insertPoint(PointF(1.5, 2));
  EXPECT_EQ(model.data(), points({{0, 0}, {1, 1}, {1.5, 2}, {2, 2}}));
  EXPECT_EQ(changes, 1);

  // A move past the neighbour moves only y.
  model.setData(points({{0, 0}, {1, 1}, {2, 2}}));
  changes = 0;
  model.movePoint(1, PointF(3, 4));
  // The x of 3 would pass the neighbour at 2, so it stays 1 while y still becomes 4.
  EXPECT_EQ(model.data(1), PointF(1, 4));
  EXPECT_EQ(changes, 1);
  // Moving to the current position and moving a row that does not exist both report nothing.
  model.movePoint(1, PointF(1, 4));
  model.movePoint(9, PointF(1, 4));
  EXPECT_EQ(changes, 1);

  // Out of range in both: nothing.
  model.setXRange(0, 2);
  model.setYRange(0, 2);
  model.movePoint(2, PointF(5, 5));
  EXPECT_EQ(model.data(2), PointF(2, 2));
  // The count also shows that setting the ranges is not itself reported as a change of the data.
  EXPECT_EQ(changes, 1);
}

TEST_F(ModelTest, RemoveKeepsTheLastPoint) {
  model.setData(points({{0, 0}, {1, 1}}));
  changes = 0;
  model.removePoint(0);
  EXPECT_EQ(model.data(), points({{1, 1}}));
  // A curve keeps at least one point, so this call is refused, as is the one for a missing row.
  model.removePoint(0);
  model.removePoint(3);
  EXPECT_EQ(model.rowCount(), 1);
  EXPECT_EQ(changes, 1);
}

TEST_F(ModelTest, SetDataAndSelection) {
  QSignalSpy cells(&model, &Model::dataChanged);
  model.setSelectedPoint(2, 1);
  ASSERT_EQ(selections.size(), 1u);
  EXPECT_EQ(selections[0], model.index(2, 1));
  // Nothing was selected before, so only the newly selected cell needs repainting.
  EXPECT_EQ(cells.size(), 1);
  model.setSelectedPoint(3, 0);
  EXPECT_EQ(cells.size(), 3) << "both cells of the old row, then the new cell";

  // The same list: nothing, the selection is kept.
  changes = 0;
  QSignalSpy resets(&model, &Model::modelReset);
  // An equal list must not reset the model, because a reset would drop the selection in attached
  // views.
  model.setData(model.data());
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(resets.size(), 0);

  model.setData(points({{1, 2}}));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(resets.size(), 1);
  // An empty list brings back the default curve; the model is never left without points.
  model.setData(Points());
  EXPECT_EQ(model.data(), Model::defaultCurve());
  EXPECT_EQ(changes, 2);
}

TEST_F(ModelTest, ClipboardText) {
  model.fromString(QStringLiteral("1\t2\r\n3 4\n\n5"));
  // Tab and space both separate numbers, a carriage return is ignored, an empty line is skipped
  // and a missing y becomes 0.
  EXPECT_EQ(model.data(), points({{1, 2}, {3, 4}, {5, 0}}));
  EXPECT_EQ(model.toString(), QStringLiteral("1\t2\n3\t4\n5\t0"));

  // A decimal comma reads as one (a spreadsheet on a German system copies 1,5).
  model.fromString(QStringLiteral("nan inf\n1e999 x\n  \n7 8 9\n-inf 1,5"));
  // Unreadable, infinite and overflowing numbers become 0 one by one, without discarding their
  // line. The line holding only spaces still yields the point (0, 0), unlike an empty line, and
  // the third number in 7 8 9 is dropped.
  EXPECT_EQ(model.data(), points({{0, 0}, {0, 0}, {0, 0}, {7, 8}, {0, 1.5}}));

  changes = 0;
  // Text without a single point leaves the curve as it was, instead of falling back to the
  // default.
  model.fromString(QStringLiteral("\n\r\n\n"));
  model.fromString(QString());
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(model.rowCount(), 5);

  // Unsorted and out of range: taken as given.
  model.setXRange(0, 1);
  model.fromString(QStringLiteral("5 0\n-3 0"));
  EXPECT_EQ(model.data(), points({{5, 0}, {-3, 0}}));
}

TEST_F(ModelTest, ExportReadsBackIn6Digits) {
  model.setData(Points());
  const QString text = model.toString();
  Model other;
  // A different curve is loaded first, as a new model already holds the default one and would pass
  // without reading anything.
  other.setData(points({{9, 9}}));
  other.fromString(text);
  ASSERT_EQ(other.rowCount(), 21);
  for (int i = 0; i < 21; ++i) {
    EXPECT_NEAR(other.data(i).x(), model.data(i).x(), 1e-6) << i;
    // All y values lie between -1 and 1, so six digits lose at most 0.0000005.
    EXPECT_NEAR(other.data(i).y(), model.data(i).y(), 1e-6) << i;
  }
  // Exporting the rounded numbers again must give the same text, so repeated round trips do not
  // drift.
  EXPECT_EQ(other.toString(), text);

  // Python's csv reader with the excel-tab dialect sees the same numbers.
  const QString read = python(QStringLiteral("import csv, sys\n"
                                             "for row in csv.reader(sys.stdin, dialect='excel-tab'):\n"
                                             "    print('%r %r' % (float(row[0]), float(row[1])))\n"),
                              text);
  const QStringList lines = read.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 21) << read.toStdString();
  for (int i = 0; i < 21; ++i) {
    const QStringList f = lines[i].split(QLatin1Char(' '));
    // Python prints each parsed number in full, so both readers must arrive at the same double,
    // with no tolerance.
    EXPECT_EQ(f[0].toDouble(), other.data(i).x()) << i;
    EXPECT_EQ(f[1].toDouble(), other.data(i).y()) << i;
  }
}

} // namespace
} // namespace discreteapproximator
} // namespace qt
} // namespace tyk
