#ifndef CANVO_GRID_H
#define CANVO_GRID_H

#include <QList>
#include <QPointF>
#include <QVariant>

#include "tessil/Side.h"

namespace canvo {

/// Snaps a diagram point to the square grid of `gridSize` (its integer part is the step, at least
/// 1). Without side flags each coordinate goes to the nearest grid line, half-way going away from
/// zero; with left (top) a coordinate goes to the line at or below it, with right (bottom) to the
/// line at or above it, judged after rounding it to an integer.
QPointF onGrid(const QPointF& point, double gridSize, util::Side side = util::UndefinedSide);
QPointF onGrid(double x, double y, double gridSize, util::Side side = util::UndefinedSide);
/// Each point snapped, as QVariants holding QPointF.
QList<QVariant> onGrid(const QList<QPointF>& points, double gridSize, util::Side side = util::UndefinedSide);

} // namespace canvo

#endif
