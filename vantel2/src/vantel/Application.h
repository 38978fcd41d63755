#ifndef VANTEL_APPLICATION_H
#define VANTEL_APPLICATION_H

#include <exception>
#include <functional>

#include <QApplication>

namespace vantel {

/// The program's application object. An exception thrown by a slot or an event handler does not
/// pass through Qt's event loop: it is kept, and the event loop ends with -1, so that the start-up
/// hands it to its top-level error handler.
class Application : public QApplication {
  Q_OBJECT
public:
  Application(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  /// Sets the organisation name "TYK GmbH", its domain and the application name "Rovalo View 4",
  /// which select the application settings store; before any setting is read.
  static void setIdentity();
  /// The window icon of every window, in 16, 32 and 64 pixels.
  static void setIcon();

  /// Runs the application's event loop until it ends; answers its result.
  static int runEventLoop();

  /// Runs a delivery; an exception it throws is kept (the first one only) and ends the event loop
  /// of runEventLoop() with -1. Outside that loop (while the start-up processes events) the kept
  /// exception waits for the start-up to look. Answers the delivery's result, false after an
  /// exception.
  static bool guarded(const std::function<bool()>& deliver);
  /// The exception kept by `guarded`, handed out once; null when there is none.
  static std::exception_ptr takePendingError();
};

} // namespace vantel

#endif
