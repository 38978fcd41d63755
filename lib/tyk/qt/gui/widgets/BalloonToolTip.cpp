/*
 * Shows a speech-bubble window whose tip touches an anchor point and which moves along with its
 * target. Showing it picks a side, places the window, builds the outline that serves as both mask
 * and painted shape, and starts the fade-in. One timer drives the fades through the states
 * FadingIn, Shown, FadingOut and Idle; another starts the fade-out when the display time is over.
 * The close button, a click and the timeout share that fade-out, which ends in close() and so
 * deletes the balloon.
 */
#include "tyk/qt/gui/widgets/BalloonToolTip.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMoveEvent>
#include <QPainter>
#include <QRegion>
#include <QSpacerItem>
#include <QTimerEvent>
#include <QToolButton>

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

const double BalloonToolTip::_cornerRadius = 5.0;
const double BalloonToolTip::_triangleSize = 20.0;
const double BalloonToolTip::_opacity = 0.9;
const int BalloonToolTip::_fadeTime = 150;
const int BalloonToolTip::_timerIntervall = 15;

namespace {

// The opacity change of one fade step: ten steps from 0 to full opacity within the fade time.
double fadeStep() {
  // With the values above this is 0.9 * 15 / 150 = 0.09.
  return BalloonToolTip::_opacity * BalloonToolTip::_timerIntervall / BalloonToolTip::_fadeTime;
}

} // namespace

// The anchor is in global screen coordinates, because it is compared with the target's mapped area
// and used to move a top-level window. The balloon deletes itself on close and so has to be
// created with new.
BalloonToolTip::BalloonToolTip(QWidget* target, const QString& title, const QString& text,
                               const QPoint& anchor, MessageType type, Orientation orientation,
                               OrientationPolicy policy)
    : QWidget(target, Qt::Window | Qt::FramelessWindowHint), _iconLabel(new QLabel(this)),
      _closeButton(new QToolButton(this)),
      _closeAction(new QAction(QIcon(QStringLiteral(":/tyk_qt/icons/balloon_cross.png")), QString(), this)),
      _titleLabel(new QLabel(this)), _textLabel(new QLabel(text, this)), _target(target), _anchor(anchor),
      _messageType(type), _requestedOrientation(orientation), _orientationPolicy(policy),
      _topSpacer(new QSpacerItem(0, 0)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowOpacity(0.0);

  static const char* const icons[] = {":/tyk_qt/icons/exclamation.png", ":/tyk_qt/icons/warning.png",
                                      ":/tyk_qt/icons/cancel.png"};
  // The type indexes the table, so the enumerators from Information to Critical must keep its
  // order. A type outside that range leaves the icon label empty.
  if (type >= Information && type <= Critical) {
    _iconLabel->setPixmap(QPixmap(QString::fromLatin1(icons[type])));
  }

  const QColor titleColor = type == Critical ? QColor(165, 0, 0) : QColor(QStringLiteral("#005096"));
  QFont titleFont(QStringLiteral("Arial"), 12);
  _titleLabel->setFont(titleFont);
  // The title is text, not markup: escape it before it goes into the colour tag.
  _titleLabel->setText(
      QStringLiteral("<font color='%1'>%2</font>").arg(titleColor.name(), title.toHtmlEscaped()));

  _textLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
  _textLabel->setWordWrap(true);

  _closeButton->setDefaultAction(_closeAction);
  _closeButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
  _closeButton->setAutoRaise(true);
  _closeButton->setFixedSize(_closeButton->sizeHint());
  connect(_closeAction, &QAction::triggered, this, &BalloonToolTip::onCloseTriggered);

  auto* mainLayout = new QVBoxLayout(this);
  // Has no height at first; showEvent enlarges it when the triangle is at the top.
  mainLayout->addItem(_topSpacer);
  auto* columns = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addSpacing(2);
  left->addWidget(_iconLabel);
  left->addStretch();
  auto* right = new QVBoxLayout;
  auto* titleRow = new QHBoxLayout;
  titleRow->addWidget(_titleLabel);
  titleRow->addStretch();
  titleRow->addWidget(_closeButton);
  auto* textRow = new QHBoxLayout;
  textRow->addSpacing(2);
  textRow->addWidget(_textLabel);
  textRow->addSpacing(5);
  right->addLayout(titleRow);
  right->addLayout(textRow);
  right->addSpacing(10);
  right->addStretch();
  columns->addLayout(left);
  columns->addLayout(right);
  mainLayout->addLayout(columns);

  if (_target) {
    _target->installEventFilter(this);
  }
}

