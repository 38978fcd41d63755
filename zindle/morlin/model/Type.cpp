/*
 * Default behaviour shared by the data types: plain types use their registered identity, while
 * templates override what depends on the current specialisation.
 */
#include "morlin/model/Type.h"

#include "morlin/model/GenericVisitor.h"
#include "morlin/model/NoGenericVisitor.h"
#include "morlin/model/TypeRegistry.h"
#include "tessil/gen/Generator.h"

namespace morlin {
namespace model {

Type::Type(const util::XmlString& xmlId, const util::XmlString& defaultValue)
    : util::Registrable<TypeId>(xmlId), _defaultValue(defaultValue) {}

Type::~Type() = default;

// The flag is ignored because here both identities are the same.
TypeId Type::getId(bool) const { return util::Registrable<TypeId>::getId(); }

util::XmlString Type::getXmlId(bool) const { return util::Registrable<TypeId>::getXmlId(); }

// Hands the default text to the derived class's own conversion.
tyk::core::variant::Variant Type::createInstance() const { return createInstance(_defaultValue); }

std::string Type::getCIdentifier() const { return "N/A"; }

TypePtr Type::getCurrentSpecializationType() const {
  const TypeId current = getCurrentSpecializationId();
  // Without a specialisation the catalogue is not asked.
  if (current == TypeId::null) {
    return TypePtr();
  }
  return TypeRegistry::singleton().getType(current);
}

// Compares current identities, so two templates standing for the same type do not differ.
bool Type::operator!=(const Type& other) const { return getId(false) != other.getId(false); }

void Type::visit(tessil::gen::Generator& generator, const TypePtr& self) {
  // The pointer form of the cast gives null for an unsuitable generator, which becomes the
  // exception below.
  gen::GenericVisitor* visitor = dynamic_cast<gen::GenericVisitor*>(&generator);
  if (!visitor) {
    throw gen::NoGenericVisitor();
  }
  visitor->visitType(self);
}

} // namespace model
} // namespace morlin
