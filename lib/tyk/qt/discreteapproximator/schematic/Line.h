#ifndef TYK_QT_DISCRETEAPPROXIMATOR_SCHEMATIC_LINE_H
#define TYK_QT_DISCRETEAPPROXIMATOR_SCHEMATIC_LINE_H

#include <QGraphicsLineItem>

namespace tyk {
namespace qt {
namespace discreteapproximator {
namespace schematic {

/// One piece of the drawn curve, between two dots or flat beyond the ends.
class Line : public QGraphicsLineItem {
public:
  Line() { setZValue(0); }
};

} // namespace schematic
} // namespace discreteapproximator
} // namespace qt
} // namespace tyk

#endif
