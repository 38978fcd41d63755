#ifndef TYK_DATAEXCHANGE_PENDINGCHANNELS_H
#define TYK_DATAEXCHANGE_PENDINGCHANNELS_H

#include <QByteArray>
#include <mutex>
#include <QSet>
#include <QString>

#include "tyk/core/variant/Variant.h"

namespace tyk {
namespace dataexchange {
namespace configuration {
class Configuration;
}

/// The names of channels changed since the last tick of queued sending: names,
/// not values, so that a channel changed every cycle costs one message a tick.
class PendingChannels {
public:
  void insert(const QString& name);
  void clear();
  /// The pending names, leaving none.
  QSet<QString> take();

  /// The data message of a channel with its table type and current value;
  /// empty when the table has no such channel.
  static QByteArray currentMessage(configuration::Configuration& table, const QString& name);
  /// Stores the value of an existing channel and returns its data message in
  /// the table type; empty when the table has no such channel.
  static QByteArray storeAndEncode(configuration::Configuration& table, const QString& name,
                                   const tyk::core::variant::Variant& value);

private:
  std::mutex _lock;
  QSet<QString> _names;
};

} // namespace dataexchange
} // namespace tyk

#endif
