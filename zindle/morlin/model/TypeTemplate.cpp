/*
 * Answers for whichever type is currently chosen from a set of permitted ids. Identity and value
 * parsing go through getCurrentSpecializationType and fall back to the template's own identity, or
 * to an empty value, when that yields null. An id has to be added with addSpecialization before it
 * can become the default or the current choice. Choosing stores the id first and then tells the
 * observers.
 */
#include "morlin/model/TypeTemplate.h"

#include <algorithm>
#include <iterator>

#include "morlin/model/InvalidTypeSpecializationException.h"
#include "tessil/Log.h"

namespace morlin {
namespace model {

TypeTemplate::TypeTemplate(const util::XmlString& xmlId)
    : Type(xmlId, util::XmlString()), _current(TypeId::null.toUnsignedInt()), _default(TypeId::null) {}

TypeTemplate::~TypeTemplate() = default;

TypePtr TypeTemplate::create(const util::XmlString& xmlId) { return TypePtr(new TypeTemplate(xmlId)); }

void TypeTemplate::acceptGenerator(tessil::gen::Generator& generator) { visit(generator, getPtr()); }

TypePtr TypeTemplate::clone() {
  // The members are copied one by one because std::atomic cannot be copied. The choice is stored
  // directly and not through setCurrentSpecializationId, so cloning sends no notification.
  boost::shared_ptr<TypeTemplate> copy(new TypeTemplate(getXmlId(true)));
  copy->_specializations = _specializations;
  copy->_current.store(_current.load());
  copy->_default = _default;
  return copy;
}

TypeId TypeTemplate::getId(bool own) const {
  if (!own) {
    const TypePtr current = getCurrentSpecializationType();
    if (current) {
      // Passes false on, so a specialisation that is itself a template resolves further to its own
      // choice.
      return current->getId(false);
    }
  }
  return Type::getId(true);
}

util::XmlString TypeTemplate::getXmlId(bool own) const {
  if (!own) {
    const TypePtr current = getCurrentSpecializationType();
    if (current) {
      return current->getXmlId(false);
    }
  }
  return Type::getXmlId(true);
}

tyk::core::variant::Variant TypeTemplate::createInstance(const util::XmlString& text) const {
  const TypePtr current = getCurrentSpecializationType();
  if (!current) {
    tessil::Log::singleton() << tessil::Log::Warning
                             << TYK_MESSAGE(
                                    "morlin::model::TypeTemplate",
                                    "Type template \"%1\" has no specialization in the type catalogue to "
                                    "convert value \"%2\"!")
                                    .arg(getXmlId(true).toStdString())
                                    .arg(text.toStdString())
                             << '\n';
    return tyk::core::variant::Variant();
  }
  return current->createInstance(text);
}

Type::SpecializationsContainer::const_iterator TypeTemplate::getSpecializationsBegin() const {
  return _specializations.begin();
}

Type::SpecializationsContainer::const_iterator TypeTemplate::getSpecializationsEnd() const {
  return _specializations.end();
}

bool TypeTemplate::hasSpecialization(const TypeId& id) const {
  return _specializations.find(id) != _specializations.end();
}

TypeId TypeTemplate::getCurrentSpecializationId() const { return TypeId(_current.load()); }

// Compares the permitted sets of two templates whatever each has chosen, and treats any other type
// as a set of one. Sets 2, 4, 7 and 4, 7, 9 give 4 and 7; against a plain type with id 4 the first
// set gives just 4.
Type::SpecializationsContainer TypeTemplate::specializationIntersection(const TypePtr& other) const {
  SpecializationsContainer result;
  if (!other) {
    return result;
  }
  if (boost::dynamic_pointer_cast<TypeTemplate>(other)) {
    // Requires both ranges to be sorted by the same order of TypeId.
    std::set_intersection(_specializations.begin(), _specializations.end(), other->getSpecializationsBegin(),
                          other->getSpecializationsEnd(), std::inserter(result, result.end()));
    return result;
  }
  const TypeId otherId = other->getId(false);
  if (hasSpecialization(otherId)) {
    result.insert(otherId);
  }
  return result;
}

void TypeTemplate::addSpecialization(const TypeId& id) { _specializations.insert(id); }

void TypeTemplate::setDefaultSpecializationId(const TypeId& id) {
  if (hasSpecialization(id)) {
    _default = id;
  }
}

void TypeTemplate::setCurrentSpecializationId(const TypeId& id) {
  if (!hasSpecialization(id)) {
    throw InvalidTypeSpecializationException(*this, id);
  }
  // Stored before notifying, because observers such as Variable look up the current specialisation
  // in their callback and would otherwise convert to the old type.
  _current.store(id.toUnsignedInt());
  notify(observer::TYPE_CHANGED, this, tyk::core::variant::Variant(id));
}

} // namespace model
} // namespace morlin
