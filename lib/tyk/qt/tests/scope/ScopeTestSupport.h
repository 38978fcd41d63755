#ifndef TYK_QT_TESTS_SCOPE_SCOPETESTSUPPORT_H
#define TYK_QT_TESTS_SCOPE_SCOPETESTSUPPORT_H

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

#include "tyk/qt/scope/View.h"

namespace tyk {
namespace qt {
namespace scope {
namespace tests {

/// Spies on every signal of the view.
struct ViewSpies {
  explicit ViewSpies(View& view)
      : trigger(&view, &View::triggerChanged), triggerPosition(&view, &View::triggerPositionChanged),
        enabled(&view, &View::channelEnabled), xscale(&view, &View::xscaleChanged),
        yscale(&view, &View::yscaleChanged), yOffset(&view, &View::yOffsetChanged),
        color(&view, &View::colorChanged) {}
  int total() const {
    return trigger.count() + triggerPosition.count() + enabled.count() + xscale.count() + yscale.count() +
           yOffset.count() + color.count();
  }
  QSignalSpy trigger, triggerPosition, enabled, xscale, yscale, yOffset, color;
};

/// The action reached from the menu through the given entry texts (submenu titles, then the
/// entry), or null.
inline QAction* findAction(QMenu* menu, const QStringList& path) {
  QAction* found = nullptr;
  for (int i = 0; i < path.size(); ++i) {
    if (!menu) {
      return nullptr;
    }
    found = nullptr;
    for (QAction* action : menu->actions()) {
      if (action->text() == path[i]) {
        found = action;
        break;
      }
    }
    if (!found) {
      return nullptr;
    }
    menu = found->menu();
  }
  return found;
}

/// Right-clicks the view at pos, runs use on the open context menu and closes it. False when no
/// menu opened.
inline bool withContextMenu(View& view, const QPoint& pos, const std::function<void(QMenu*)>& use) {
  bool opened = false;
  QTimer::singleShot(0, [&] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      opened = true;
      use(menu);
      menu->close();
    }
  });
  QTest::mouseClick(&view, Qt::RightButton, Qt::NoModifier, pos);
  return opened;
}

} // namespace tests
} // namespace scope
} // namespace qt
} // namespace tyk

#endif
