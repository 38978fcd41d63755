#ifndef TYK_DATAEXCHANGE_MESSAGES_REGISTERCHANNEL_H
#define TYK_DATAEXCHANGE_MESSAGES_REGISTERCHANNEL_H

#include "tyk/dataexchange/messages/ChannelNameMessage.h"

namespace tyk {
namespace dataexchange {
namespace messages {

/// Message type 2: a client asks for a channel's values; the payload is the UTF-8 name.
class RegisterChannel : public ChannelNameMessage<REGISTER_CHANNEL_MESSAGE> {};

} // namespace messages
} // namespace dataexchange
} // namespace tyk

#endif
