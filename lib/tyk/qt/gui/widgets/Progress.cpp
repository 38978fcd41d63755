/*
 * Shows a busy animation by stepping a label through twelve shared pictures on a timer. The
 * constructor loads the pictures on first use and builds the centred column; showEvent starts the
 * timer, and hideEvent or the cancel button stops it.
 */
#include "tyk/qt/gui/widgets/Progress.h"

#include <QBoxLayout>
#include <QDebug>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

// Pointers rather than pixmaps, because a QPixmap cannot be made before the application object
// exists.
QPixmap* Progress::progressIcon[12] = {};

namespace {

// A row with the widget centred between two stretches.
void addCentred(QVBoxLayout* layout, QWidget* widget) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(widget);
  row->addStretch();
  layout->addLayout(row);
}

} // namespace

void Progress::loadIcons() {
  // The first slot marks the whole set as loaded.
  if (progressIcon[0]) {
    return;
  }
  for (int i = 0; i < 12; ++i) {
    const QString path = QStringLiteral(":/tyk_qt/icons/progress%1").arg(i);
    // A picture that fails to load still fills its slot with a null pixmap, so dereferencing a
    // slot stays valid.
    progressIcon[i] = new QPixmap(path);
    if (progressIcon[i]->isNull()) {
      qDebug().noquote().nospace() << "Error loading " << path;
    }
  }
}

Progress::Progress(QWidget* parent, bool withCancel, const QString& title)
    : QWidget(parent), _animationLabel(new QLabel(this)), _timer(new QTimer(this)) {
  loadIcons();
  _animationLabel->setPixmap(*progressIcon[0]);
  // Twelve pictures at 100 ms each make one turn in about 1.2 s.
  _timer->setInterval(100);
  connect(_timer, &QTimer::timeout, this, &Progress::nextFrame);

  auto* layout = new QVBoxLayout(this);
  layout->addStretch();
  if (!title.isEmpty()) {
    _titleLabel = new QLabel(title, this);
    addCentred(layout, _titleLabel);
  }
  addCentred(layout, _animationLabel);
  if (withCancel) {
    auto* button = new QPushButton(tr("Cancel"), this);
    button->setFixedWidth(80);
    connect(button, &QPushButton::clicked, this, [this]() {
      // Only the animation stops; hiding the widget is left to whoever receives cancel().
      _timer->stop();
      emit cancel();
    });
    addCentred(layout, button);
  }
  layout->addStretch();
}

void Progress::setTitle(const QString& title) {
  if (_titleLabel) {
    _titleLabel->setText(title);
  }
}

void Progress::nextFrame() {
  // Wraps from picture 11 back to 0.
  _currentFrame = (_currentFrame + 1) % 12;
  _animationLabel->setPixmap(*progressIcon[_currentFrame]);
}

void Progress::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  _timer->start();
}

void Progress::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  _timer->stop();
}

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk
