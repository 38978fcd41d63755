/*
 * Gives a splitter pane more room by taking it from the widest other pane, leaving the total
 * unchanged.
 */
#include "canvo/gui/SplitterRoom.h"

#include <QList>
#include <QSplitter>
#include <QWidget>

namespace canvo {
namespace gui {

bool widenInSplitter(QWidget* widget, int missing) {
  auto* const splitter = widget ? qobject_cast<QSplitter*>(widget->parentWidget()) : nullptr;
  if (missing <= 0 || !splitter) {
    return false;
  }
  QList<int> sizes = splitter->sizes();
  const int index = splitter->indexOf(widget);
  int total = 0;
  int widest = -1;
  for (int i = 0; i < sizes.size(); ++i) {
    total += sizes[i];
    if (i != index && (widest < 0 || sizes[i] > sizes[widest])) {
      widest = i;
    }
  }
  if (index < 0 || widest < 0 || total <= 0) {
    return false;
  }
  // Neither pane may cross half the total. With sizes 100, 200 and 500 and 250 missing, half is
  // 400, so the limits are 300 and 100; 100 is taken, giving 200, 200 and 400.
  const int taken = qMin(missing, qMin(total / 2 - sizes[index], sizes[widest] - total / 2));
  if (taken <= 0) {
    return false;
  }
  sizes[index] += taken;
  sizes[widest] -= taken;
  splitter->setSizes(sizes);
  return true;
}

} // namespace gui
} // namespace canvo
