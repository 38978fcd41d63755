#ifndef TYK_QT_GUI_WIDGETS_BALLOONTOOLTIP_H
#define TYK_QT_GUI_WIDGETS_BALLOONTOOLTIP_H

#include <QPainterPath>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

class QAction;
class QLabel;
class QSpacerItem;
class QToolButton;

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

/// A frameless balloon with an arrow pointing at a screen position inside a target window: an
/// icon for its kind, a title, a word-wrapped text and a close button. It fades in, hides itself
/// after a while unless the mouse rests on it, fades out and deletes itself.
class BalloonToolTip : public QWidget {
  Q_OBJECT
public:
  enum MessageType { Information = 0, Warning = 1, Critical = 2, NoIcon = 3 };
  /// Where the balloon lies relative to the arrow tip.
  enum Orientation { Automatic = 0, AboveLeft = 1, AboveRight = 2, BelowLeft = 3, BelowRight = 4 };
  enum OrientationPolicy { PreferLessOverflow = 0, PreferMoreOverflow = 1 };

  static const double _cornerRadius;
  static const double _triangleSize;
  static const double _opacity;
  static const int _fadeTime;
  static const int _timerIntervall;

  BalloonToolTip(QWidget* target, const QString& title, const QString& text, const QPoint& anchor,
                 MessageType type = Information, Orientation orientation = Automatic,
                 OrientationPolicy policy = PreferLessOverflow);
  ~BalloonToolTip() override;

  /// Create and show a balloon that deletes itself when closed.
  static BalloonToolTip* information(QWidget* target, const QString& title, const QString& text,
                                     const QPoint& anchor);
  static BalloonToolTip* warning(QWidget* target, const QString& title, const QString& text,
                                 const QPoint& anchor);
  static BalloonToolTip* critical(QWidget* target, const QString& title, const QString& text,
                                  const QPoint& anchor);

  bool autoHide() const { return _autoHide; }
  /// Switching off also stops a running countdown; switching on starts none.
  void setAutoHide(bool autoHide);
  int autoHideTime() const { return _autoHideTime; }
  void setAutoHideTime(int milliseconds) { _autoHideTime = milliseconds; }
  bool hideOnClick() const { return _hideOnClick; }
  void setHideOnClick(bool hideOnClick) { _hideOnClick = hideOnClick; }
  bool showCloseButton() const { return _showCloseButton; }
  void setShowCloseButton(bool show);
  /// Only a balloon without a built-in icon takes another picture.
  void setIcon(const QPixmap& icon);

  /// The orientation the balloon was last shown with (Automatic before the first show).
  Orientation orientation() const { return _orientation; }
  QPainterPath shape() const { return _shape; }

  QSize sizeHint() const override;

signals:
  void clicked();

public slots:
  void onCloseTriggered();

protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void enterEvent(QEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  enum FadeState { Idle = 0, FadingIn = 1, FadingOut = 2, Shown = 3 };

  static BalloonToolTip* create(QWidget* target, const QString& title, const QString& text,
                                const QPoint& anchor, MessageType type);
  Orientation resolveOrientation() const;
  void buildShape();
  void setOpacity(double opacity);
  void stopTimer(int& id);

  QLabel* _iconLabel;
  QToolButton* _closeButton;
  QAction* _closeAction;
  QLabel* _titleLabel;
  QLabel* _textLabel;
  QPointer<QWidget> _target;
  QPoint _anchor;
  int _fadeState = Idle;
  MessageType _messageType;
  Orientation _requestedOrientation;
  Orientation _orientation = Automatic;
  OrientationPolicy _orientationPolicy;
  QSpacerItem* _topSpacer;
  int _fadeTimerId = 0;
  int _autoHideTimerId = 0;
  QPainterPath _shape;
  bool _autoHide = true;
  int _autoHideTime = 3000;
  bool _hideOnClick = true;
  bool _showCloseButton = true;
  // The window keeps its opacity in steps of 1/255; the fade counts in exact steps.
  double _currentOpacity = 0.0;
};

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk

#endif
