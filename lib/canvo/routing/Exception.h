#ifndef CANVO_ROUTING_EXCEPTION_H
#define CANVO_ROUTING_EXCEPTION_H

#include <string>

#include "tessil/Exception.h"

namespace canvo {
namespace routing {

/// A call the router refuses (bad value, unknown handle, taken id); nothing of it was queued.
class Exception : public util::Exception {
public:
  explicit Exception(const std::string& message) : util::Exception(message) {}
};

} // namespace routing
} // namespace canvo

#endif
