/*
 * Both constructors call adjustPalette(), whose body is empty, so the slider looks and behaves
 * like a plain QSlider.
 */
#include "plugin/gui/widgets/Slider.h"

namespace plugin {
namespace gui {
namespace widgets {

Slider::Slider(QWidget* parent) : QSlider(parent) { adjustPalette(); }

Slider::Slider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {
  adjustPalette();
}

Slider::~Slider() = default;

void Slider::adjustPalette() {}

} // namespace widgets
} // namespace gui
} // namespace plugin
