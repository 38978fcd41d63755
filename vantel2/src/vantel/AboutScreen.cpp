#include "vantel/AboutScreen.h"

#include <QPainter>
#include <QPushButton>

#include "vantel/SplashBackground.h"

namespace vantel {

AboutScreen::AboutScreen(QWidget* parent)
    : QDialog(parent), _picture(splashBackground()), _ok(new QPushButton(tr("Ok"), this)) {
  setFixedSize(_picture.size());
  // The button keeps its default size, its top left corner 150 left of and 30 above the dialog's
  // bottom right corner.
  _ok->resize(_ok->sizeHint());
  _ok->move(width() - 150, height() - 30);
  connect(_ok, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(rect(), _picture);
}

} // namespace vantel
