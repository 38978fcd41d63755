#ifndef MORLIN_MODEL_TYPE_H
#define MORLIN_MODEL_TYPE_H

#include <set>
#include <string>

#include "morlin/model/TypeId.h"
#include "morlin/observer/DataRole.h"
#include "tessil/Registrable.h"
#include "tessil/XmlString.h"
#include "tessil/gen/Generatable.h"
#include "tyk/core/variant/Variant.h"

namespace morlin {
namespace model {

/// A data type: turns the text of files into values of the kind its XML id names. Every type
/// object has its own TypeId. The flag of getId and getXmlId asks for the object's own identity
/// (true) or for the identity it currently stands for (false); only templates tell them apart.
///
/// Types carry no lock: primitives never change, and templates change only on the editing thread.
class Type : public tessil::gen::Generatable, public observer::Observable, public util::Registrable<TypeId> {
public:
  /// Ordered by id, that is by creation order.
  typedef std::set<TypeId> SpecializationsContainer;

  ~Type() override;

  void acceptGenerator(tessil::gen::Generator& generator) override = 0;
  virtual TypePtr clone() = 0;
  virtual TypeId getId(bool own) const;
  virtual util::XmlString getXmlId(bool own) const;
  /// The value of the default value text.
  virtual tyk::core::variant::Variant createInstance() const;
  /// An empty value when the text is not a value of this type.
  virtual tyk::core::variant::Variant createInstance(const util::XmlString& text) const = 0;
  virtual std::string getCIdentifier() const;
  virtual SpecializationsContainer::const_iterator getSpecializationsBegin() const = 0;
  virtual SpecializationsContainer::const_iterator getSpecializationsEnd() const = 0;
  virtual bool hasSpecialization(const TypeId& id) const = 0;
  virtual TypeId getCurrentSpecializationId() const = 0;
  /// The catalogue's type of the current specialisation; null when there is none or the catalogue
  /// does not hold it.
  virtual TypePtr getCurrentSpecializationType() const;
  virtual SpecializationsContainer specializationIntersection(const TypePtr& other) const = 0;

  const util::XmlString& defaultValue() const { return _defaultValue; }
  bool operator!=(const Type& other) const;

protected:
  Type(const util::XmlString& xmlId, const util::XmlString& defaultValue);

  /// Lets a visitor that can handle types visit `self`; throws gen::NoGenericVisitor otherwise.
  static void visit(tessil::gen::Generator& generator, const TypePtr& self);

private:
  util::XmlString _defaultValue;
};

} // namespace model
} // namespace morlin

#endif
