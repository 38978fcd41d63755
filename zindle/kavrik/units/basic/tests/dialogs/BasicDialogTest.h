#ifndef KAVRIK_UNITS_BASIC_TESTS_DIALOGS_BASICDIALOGTEST_H
#define KAVRIK_UNITS_BASIC_TESTS_DIALOGS_BASICDIALOGTEST_H

#include <QAbstractSpinBox>
#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>
#include <QtTest/QTest>

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "DialogHarness.h"
#include "plugin/gui/Delegate.h"
#include "tyk/core/PointF.h"
#include "tyk/core/Vector.h"

namespace basicdialogtest {

typedef tyk::core::variant::Variant Variant;
typedef tyk::core::Vector<tyk::core::PointF> Curve;

/// The names of a depth map; every depth must be 1.
inline std::set<std::string> keys(const plugin::gui::Delegate::DepthMap& depths) {
  std::set<std::string> names;
  for (const auto& depth : depths) {
    EXPECT_EQ(depth.second, 1u) << depth.first;
    names.insert(depth.first);
  }
  return names;
}

/// Shows the widget, waits until it is exposed and keeps its picture as a test artefact.
inline void show(QWidget& widget, const char* name, QSize size = QSize(640, 480)) {
  widget.resize(size);
  widget.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget, 5000));
  EXPECT_TRUE(blocktest::DialogHarness::screenshot(widget, BLOCK_DIALOG_ARTEFACTS, name));
}

/// Selects all of a spin box's text, types the new one and presses Return.
inline void typeInto(QAbstractSpinBox* box, const QString& text) {
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, text);
  QTest::keyClick(box, Qt::Key_Return);
}

/// Whether a text item of the scene shows exactly `text`.
inline bool sceneShows(const QGraphicsScene& scene, const QString& text) {
  for (const QGraphicsItem* item : scene.items()) {
    const auto* simple = dynamic_cast<const QGraphicsSimpleTextItem*>(item);
    if (simple && simple->text() == text) {
      return true;
    }
  }
  return false;
}

/// The points of a curve as "(x, y)" texts at full precision, for readable failures.
inline std::string text(const Curve& curve) {
  std::string out;
  for (const tyk::core::PointF& point : curve) {
    out += "(" + std::to_string(point.x()) + ", " + std::to_string(point.y()) + ")";
  }
  return out;
}

/// A plain parent that counts the mouse presses that reach it.
class PressCounter : public QWidget {
public:
  int presses = 0;

protected:
  void mousePressEvent(QMouseEvent* event) override {
    ++presses;
    event->accept();
  }
};

/// Sends a press of `button` to the widget itself, as Qt delivers it (passed on to the parent
/// when ignored); whether the widget accepted it.
inline bool press(QWidget& widget, Qt::MouseButton button) {
  QMouseEvent event(QEvent::MouseButtonPress, QPointF(1, 1), widget.mapToGlobal(QPoint(1, 1)), button, button,
                    Qt::NoModifier);
  QApplication::sendEvent(&widget, &event);
  return event.isAccepted();
}

} // namespace basicdialogtest

#endif
