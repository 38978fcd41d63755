#ifndef TYK_CORE_TESTS_QUEUEDRECEIVER_H
#define TYK_CORE_TESTS_QUEUEDRECEIVER_H

#include <QObject>

#include "tyk/core/variant/Variant.h"

// Sends a variant through a queued signal, the way values reach the GUI thread.
class QueuedReceiver : public QObject {
  Q_OBJECT
public:
  tyk::core::variant::Variant received;
  int count = 0;

signals:
  void valueSent(tyk::core::variant::Variant value);

public slots:
  void onValue(tyk::core::variant::Variant value) {
    received = value;
    ++count;
  }
};

#endif
