#ifndef VANTEL_TERMINATIONSIGNALS_H
#define VANTEL_TERMINATIONSIGNALS_H

#include <QObject>

class QSocketNotifier;

namespace vantel {

/// Turns SIGTERM, SIGHUP and SIGINT (a logout, a `kill`, Ctrl+C in the terminal) into a signal of
/// the event loop, so that the editor ends as File, Exit would instead of dying on the spot. The
/// handler only writes the signal's number into a pipe, which is all a handler may safely do; the
/// event loop reads it. One object at a time; its going puts the former handlers back.
class TerminationSignals : public QObject {
  Q_OBJECT
public:
  explicit TerminationSignals(QObject* parent = nullptr);
  ~TerminationSignals() override;

signals:
  /// `number` is the signal that arrived.
  void received(int number);

private:
  void readPipe();

  QSocketNotifier* _notifier = nullptr;
};

} // namespace vantel

#endif
