#ifndef TYK_DATAEXCHANGE_MESSAGES_UNREGISTERCHANNEL_H
#define TYK_DATAEXCHANGE_MESSAGES_UNREGISTERCHANNEL_H

#include "tyk/dataexchange/messages/ChannelNameMessage.h"

namespace tyk {
namespace dataexchange {
namespace messages {

/// Message type 3: a client no longer wants a channel's values; the payload is the UTF-8 name.
class UnregisterChannel : public ChannelNameMessage<UNREGISTER_CHANNEL_MESSAGE> {};

} // namespace messages
} // namespace dataexchange
} // namespace tyk

#endif
