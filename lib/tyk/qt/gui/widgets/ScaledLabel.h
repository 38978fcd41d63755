#ifndef TYK_QT_GUI_WIDGETS_SCALEDLABEL_H
#define TYK_QT_GUI_WIDGETS_SCALEDLABEL_H

#include <QLabel>

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

/// A label whose font shrinks on every resize until its text fits on one line.
class ScaledLabel : public QLabel {
  Q_OBJECT
public:
  explicit ScaledLabel(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  ScaledLabel(const QString& text, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void init();

  int _largestPixelSize = 32;
  int _smallestPixelSize = 0;
};

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk

#endif
