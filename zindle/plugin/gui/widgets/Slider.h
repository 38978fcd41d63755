#ifndef PLUGIN_GUI_WIDGETS_SLIDER_H
#define PLUGIN_GUI_WIDGETS_SLIDER_H

#include <QSlider>

namespace plugin {
namespace gui {
namespace widgets {

/// A slider for plug-in dialogs.
class Slider : public QSlider {
  Q_OBJECT
public:
  explicit Slider(QWidget* parent = nullptr);
  Slider(Qt::Orientation orientation, QWidget* parent = nullptr);
  ~Slider() override;

private:
  /// The place for a dialog-wide look; the platform's palette is kept as it is.
  void adjustPalette();
};

} // namespace widgets
} // namespace gui
} // namespace plugin

#endif
