#ifndef MORLIN_MODEL_TYPETEMPLATE_H
#define MORLIN_MODEL_TYPETEMPLATE_H

#include <atomic>
#include <cstdint>

#include "morlin/model/Type.h"
#include "tessil/SharedForThisEnabled.h"

namespace morlin {
namespace model {

/// A generic type that stands for one of several catalogue types, its specialisations. Users
/// (compatibility checks, variable properties, files) see the identity of the current
/// specialisation; each choice notifies TYPE_CHANGED with the chosen TypeId. Every object that
/// chooses on its own holds its own clone.
class TypeTemplate : public Type, public util::SharedForThisEnabled<TypeTemplate> {
public:
  static TypePtr create(const util::XmlString& xmlId);
  ~TypeTemplate() override;

  void acceptGenerator(tessil::gen::Generator& generator) override;
  /// A copy with a new TypeId and the same specialisations and choices.
  TypePtr clone() override;
  /// Own identity when asked with true, or when no specialisation is chosen or the chosen one is
  /// missing from the catalogue.
  TypeId getId(bool own) const override;
  util::XmlString getXmlId(bool own) const override;
  using Type::createInstance;
  /// Parsed by the current specialisation; empty, with a warning, when there is none in the catalogue.
  tyk::core::variant::Variant createInstance(const util::XmlString& text) const override;
  SpecializationsContainer::const_iterator getSpecializationsBegin() const override;
  SpecializationsContainer::const_iterator getSpecializationsEnd() const override;
  bool hasSpecialization(const TypeId& id) const override;
  TypeId getCurrentSpecializationId() const override;
  SpecializationsContainer specializationIntersection(const TypePtr& other) const override;

  void addSpecialization(const TypeId& id);
  /// Ignored unless the id is one of the specialisations.
  void setDefaultSpecializationId(const TypeId& id);
  TypeId getDefaultSpecializationId() const { return _default; }
  /// Throws InvalidTypeSpecializationException, changing nothing, for an id that is not a
  /// specialisation. Notifies TYPE_CHANGED even when the id was already current.
  void setCurrentSpecializationId(const TypeId& id);

private:
  explicit TypeTemplate(const util::XmlString& xmlId);

  SpecializationsContainer _specializations;
  // Atomic, because a running program may read the identity while the editor chooses.
  std::atomic<std::uint32_t> _current;
  TypeId _default;
};

} // namespace model
} // namespace morlin

#endif
