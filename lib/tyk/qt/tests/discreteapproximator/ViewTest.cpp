/*
 * Checks that the curve editor's two tabs, graphics and table, stand over one model: data, ranges
 * and the help action set on the editor arrive there, and model changes come back as the editor's
 * dataChanged.
 */
#include "tyk/qt/discreteapproximator/View.h"

#include <QAction>
#include <QTabBar>

#include <gtest/gtest.h>

#include "../QtPrinters.h"
#include "CurveTestHelpers.h"
#include "tyk/qt/discreteapproximator/Model.h"
#include "tyk/qt/discreteapproximator/TableView.h"
#include "tyk/qt/discreteapproximator/schematic/View.h"

namespace tyk {
namespace qt {
namespace discreteapproximator {
namespace {

TEST(ViewTest, TabsOverOneModel) {
  View view;
  EXPECT_EQ(view.count(), 2);
  EXPECT_EQ(view.tabText(0), QStringLiteral("Graphics"));
  EXPECT_EQ(view.tabText(1), QStringLiteral("Table"));
  EXPECT_EQ(view.tabPosition(), QTabWidget::South);
  EXPECT_EQ(view.tabShape(), QTabWidget::Triangular);
  EXPECT_EQ(view.widget(0), view.graphicsView());
  EXPECT_EQ(view.widget(1), view.tableView());
  EXPECT_EQ(view.tableView()->model(), view.model());
  EXPECT_EQ(view.data(), Model::defaultCurve());
  // The limits are those of a signed 32-bit integer.
  EXPECT_EQ(View::absoluteMinimum(), -2147483648.0);
  EXPECT_EQ(View::absoluteMaximum(), 2147483647.0);

  int changes = 0;
  QObject::connect(&view, &View::dataChanged, [&] { ++changes; });
  view.setData(tests::points({{1, 1}, {2, 2}}));
  EXPECT_EQ(changes, 1);
  view.setXRange(0, 3);
  view.setYRange(-1, 1);
  EXPECT_EQ(view.model()->xmax(), 3);
  EXPECT_EQ(view.model()->ymin(), -1);
  QAction help(QStringLiteral("Help"), nullptr);
  view.setHelpAction(&help);
  EXPECT_EQ(view.model()->helpAction(), &help);
  // Moves the point in the model, not through the editor, and the editor still signals. A count of
  // 2 also shows that the two range setters and setHelpAction sent no dataChanged.
  view.model()->movePoint(0, core::PointF(1.5, 0.5));
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(view.data(), tests::points({{1.5, 0.5}, {2, 2}}));
}

} // namespace
} // namespace discreteapproximator
} // namespace qt
} // namespace tyk
