#include "morlin/model/PrimitiveType.h"

#include "tessil/Log.h"
#include "tyk/core/variant/Serializer.h"

namespace morlin {
namespace model {

PrimitiveType::PrimitiveType(const util::XmlString& xmlId, unsigned int width, bool isSigned,
                             const util::XmlString& defaultValue)
    : Type(xmlId, defaultValue), _width(width), _isSigned(isSigned), _kindName(xmlId.toStdString()) {
  _specializations.insert(getId(true));
}

PrimitiveType::~PrimitiveType() = default;

TypePtr PrimitiveType::create(const util::XmlString& xmlId, unsigned int width, bool isSigned,
                              const util::XmlString& defaultValue) {
  return TypePtr(new PrimitiveType(xmlId, width, isSigned, defaultValue));
}

void PrimitiveType::acceptGenerator(tessil::gen::Generator& generator) { visit(generator, getPtr()); }

TypePtr PrimitiveType::clone() { return getPtr(); }

tyk::core::variant::Variant PrimitiveType::createInstance(const util::XmlString& text) const {
  // "variant" takes any value from its connection; it has no text form of its own.
  if (_kindName == "variant") {
    return tyk::core::variant::Variant();
  }
  const std::string value = text.toStdString();
  bool ok = false;
  tyk::core::variant::Variant result =
      tyk::core::variant::Serializer::singleton().load(value, _kindName, &ok);
  // Kinds without a text form (a segment list, a region) have the empty text as their default:
  // it stands for the empty value and is nothing to warn about.
  if (ok || (value.empty() && defaultValue().isEmpty())) {
    return result;
  }
  tessil::Log::singleton() << tessil::Log::Warning
                           << TYK_MESSAGE("morlin::model::PrimitiveType",
                                          "Unable to convert value \"%1\" to type \"%2\"!")
                                  .arg(value)
                                  .arg(_kindName)
                           << '\n';
  return tyk::core::variant::Variant();
}

Type::SpecializationsContainer::const_iterator PrimitiveType::getSpecializationsBegin() const {
  return _specializations.begin();
}

Type::SpecializationsContainer::const_iterator PrimitiveType::getSpecializationsEnd() const {
  return _specializations.end();
}

bool PrimitiveType::hasSpecialization(const TypeId& id) const { return id == getId(true); }

TypeId PrimitiveType::getCurrentSpecializationId() const { return getId(true); }

Type::SpecializationsContainer PrimitiveType::specializationIntersection(const TypePtr& other) const {
  SpecializationsContainer result;
  if (other && other->hasSpecialization(getId(true))) {
    result.insert(getId(true));
  }
  return result;
}

} // namespace model
} // namespace morlin
