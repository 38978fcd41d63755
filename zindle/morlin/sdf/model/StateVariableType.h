#ifndef MORLIN_SDF_MODEL_STATEVARIABLETYPE_H
#define MORLIN_SDF_MODEL_STATEVARIABLETYPE_H

#include <string>

#include <boost/shared_ptr.hpp>

#include "morlin/model/VariableType.h"
#include "tessil/UniqueId.h"

namespace morlin {
namespace sdf {

class ActorType;
class StateVariableType;
typedef boost::shared_ptr<StateVariableType> StateVariableTypePtr;

/// A state variable of a unit type; its description text lives in the variable description's info.
class StateVariableType : public model::VariableType {
public:
  static StateVariableTypePtr create(const util::UniqueId<ActorType>& actorTypeId, const model::TypePtr& type,
                                     const std::string& name);
  ~StateVariableType() override;

  const util::UniqueId<ActorType>& getActorTypeId() const { return _actorTypeId; }

private:
  StateVariableType(const util::UniqueId<ActorType>& actorTypeId, const model::TypePtr& type,
                    const std::string& name);

  util::UniqueId<ActorType> _actorTypeId;
};

} // namespace sdf
} // namespace morlin

#endif
