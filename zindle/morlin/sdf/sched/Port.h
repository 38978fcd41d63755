#ifndef MORLIN_SDF_SCHED_PORT_H
#define MORLIN_SDF_SCHED_PORT_H

#include <cstdint>
#include <string>

#include <boost/shared_ptr.hpp>

#include "morlin/model/Identifiable.h"
#include "tessil/SharedForThisEnabled.h"
#include "tyk/core/variant/Variant.h"

namespace morlin {
namespace model {
class Type;
}

namespace sdf {

/// A value buffer of a diagram: the values of one output connector, shared by all its edges,
/// or one connector's current value. Holds its data type, its size in values and a default.
class Port : public morlin::gen::Identifiable, public util::SharedForThisEnabled<Port> {
public:
  /// A port of size values of type, with an empty default value.
  static boost::shared_ptr<Port> create(const boost::shared_ptr<model::Type>& type, std::uint32_t size);

  const boost::shared_ptr<model::Type>& getPortType() const { return _type; }
  std::uint32_t getSize() const { return _size; }
  tyk::core::variant::Variant getDefaultValue() const { return _defaultValue; }
  void setDefaultValue(const tyk::core::variant::Variant& value) { _defaultValue = value; }

  /// The port's id in the session ("port_" and a number).
  std::string getIdentifier(morlin::gen::session::SerializationIdSession& session) override;

protected:
  Port(const boost::shared_ptr<model::Type>& type, std::uint32_t size);

private:
  boost::shared_ptr<model::Type> _type;
  tyk::core::variant::Variant _defaultValue;
  std::uint32_t _size;
};

} // namespace sdf
} // namespace morlin

#endif
