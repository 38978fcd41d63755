#ifndef MORLIN_SDF_MODEL_ACTORVARIANTATTRIBUTES_H
#define MORLIN_SDF_MODEL_ACTORVARIANTATTRIBUTES_H

#include <string>

#include <boost/shared_ptr.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include "tessil/KeyValue.h"
#include "tessil/SharedForThisEnabled.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace morlin {
namespace sdf {

class ActorVariantAttributes;
typedef boost::shared_ptr<ActorVariantAttributes> ActorVariantAttributesPtr;

/// The small set of settings of a unit variant (keys compared without regard to case). Bound
/// copies share the set of the variant they were bound from.
class ActorVariantAttributes : public util::SharedForThisEnabled<ActorVariantAttributes>,
                               public util::KeyValue {
public:
  /// The name units of the variant get when the variant forbids renaming.
  static const std::string ACTORNAME;
  /// "false": units keep "actor-name", follow the variant's renaming and stay out of the name index.
  static const std::string ALLOWRENAME;
  /// Whether the editor shows the name of a placed unit.
  static const std::string DISPLAYNAME;

  static ActorVariantAttributesPtr create();
  /// Reads the key/value items of the element.
  static ActorVariantAttributesPtr create(XERCES_CPP_NAMESPACE::DOMElement* element);
  ~ActorVariantAttributes() override;

private:
  ActorVariantAttributes() = default;
  explicit ActorVariantAttributes(XERCES_CPP_NAMESPACE::DOMElement* element);
};

} // namespace sdf
} // namespace morlin

#endif