BalloonToolTip::~BalloonToolTip() {
  if (_target) {
    _target->removeEventFilter(this);
  }
}

BalloonToolTip* BalloonToolTip::create(QWidget* target, const QString& title, const QString& text,
                                       const QPoint& anchor, MessageType type) {
  auto* balloon = new BalloonToolTip(target, title, text, anchor, type, Automatic, PreferLessOverflow);
  balloon->show();
  return balloon;
}

BalloonToolTip* BalloonToolTip::information(QWidget* target, const QString& title, const QString& text,
                                            const QPoint& anchor) {
  return create(target, title, text, anchor, Information);
}

BalloonToolTip* BalloonToolTip::warning(QWidget* target, const QString& title, const QString& text,
                                        const QPoint& anchor) {
  return create(target, title, text, anchor, Warning);
}

BalloonToolTip* BalloonToolTip::critical(QWidget* target, const QString& title, const QString& text,
                                         const QPoint& anchor) {
  return create(target, title, text, anchor, Critical);
}

void BalloonToolTip::setAutoHide(bool autoHide) {
  _autoHide = autoHide;
  // Switching off stops a running countdown. Switching on starts none: that happens at the next
  // show or when the mouse leaves.
  if (!autoHide) {
    stopTimer(_autoHideTimerId);
  }
}

void BalloonToolTip::setShowCloseButton(bool show) {
  _showCloseButton = show;
  _closeButton->setVisible(show);
}

void BalloonToolTip::setIcon(const QPixmap& icon) {
  // The three message types keep their own icon.
  if (_messageType == NoIcon) {
    _iconLabel->setPixmap(icon);
  }
}

QSize BalloonToolTip::sizeHint() const { return QSize(300, 150); }

BalloonToolTip::Orientation BalloonToolTip::resolveOrientation() const {
  if (_requestedOrientation != Automatic) {
    return _requestedOrientation;
  }
  if (!_target) {
    return AboveRight;
  }
  const QRect area(_target->mapToGlobal(QPoint(0, 0)), _target->size());
  const int w = width();
  const int h = height();
  const int t = int(_triangleSize);
  const int x = _anchor.x();
  const int y = _anchor.y();
  // A negative overflow means room to spare. The tip sits t inside the balloon's side edge, hence
  // w - t. For a 300 x 150 balloon with t = 20, a 400 x 300 target at (100, 100) and the anchor
  // (450, 350), the overflows are right 231, left -70, top -100 and bottom 101, which gives
  // AboveLeft.
  const int rightOverflow = (x + w - t) - area.right();
  const int leftOverflow = area.left() - (x - (w - t));
  const int topOverflow = area.top() - (y - h);
  const int bottomOverflow = (y + h) - area.bottom();
  // The comparisons are strict, so equal overflows choose left and below, or right and above once
  // the policy has flipped them.
  bool preferRight = rightOverflow < leftOverflow;
  bool preferAbove = topOverflow < bottomOverflow;
  if (_orientationPolicy == PreferMoreOverflow) {
    preferRight = !preferRight;
    preferAbove = !preferAbove;
  }
  if (preferRight) {
    return preferAbove ? AboveRight : BelowRight;
  }
  return preferAbove ? AboveLeft : BelowLeft;
}

