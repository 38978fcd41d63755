#ifndef MORLIN_SDF_MODEL_ACTORTYPESPECIALIZATIONDESCRIPTOR_H
#define MORLIN_SDF_MODEL_ACTORTYPESPECIALIZATIONDESCRIPTOR_H

#include <boost/shared_ptr.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include "morlin/sdf/model/ActorType.h"
#include "morlin/sdf/model/ActorTypeSpecializationContainer.h"
#include "tessil/SharedForThisEnabled.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace morlin {
namespace model {
class Variable;
}

namespace sdf {

class Actor;
class ActorTypeSpecializationDescriptor;
typedef boost::shared_ptr<ActorTypeSpecializationDescriptor> ActorTypeSpecializationDescriptorPtr;

/// The stored form of chosen specialisations, as project files and device descriptions write them
/// (md:spec / dev:spec entries), and applies them to the variables of a unit instance.
class ActorTypeSpecializationDescriptor
    : public util::SharedForThisEnabled<ActorTypeSpecializationDescriptor> {
public:
  /// Reads every md:spec child (md:type the template name, md:curr the chosen type); a repeated
  /// template name keeps its first choice. Throws std::invalid_argument for a null element.
  static ActorTypeSpecializationDescriptorPtr create(XERCES_CPP_NAMESPACE::DOMElement* element);

  const ActorTypeSpecializationContainer& specializationContainer() const { return _specializations; }

  /// Applies every stored choice whose template name is the variable's own type template: the
  /// chosen name (deprecated names replaced) is resolved through the unit type registered under
  /// `actorTypeId`, and the template selects it. A choice that resolves to no type is logged as an
  /// Error and skipped. InvalidTypeSpecializationException from the template reaches the
  /// caller. Variables of plain data types are left alone.
  void applyActorTypeSpecializations(const ActorTypeId& actorTypeId, model::Variable* variable) const;
  /// The same for a variable of a unit instance, resolved through the unit's type. The variable's
  /// template is the unit's own copy, so only that unit changes.
  void applyActorTypeSpecializations(const Actor& actor, model::Variable* variable) const;

private:
  ActorTypeSpecializationDescriptor() = default;

  ActorTypeSpecializationContainer _specializations;
};

} // namespace sdf
} // namespace morlin

#endif
