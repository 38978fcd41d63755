#ifndef MORLIN_SDF_MODEL_ACTORTYPESPECIALIZATION_H
#define MORLIN_SDF_MODEL_ACTORTYPESPECIALIZATION_H

#include <string>

#include <boost/shared_ptr.hpp>

#include "morlin/model/Identifiable.h"
#include "morlin/model/TypeLookup.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/ActorType.h"
#include "tessil/SharedForThisEnabled.h"
#include "tessil/gen/c/CGeneratable.h"

namespace morlin {
namespace sdf {

class Model;
class ActorTypeSpecialization;
typedef boost::shared_ptr<ActorTypeSpecialization> ActorTypeSpecializationPtr;

/// A unit type together with one unit instance's own copies of its type templates: which data type
/// each template of that instance stands for. Equal combinations order as equivalent and share one
/// identifier, so that diagrams and generated code can share them.
class ActorTypeSpecialization : public morlin::gen::Identifiable,
                                public tessil::gen::c::CGeneratable,
                                public model::TypeLookup,
                                public util::SharedForThisEnabled<ActorTypeSpecialization> {
public:
  /// `registry` belongs to the unit instance and must outlive the specialisation. Throws
  /// std::invalid_argument for a null unit type.
  static ActorTypeSpecializationPtr create(const ActorTypePtr& actorType, model::TypeRegistry& registry);

  /// Not supported: identifiers are asked for with a program (or none). Throws util::Exception.
  std::string getIdentifier(morlin::gen::session::SerializationIdSession& session) override;
  /// The unit type's identifier, "_" and the C identifier of each template's current data type
  /// (in type-id order), then "_" and the program's identifier when a program is given.
  virtual std::string getIdentifier(morlin::gen::session::SerializationIdSession& session, Model* program);
  /// Hands the specialisation to an SDF visitor; throws gen::NoSDFVisitor for any other generator.
  void acceptGenerator(tessil::gen::Generator& generator) override;
  /// Not supported: nothing adds types through a specialisation. Throws util::Exception.
  bool addType(const model::TypeId& id, const util::XmlString& xmlId, const model::TypePtr& type) override;
  /// The instance's registry first, then the unit type's own look-up; null when none has it.
  model::TypePtr getType(const model::TypeId& id) const override;
  model::TypePtr getType(const util::XmlString& xmlId) const override;
  virtual ~ActorTypeSpecialization();

  const ActorTypePtr& getActorType() const { return _actorType; }
  model::TypeRegistry& getTypeRegistry() const { return _typeRegistry; }

  /// By unit type id, then by the instance registries' content.
  bool operator<(const ActorTypeSpecialization& other) const;

private:
  ActorTypeSpecialization(const ActorTypePtr& actorType, model::TypeRegistry& registry);

  ActorTypePtr _actorType;
  model::TypeRegistry& _typeRegistry;
};

/// Orders shared pointers by the specialisations they point to.
struct ltActorTypeSpecialization {
  bool operator()(const ActorTypeSpecializationPtr& a, const ActorTypeSpecializationPtr& b) const {
    return *a < *b;
  }
};

} // namespace sdf
} // namespace morlin

#endif