void BalloonToolTip::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  _orientation = resolveOrientation();
  const int w = width();
  const int h = height();
  const int t = int(_triangleSize);
  const int x = _anchor.x();
  const int y = _anchor.y();
  // Each case lands the tip on the anchor. For AboveRight at 300 x 150 the window goes to (x - 20,
  // y - 150) and the tip is at (20, 150) inside it.
  switch (_orientation) {
  case AboveLeft:
    move(x - (w - t), y - h);
    break;
  case AboveRight:
    move(x - t, y - h);
    break;
  case BelowLeft:
    move(x - (w - t), y);
    break;
  default:
    move(x - t, y);
    break;
  }
  // Needs the orientation and the size, and has to come before the mask and the first painting,
  // which both use the outline.
  buildShape();
  setMask(QRegion(_shape.toFillPolygon().toPolygon(), Qt::OddEvenFill));
  if (_orientation == BelowLeft || _orientation == BelowRight) {
    _topSpacer->changeSize(t, t);
    // Changing a spacer's size does not make the layout recompute by itself. The extra height
    // pushes the content below the triangle.
    layout()->invalidate();
  }
  _fadeState = FadingIn;
  stopTimer(_fadeTimerId);
  _fadeTimerId = startTimer(_timerIntervall);
  if (_autoHide) {
    stopTimer(_autoHideTimerId);
    // Adding the fade-in time makes the display time count from full opacity.
    _autoHideTimerId = startTimer(_autoHideTime + _fadeTime);
  }
}

// Traces the outline clockwise from the left edge. arcTo first draws a straight line to the start
// of its arc, so the pieces need not meet exactly.
void BalloonToolTip::buildShape() {
  const qreal w = width();
  const qreal h = height();
  const qreal r = _cornerRadius;
  const qreal t = _triangleSize;
  QPainterPath path;
  if (_orientation == AboveLeft || _orientation == AboveRight) {
    path.moveTo(0, r);
    path.arcTo(QRectF(0, 0, r, r), 180, -90);
    path.lineTo(w - r, 0);
    path.arcTo(QRectF(w - r, 0, r, r), 90, -90);
    path.lineTo(w, h - t - r);
    path.arcTo(QRectF(w - r, h - t - r, r, r), 0, -90);
    if (_orientation == AboveRight) {
      // The bottom edge runs from right to left, so at 300 x 150 the triangle is (40, 130), the
      // tip (20, 150), then (20, 130).
      path.lineTo(2 * t, h - t);
      path.lineTo(t, h);
      path.lineTo(t, h - t);
    } else {
      path.lineTo(w - t, h - t);
      path.lineTo(w - t, h);
      path.lineTo(w - 2 * t, h - t);
    }
    path.lineTo(r, h - t);
    path.arcTo(QRectF(0, h - t - r, r, r), 270, -90);
  } else {
    path.moveTo(0, t + r);
    path.arcTo(QRectF(0, t, r, r), 180, -90);
    if (_orientation == BelowRight) {
      // Here the top edge runs from left to right: (20, 20), the tip (20, 0), then (40, 20).
      path.lineTo(t, t);
      path.lineTo(t, 0);
      path.lineTo(2 * t, t);
    } else {
      path.lineTo(w - 2 * t, t);
      path.lineTo(w - t, 0);
      path.lineTo(w - t, t);
    }
    path.lineTo(w - r, t);
    path.arcTo(QRectF(w - r, t, r, r), 90, -90);
    path.lineTo(w, h - r);
    path.arcTo(QRectF(w - r, h - r, r, r), 0, -90);
    path.lineTo(r, h);
    path.arcTo(QRectF(0, h - r, r, r), 270, -90);
  }
  path.closeSubpath();
  _shape = path;
}

