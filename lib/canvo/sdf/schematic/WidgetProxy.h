#ifndef CANVO_SDF_SCHEMATIC_WIDGETPROXY_H
#define CANVO_SDF_SCHEMATIC_WIDGETPROXY_H

#include <QGraphicsProxyWidget>
#include <QSize>

namespace canvo {
namespace sdf {
namespace schematic {

/// Embeds a block plug-in's display widget in its block item and keeps the widget's size limits,
/// read once from the widget, against which resizes are checked.
class WidgetProxy : public QGraphicsProxyWidget {
  Q_OBJECT
public:
  explicit WidgetProxy(QGraphicsItem* parent);

  void setWidget(QWidget* widget);
  /// Fixes the widget's size (its size hint for an invalid size); false, changing nothing, without
  /// a widget or for a size outside the limits.
  bool setFixedSize(const QSize& size);
  void setMinimumSize(const QSize& size) { _minimumSize = size; }
  void setMaximumSize(const QSize& size) { _maximumSize = size; }
  QSize minimumSize() const { return _minimumSize; }
  QSize maximumSize() const { return _maximumSize; }

protected:
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  QSize _minimumSize;
  QSize _maximumSize;
};

} // namespace schematic
} // namespace sdf
} // namespace canvo

#endif
