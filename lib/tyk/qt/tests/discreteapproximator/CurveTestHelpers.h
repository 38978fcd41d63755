#ifndef TYK_QT_TESTS_DISCRETEAPPROXIMATOR_CURVETESTHELPERS_H
#define TYK_QT_TESTS_DISCRETEAPPROXIMATOR_CURVETESTHELPERS_H

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <initializer_list>
#include <memory>

#include "tyk/qt/discreteapproximator/Model.h"

namespace tyk {
namespace qt {
namespace discreteapproximator {
namespace tests {

inline Model::Points points(std::initializer_list<core::PointF> list) {
  return Model::Points(list.begin(), list.end());
}

/// The texts of a menu's entries; separators as "-", disabled entries in brackets.
inline QStringList menuTexts(const QMenu* menu) {
  QStringList texts;
  for (QAction* action : menu->actions()) {
    texts << (action->isSeparator() ? QStringLiteral("-")
              : action->isEnabled() ? action->text()
                                    : QLatin1Char('[') + action->text() + ']');
  }
  return texts;
}

/// While the next popup menu is open: records its texts and triggers the entry
/// with the given text (none when empty), then closes it. Gives up after five seconds.
inline void whenMenuOpens(QStringList* texts, const QString& entry) {
  auto attempts = std::make_shared<int>(0);
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [texts, entry, attempts, poll] {
    QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) {
      if (++*attempts < 500) {
        QTimer::singleShot(10, *poll);
      } else {
        *poll = nullptr;
      }
      return;
    }
    *texts = menuTexts(menu);
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions()) {
      if (!entry.isEmpty() && action->text() == entry) {
        chosen = action;
      }
    }
    menu->close();
    if (chosen) {
      chosen->trigger();
    }
    *poll = nullptr;
  };
  QTimer::singleShot(10, *poll);
}

} // namespace tests
} // namespace discreteapproximator
} // namespace qt
} // namespace tyk

#endif
