#ifndef TYK_DATAEXCHANGE_UDP_MESSAGE1_H
#define TYK_DATAEXCHANGE_UDP_MESSAGE1_H

#include "tyk/dataexchange/udp/Message0.h"

namespace tyk {
namespace dataexchange {
namespace udp {

/// Message 0's twin, sent with id 1.
class Message1 : public Message0 {
  Q_OBJECT
public:
  explicit Message1(QObject* parent = nullptr);
  QByteArray encode() const override;
};

} // namespace udp
} // namespace dataexchange
} // namespace tyk

#endif
