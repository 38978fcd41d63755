#ifndef VANTEL_SPLASHSCREEN_H
#define VANTEL_SPLASHSCREEN_H

#include <QElapsedTimer>
#include <QSplashScreen>
#include <QString>
#include <QTimer>

#include "morlin/observer/DataRole.h"

namespace vantel {

/// The splash screen shown while the editor library loads its types. As the loading observer it
/// names each unit and device type the registries announce ("Loading <XML id>"); announcements
/// from other threads reach the message through a queued call. A message paints at once unless the
/// last immediate paint is less than a frame old; then a timer paints the newest message when that
/// frame is over.
class SplashScreen : public QSplashScreen, public morlin::observer::Observer {
  Q_OBJECT
public:
  SplashScreen();
  ~SplashScreen() override;

  void on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;

signals:
  void loaded(const QString& xmlId);

public slots:
  void on_loaded(const QString& xmlId);

public:
  /// The shortest time between two immediate paints of the message: one frame of a 60 Hz display,
  /// which never shows a message that another one replaced within the same frame.
  static constexpr int MessageFrameMs = 16;

private:
  void paintPendingMessage();

  QElapsedTimer _lastPaint;
  QTimer _pendingPaint;
};

} // namespace vantel

#endif
