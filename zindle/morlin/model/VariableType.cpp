/*
 * Builds variable descriptions and fills them from XML: initial values from var:default children,
 * access mode and visibility from var:access and var:visibility. loadDefaultValues starts with the
 * set of the data type's specialisation ids, hands it to loadDefault for one var:default after
 * another, and gives the ids still left at the end their catalogue default. Both routes store
 * through addInitialValue, which parses the text with the given type and files the value under
 * that type's id. The data type has to be set before the values are loaded, because the set of
 * expected ids comes from it.
 */
#include "morlin/model/VariableType.h"

#include <set>

#include <xercesc/dom/DOMElement.hpp>

#include "morlin/model/ChildElements.h"
#include "morlin/model/Type.h"
#include "morlin/model/TypeLookup.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/model/TypeTemplate.h"
#include "tessil/Log.h"
#include "tessil/Quoted.h"

using namespace XERCES_CPP_NAMESPACE;

namespace morlin {
namespace model {

namespace {

using util::quoted;

std::string textContent(DOMElement* element) {
  const XMLCh* text = element->getTextContent();
  return text ? util::XmlString(text).toStdString() : std::string();
}

/// Reads one var:default; false at the first error. `remaining` holds the specialisations that
/// have no value yet.
bool loadDefault(const TypeLookup& lookup, VariableType& description, DOMElement* element,
                 std::set<TypeId>& remaining) {
  tessil::Log& log = tessil::Log::singleton();
  const TypeRegistry& catalogue = TypeRegistry::singleton();
  // One text serves all specialisations the element names; addInitialValue parses it anew for each
  // type. Xerces returns an empty string for an absent attribute, so a missing var:val is parsed
  // like an empty one.
  const util::XmlString text(element->getAttribute(util::XmlString("var:val")));
  const util::XmlString specializationName("var:specialization");
  const util::XmlString groupName("var:specializationGroup");
  const util::XmlString typeAttribute("var:type");
  const util::XmlString groupAttribute("var:group");
  unsigned int counter = 0;
  bool ok = true;

  forEachChildElement(element, [&](DOMElement* child) {
    // The callback cannot end the walk, so after an error it passes over the remaining children
    // and stores no further values.
    if (!ok) {
      return;
    }
    const util::XmlString tag(child->getTagName());
    if (tag == specializationName) {
      ++counter;
      const util::XmlString typeXmlId(child->getAttribute(typeAttribute));
      const TypePtr type = lookup.getType(typeXmlId);
      if (!type) {
        log << tessil::Log::Error << tessil::Log::logFile(child) << "Unknown data type " << quoted(typeXmlId)
            << " in specialization for initial value!" << '\n';
        ok = false;
      } else if (remaining.erase(type->getId(false)) == 0) {
        // erase returns 0 both for an id that is no specialisation of the variable's type and for
        // one that already has a value. With ids {A, B}, a first element naming A leaves {B}; a
        // second one naming A finds nothing to erase, and the load fails.
        log << tessil::Log::Warning << tessil::Log::logFile(child)
            << "Invalid (duplicate?) specialization for initial value of " << quoted(typeXmlId) << "!"
            << '\n';
        ok = false;
      } else {
        description.addInitialValue(type, text);
      }
    } else if (tag == groupName) {
      const util::XmlString group(child->getAttribute(groupAttribute));
      const auto found = catalogue.findGroup(group);
      if (found == catalogue.getGroupsEnd()) {
        log << tessil::Log::Error << tessil::Log::logFile(child) << "Data type group " << quoted(group)
            << " has not been defined in types.xml!" << '\n';
        return;
      }
      for (auto it = TypeRegistry::getGroupTypesBegin(found);
           ok && it != TypeRegistry::getGroupTypesEnd(found); ++it) {
        ++counter;
        const TypePtr member = catalogue.getType(TypeRegistry::GroupMemberSet::typeIdFromIterator(it));
        // One member that is unknown to the catalogue, foreign to the variable's type or already
        // served fails the load. Members before it keep their values, since nothing is rolled
        // back.
        if (!member || remaining.erase(member->getId(false)) == 0) {
          log << tessil::Log::Warning << tessil::Log::logFile(child)
              << "Invalid (duplicate?) specialization for initial value of "
              << quoted(member ? member->getXmlId(false) : util::XmlString(it->toString()))
              << " in group specification " << quoted(group) << "!" << '\n';
          ok = false;
        } else {
          description.addInitialValue(member, text);
        }
      }
    }
  });
  if (!ok) {
    return false;
  }

  if (counter == 0) {
    const TypePtr& type = description.getType();
    if (boost::dynamic_pointer_cast<TypeTemplate>(type)) {
      log << tessil::Log::Error << tessil::Log::logFile(element)
          << "Initialization values must be specified specialization-wise for type templates!" << '\n';
      return false;
    }
    description.addInitialValue(type, text);
    // Emptying the set keeps loadDefaultValues from overwriting the value just stored with a
    // catalogue default.
    remaining.clear();
  }
  return true;
}

} // namespace

VariableType::VariableType(const TypePtr& type, const std::string& name)
    : Typeable<TypePtr>(type), _name(name), _accessMode(READ_WRITE), _hidden(false),
      _info(new VariableTypeInfo) {}

VariableType::~VariableType() = default;

VariableTypePtr VariableType::create(const TypePtr& type, const std::string& name) {
  return VariableTypePtr(new VariableType(type, name));
}

VariableTypePtr VariableType::clone() const { return copy(_name); }

VariableTypePtr VariableType::copy(const std::string& name) const {
  VariableTypePtr result(new VariableType(getType() ? getType()->clone() : TypePtr(), name));
  // The info object is not taken over: the copy keeps the new one made by its constructor.
  result->_initVal = _initVal;
  result->_accessMode = _accessMode;
  result->_hidden = _hidden;
  return result;
}

tyk::core::variant::Variant VariableType::getInitialValue(const TypeId& id) const {
  const auto found = _initVal.find(id);
  return found != _initVal.end() ? found->second : tyk::core::variant::Variant();
}

// The result follows the type's choice: once a template selects another specialisation, the next
// call looks up that id. Without a type the result is empty.
tyk::core::variant::Variant VariableType::getInitialValue() const {
  return getType() ? getInitialValue(getType()->getCurrentSpecializationId()) : tyk::core::variant::Variant();
}

void VariableType::addInitialValue(const TypePtr& type, const util::XmlString& text) {
  const TypeId id = type ? type->getId(false) : TypeId::null;
  if (!type || !type->hasSpecialization(id)) {
    tessil::Log::singleton()
        << tessil::Log::Error
        << TYK_MESSAGE("morlin::model::VariableType",
                       "The initial value \"%1\" of variable \"%2\" names no specialization of a type!")
               .arg(text.toStdString())
               .arg(_name)
        << '\n';
    return;
  }
  // An earlier value for the same id is replaced, so duplicates have to be caught by the caller,
  // as loadDefault does with its set.
  _initVal[id] = type->createInstance(text);
}

bool VariableType::loadDefaultValues(const TypeLookup& lookup, VariableType& description,
                                     DOMElement* element) {
  const TypePtr& type = description.getType();
  if (!type) {
    tessil::Log::singleton() << tessil::Log::Error << tessil::Log::logFile(element)
                             << TYK_MESSAGE("morlin::model::VariableType",
                                            "Variable \"%1\" has no data type!")
                                    .arg(description.getVarName())
                             << '\n';
    return false;
  }
  // A copy, so that ids can be struck off while the type's own list stays as it is. Without a
  // var:default child the set stays full, and the last loop supplies the defaults.
  std::set<TypeId> remaining(type->getSpecializationsBegin(), type->getSpecializationsEnd());
  const util::XmlString defaultName("var:default");
  bool ok = true;
  forEachChildElement(element, [&](DOMElement* child) {
    if (ok && defaultName == child->getTagName()) {
      ok = loadDefault(lookup, description, child, remaining);
    }
  });
  if (!ok) {
    return false;
  }
  const TypeRegistry& catalogue = TypeRegistry::singleton();
  for (const TypeId& id : remaining) {
    const TypePtr specialization = catalogue.getType(id);
    if (specialization) {
      description.addInitialValue(specialization, specialization->defaultValue());
    }
  }
  return true;
}

void VariableType::loadModifierValues(VariableType& description, DOMElement* element) {
  const util::XmlString accessName("var:access");
  const util::XmlString visibilityName("var:visibility");
  forEachChildElement(element, [&](DOMElement* child) {
    const util::XmlString tag(child->getTagName());
    if (tag == accessName) {
      // Only the exact text "read-only" restricts access; other text, even empty, means
      // read-write. Without the element, the mode set by the constructor stays.
      description._accessMode = textContent(child) == "read-only" ? READ_ONLY : READ_WRITE;
    } else if (tag == visibilityName) {
      description._hidden = textContent(child) == "hidden";
    }
  });
}

} // namespace model
} // namespace morlin
