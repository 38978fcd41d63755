#ifndef TYK_QT_DISCRETEAPPROXIMATOR_SCHEMATIC_CROSS_H
#define TYK_QT_DISCRETEAPPROXIMATOR_SCHEMATIC_CROSS_H

#include <QGraphicsPathItem>

#include "tyk/core/PointF.h"

class QGraphicsSimpleTextItem;

namespace tyk {
namespace qt {
namespace discreteapproximator {
namespace schematic {

/// The operating point: a red plus sign with its coordinates above and right of it.
class Cross : public QGraphicsPathItem {
public:
  Cross();

  void setCrossPoint(const core::PointF& point);
  core::PointF crossPoint() const;
  QString text() const;

private:
  /// The room between the cross's centre and its text, in x and in y.
  static constexpr double TextGap = 6;
  void placeText();

  core::PointF _crossPoint;
  QGraphicsSimpleTextItem* _text;
};

} // namespace schematic
} // namespace discreteapproximator
} // namespace qt
} // namespace tyk

#endif
