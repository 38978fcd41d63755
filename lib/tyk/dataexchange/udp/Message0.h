#ifndef TYK_DATAEXCHANGE_UDP_MESSAGE0_H
#define TYK_DATAEXCHANGE_UDP_MESSAGE0_H

#include <cstdint>

#include <QByteArray>
#include <mutex>
#include <QObject>
#include <QVector>

namespace tyk {
namespace dataexchange {
namespace udp {

/// Eight signed 32-bit values sent as one 36-byte datagram with id 0.
/// Thread-safe; `dataChanged()` comes after the lock has been released.
class Message0 : public QObject {
  Q_OBJECT
public:
  static constexpr int valueCount = 8;
  static constexpr int size = 36;

  explicit Message0(QObject* parent = nullptr);

  int data(int index) const;
  /// All eight values of one moment, so that none comes from an older datagram than another.
  void data(int* values) const;
  void setData(int index, int value);
  void setData(const QVector<int>& values);
  virtual QByteArray encode() const;
  void decode(const QByteArray& datagram);

signals:
  void dataChanged();

protected:
  QByteArray encodeWithId(std::uint8_t id) const;

private:
  mutable std::mutex _lock;
  int _values[valueCount];
};

} // namespace udp
} // namespace dataexchange
} // namespace tyk

#endif
