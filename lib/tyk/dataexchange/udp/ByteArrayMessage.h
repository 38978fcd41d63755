#ifndef TYK_DATAEXCHANGE_UDP_BYTEARRAYMESSAGE_H
#define TYK_DATAEXCHANGE_UDP_BYTEARRAYMESSAGE_H

#include <QByteArray>
#include <mutex>
#include <QObject>

namespace tyk {
namespace dataexchange {
namespace udp {

/// A free payload sent as one datagram with id 10. Thread-safe;
/// `dataChanged()` comes after the lock has been released.
class ByteArrayMessage : public QObject {
  Q_OBJECT
public:
  /// Largest payload whose length fits the 16-bit length field.
  static constexpr int maxPayloadSize = 65535 - 4;

  explicit ByteArrayMessage(QObject* parent = nullptr);

  QByteArray data() const;
  void setData(const char* data, unsigned int size);
  void setData(const QByteArray& data);
  virtual QByteArray encode() const;
  void decode(const QByteArray& datagram);

signals:
  void dataChanged();

private:
  mutable std::mutex _lock;
  QByteArray _data;
};

} // namespace udp
} // namespace dataexchange
} // namespace tyk

#endif
