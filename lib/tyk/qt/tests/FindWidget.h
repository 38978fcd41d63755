#ifndef TYK_QT_TESTS_FINDWIDGET_H
#define TYK_QT_TESTS_FINDWIDGET_H

#include <QWidget>

#include <gtest/gtest.h>

namespace tyk {
namespace qt {
namespace tests {

/// The child widget of type T whose text (a button's or check box's label) is text; a test
/// failure and null when there is none.
template <class T> T* findByText(const QWidget& parent, const QString& text) {
  for (T* widget : parent.findChildren<T*>()) {
    if (widget->text() == text) {
      return widget;
    }
  }
  ADD_FAILURE() << "no widget with the text " << text.toStdString();
  return nullptr;
}

/// The child widget of type T whose tool tip is toolTip; a test failure and null when there is none.
template <class T> T* findByToolTip(const QWidget& parent, const QString& toolTip) {
  for (T* widget : parent.findChildren<T*>()) {
    if (widget->toolTip() == toolTip) {
      return widget;
    }
  }
  ADD_FAILURE() << "no widget with the tool tip " << toolTip.toStdString();
  return nullptr;
}

} // namespace tests
} // namespace qt
} // namespace tyk

#endif
