/*
 * Describes a shared buffer by data type and size; outside callers obtain one through the factory,
 * and its identifier comes from the serialization session it is registered with.
 */
#include "morlin/sdf/sched/Port.h"

#include "morlin/gen/session/SerializationIdSession.h"

namespace morlin {
namespace sdf {

Port::Port(const boost::shared_ptr<model::Type>& type, std::uint32_t size) : _type(type), _size(size) {}

boost::shared_ptr<Port> Port::create(const boost::shared_ptr<model::Type>& type, std::uint32_t size) {
  return boost::shared_ptr<Port>(new Port(type, size));
}

std::string Port::getIdentifier(morlin::gen::session::SerializationIdSession& session) {
  return session.addPort(this);
}

} // namespace sdf
} // namespace morlin
