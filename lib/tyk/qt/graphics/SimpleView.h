#ifndef TYK_QT_GRAPHICS_SIMPLEVIEW_H
#define TYK_QT_GRAPHICS_SIMPLEVIEW_H

#include <QGraphicsView>

namespace tyk {
namespace qt {
namespace graphics {

/// A graphics view that zooms by clicks: the left button in by 2, the right button out by 2,
/// each centring the view on the clicked point.
class SimpleView : public QGraphicsView {
  Q_OBJECT
public:
  explicit SimpleView(QWidget* parent = nullptr);

protected:
  void mousePressEvent(QMouseEvent* event) override;
};

} // namespace graphics
} // namespace qt
} // namespace tyk

#endif
