#include "tyk/dataexchange/udp/Message1.h"

namespace tyk {
namespace dataexchange {
namespace udp {

Message1::Message1(QObject* parent) : Message0(parent) {}

QByteArray Message1::encode() const { return encodeWithId(1); }

} // namespace udp
} // namespace dataexchange
} // namespace tyk