void BalloonToolTip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient gradient(QPointF(0, 0), QPointF(0, height()));
  const bool critical = _messageType == Critical;
  gradient.setColorAt(0, Qt::white);
  gradient.setColorAt(0.65, critical ? QColor(245, 230, 230) : QColor(240, 235, 230));
  gradient.setColorAt(1, critical ? QColor(210, 185, 185) : QColor(205, 205, 205));
  painter.setBrush(gradient);
  painter.setPen(QPen(QColor(150, 150, 150), 2));
  painter.drawPolygon(_shape.toFillPolygon(), Qt::OddEvenFill);
}

void BalloonToolTip::timerEvent(QTimerEvent* event) {
  // Any timer but the fade timer counts as the auto-hide one. Qt timers repeat, so it is stopped
  // to fire once.
  if (event->timerId() != _fadeTimerId) {
    stopTimer(_autoHideTimerId);
    onCloseTriggered();
    return;
  }
  // Ten additions of the step fall a rounding error short of the full opacity; that is no
  // reason for an eleventh step.
  const double step = fadeStep();
  const double tolerance = 1e-9;
  if (_fadeState == FadingIn) {
    // Starting from 0, nine ticks reach about 0.81 and the tenth sets exactly 0.9.
    if (_opacity - _currentOpacity < step + tolerance) {
      setOpacity(_opacity);
      _fadeState = Shown;
    } else {
      setOpacity(_currentOpacity + step);
    }
  } else if (_fadeState == FadingOut) {
    // From 0.9 the tenth tick closes the balloon; from the hover opacity 1.0 it takes twelve.
    if (_currentOpacity < step + tolerance) {
      setOpacity(0.0);
      _fadeState = Idle;
      stopTimer(_fadeTimerId);
      close();
    } else {
      setOpacity(_currentOpacity - step);
    }
  } else {
    // The first tick after the fade-in ends the timer.
    stopTimer(_fadeTimerId);
  }
}

// Starts the timer anew, as it is stopped once the balloon is fully shown. The fade begins at the
// current opacity, so closing during the fade-in does not jump.
void BalloonToolTip::onCloseTriggered() {
  stopTimer(_fadeTimerId);
  _fadeState = FadingOut;
  _fadeTimerId = startTimer(_timerIntervall);
}

void BalloonToolTip::enterEvent(QEvent* event) {
  QWidget::enterEvent(event);
  // Hovering cannot call back a balloon that is already closing.
  if (_fadeState == FadingOut) {
    return;
  }
  setOpacity(1.0);
  stopTimer(_autoHideTimerId);
}

void BalloonToolTip::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  if (_fadeState == FadingOut) {
    return;
  }
  setOpacity(_opacity);
  if (_autoHide) {
    stopTimer(_autoHideTimerId);
    // The countdown starts over in full, without the fade-in time.
    _autoHideTimerId = startTimer(_autoHideTime);
  }
}

void BalloonToolTip::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  if (_autoHide) {
    stopTimer(_autoHideTimerId);
    // A click pins the balloon: with the flag cleared, leaving it starts no new countdown.
    _autoHide = false;
  }
  if (_hideOnClick) {
    onCloseTriggered();
  }
  // The balloon still exists here even when the click closes it, since close() waits for a later
  // timer tick.
  emit clicked();
}

bool BalloonToolTip::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _target && event->type() == QEvent::Move) {
    auto* moveEvent = static_cast<QMoveEvent*>(event);
    // Applies the target's own shift: a move from (10, 10) to (30, 15) moves the balloon by (20,
    // 5).
    move(pos() + (moveEvent->pos() - moveEvent->oldPos()));
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void BalloonToolTip::setOpacity(double opacity) {
  _currentOpacity = opacity;
  setWindowOpacity(opacity);
}

// Takes the id by reference and resets it to 0, which stands for no running timer, so a second
// stop does nothing.
void BalloonToolTip::stopTimer(int& id) {
  if (id != 0) {
    killTimer(id);
    id = 0;
  }
}

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk
