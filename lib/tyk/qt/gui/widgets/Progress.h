#ifndef TYK_QT_GUI_WIDGETS_PROGRESS_H
#define TYK_QT_GUI_WIDGETS_PROGRESS_H

#include <QString>
#include <QWidget>

class QLabel;
class QPixmap;
class QTimer;

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

/// A busy indicator: an animation of 12 pictures, an optional title and an optional "Cancel"
/// button. The animation runs only while the widget is shown.
class Progress : public QWidget {
  Q_OBJECT
public:
  Progress(QWidget* parent = nullptr, bool withCancel = false, const QString& title = QString());

  /// Sets the title; a widget made without a title has none to set.
  void setTitle(const QString& title);

  int currentFrame() const { return _currentFrame; }

  /// The pictures, shared by every instance and kept until the process ends.
  static QPixmap* progressIcon[12];

signals:
  void cancel();

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  static void loadIcons();
  void nextFrame();

  QLabel* _animationLabel;
  QLabel* _titleLabel = nullptr;
  QTimer* _timer;
  int _currentFrame = 0;
};

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk

#endif
