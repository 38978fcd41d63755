#include "tyk/qt/gui/widgets/ScaledLabel.h"

#include <QFontMetrics>
#include <QResizeEvent>

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

ScaledLabel::ScaledLabel(QWidget* parent, Qt::WindowFlags flags) : QLabel(parent, flags) { init(); }

ScaledLabel::ScaledLabel(const QString& text, QWidget* parent, Qt::WindowFlags flags)
    : QLabel(text, parent, flags) {
  init();
}

void ScaledLabel::init() {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setScaledContents(true);
}

void ScaledLabel::resizeEvent(QResizeEvent* event) {
  QFont scaled = font();
  // Pixel size 0 is no font size: a label too small for any text keeps size 1.
  const int smallest = qMax(_smallestPixelSize, 1);
  int size = _largestPixelSize;
  for (;;) {
    scaled.setPixelSize(size);
    const QSize needed = QFontMetrics(scaled).size(Qt::TextSingleLine, text());
    if (needed.width() <= event->size().width() && needed.height() <= event->size().height()) {
      break;
    }
    --size;
    if (size <= smallest) {
      scaled.setPixelSize(smallest);
      break;
    }
  }
  setFont(scaled);
  QLabel::resizeEvent(event);
}

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk
