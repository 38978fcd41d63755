#ifndef TYK_QT_DISCRETEAPPROXIMATOR_SCHEMATIC_POSDISPLAY_H
#define TYK_QT_DISCRETEAPPROXIMATOR_SCHEMATIC_POSDISPLAY_H

#include <QGraphicsSimpleTextItem>

namespace tyk {
namespace qt {
namespace discreteapproximator {
namespace schematic {

/// The coordinates shown above a dot while the pointer rests on it or drags it.
class PosDisplay : public QGraphicsSimpleTextItem {
public:
  explicit PosDisplay(QGraphicsItem* parent) : QGraphicsSimpleTextItem(parent) {
    setPos(0, -22);
    hide();
  }
};

} // namespace schematic
} // namespace discreteapproximator
} // namespace qt
} // namespace tyk

#endif
