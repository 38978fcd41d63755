#ifndef MORLIN_SDF_MODEL_CONNECTORTYPE_H
#define MORLIN_SDF_MODEL_CONNECTORTYPE_H

#include <string>

#include <boost/shared_ptr.hpp>

#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/VariableType.h"
#include "morlin/sdf/model/ConnectorDirectionType.h"
#include "morlin/sdf/model/ConnectorTypeInfo.h"
#include "tessil/UniqueId.h"

namespace morlin {
namespace sdf {

class ActorType;
class ConnectorType;
typedef boost::shared_ptr<ConnectorType> ConnectorTypePtr;

/// An input or output of a unit type: a variable description plus its direction, the unit type it
/// belongs to and how it is drawn.
class ConnectorType : public model::VariableType {
public:
  static ConnectorTypePtr create(const util::UniqueId<ActorType>& actorTypeId, const model::TypePtr& type,
                                 ConnectorDirectionType direction, const std::string& name);
  ~ConnectorType() override;

  /// The variable name as written in the unit description; the session is not asked.
  virtual std::string getIdentifier(morlin::gen::session::SerializationIdSession& session) const;

  /// The shared display information (not the variable description's info).
  const boost::shared_ptr<ConnectorTypeInfo>& info() const { return _info; }
  const util::UniqueId<ActorType>& getActorTypeId() const { return _actorTypeId; }
  ConnectorDirectionType getDirection() const { return _direction; }

private:
  ConnectorType(const util::UniqueId<ActorType>& actorTypeId, const model::TypePtr& type,
                ConnectorDirectionType direction, const std::string& name);

  boost::shared_ptr<ConnectorTypeInfo> _info;
  util::UniqueId<ActorType> _actorTypeId;
  ConnectorDirectionType _direction;
};

} // namespace sdf
} // namespace morlin

#endif
