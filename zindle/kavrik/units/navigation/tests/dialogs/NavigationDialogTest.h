#ifndef KAVRIK_UNITS_NAVIGATION_TESTS_DIALOGS_NAVIGATIONDIALOGTEST_H
#define KAVRIK_UNITS_NAVIGATION_TESTS_DIALOGS_NAVIGATIONDIALOGTEST_H

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QTabWidget>
#include <QTranslator>
#include <QWidget>
#include <QtTest/QTest>

#include <initializer_list>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "DialogHarness.h"
#include "tyk/core/PointF.h"
#include "tyk/core/Vector.h"
#include "tyk/navigation/Path.h"
#include "tyk/navigation/Pose.h"

namespace navdialogtest {

typedef tyk::core::variant::Variant Variant;
typedef tyk::core::Vector<tyk::core::PointF> Curve;

inline Curve curve(std::initializer_list<tyk::core::PointF> points) {
  return Curve(points.begin(), points.end());
}
inline tyk::navigation::Path path(std::initializer_list<tyk::navigation::Pose> poses) {
  return tyk::navigation::Path(poses.begin(), poses.end());
}
inline tyk::core::Vector<float> floats(std::initializer_list<float> values) {
  return tyk::core::Vector<float>(values.begin(), values.end());
}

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

/// A translation that brackets every text, so that a text that did not pass the translation hook
/// shows without brackets.
class BracketingTranslator : public QTranslator {
public:
  QString translate(const char*, const char* source, const char* = nullptr, int = -1) const override {
    return QStringLiteral("[") + QString::fromUtf8(source) + QStringLiteral("]");
  }
  bool isEmpty() const override { return false; }
};

/// Whether the widget belongs to a shared widget that translates itself (a curve editor, a value
/// field) rather than to the dialog.
inline bool sharedWidget(const QObject* object) {
  for (; object; object = object->parent()) {
    if (object->inherits("tyk::qt::discreteapproximator::View") ||
        object->inherits("plugin::gui::widgets::ValueEdit")) {
      return true;
    }
  }
  return false;
}

/// Every user-visible text of the dialog's own labels, buttons, group boxes, tabs and combo items
/// (empty texts and the texts in `exempt` left out).
inline QStringList visibleTexts(const QWidget& widget, const QStringList& exempt = {}) {
  QStringList texts;
  const auto add = [&](const QObject* owner, const QString& text) {
    if (!text.isEmpty() && !exempt.contains(text) && !sharedWidget(owner)) {
      texts << text;
    }
  };
  for (const QLabel* label : widget.findChildren<QLabel*>()) {
    add(label, label->text());
  }
  for (const QAbstractButton* button : widget.findChildren<QAbstractButton*>()) {
    add(button, button->text());
  }
  for (const QGroupBox* box : widget.findChildren<QGroupBox*>()) {
    add(box, box->title());
  }
  for (const QComboBox* combo : widget.findChildren<QComboBox*>()) {
    for (int i = 0; i < combo->count(); ++i) {
      add(combo, combo->itemText(i));
    }
  }
  for (const QTabWidget* tabs : widget.findChildren<QTabWidget*>()) {
    for (int i = 0; i < tabs->count(); ++i) {
      add(tabs, tabs->tabText(i));
    }
  }
  return texts;
}

} // namespace navdialogtest

#endif
