/*
 * Fills the process-wide catalogue from an XML document and compares registries with each other.
 * Both load functions parse to a DOM document and hand it to loadCatalogue, which registers the
 * primitive types first and then resolves the groups against them. Groups are stored as sets of
 * TypeIds, so resolving one needs its types, and the groups it refers to, to be present already. A
 * bad name in a group rule is logged and the rest of the group is still built. The load functions
 * are static and write to the singleton, whichever registry they are called through.
 */
#include "morlin/model/TypeRegistry.h"

#include <limits>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include "morlin/model/ChildElements.h"
#include "morlin/model/PrimitiveType.h"
#include "morlin/model/Type.h"
#include "morlin/model/VantelTypeCheckerImpl.h"
#include "tessil/ErrorLoadingXmlFileException.h"
#include "tessil/Log.h"
#include "tessil/xercesc/DOMUtil.h"
#include "tessil/xercesc/XmlSerializer.h"
#include "tessil/Quoted.h"

using namespace XERCES_CPP_NAMESPACE;

namespace morlin {
namespace model {

namespace {

typedef util::Registry<TypeId, TypePtr> Base;

// Releases the document in its destructor, so an early return or an exception while reading
// attributes does not leak it.
class TypeDocumentRelease {
public:
  explicit TypeDocumentRelease(DOMDocument* document) : _document(document) {}
  ~TypeDocumentRelease() { _document->release(); }

private:
  DOMDocument* _document;
};

using util::quoted;
std::string quoted(const TypeId& id) { return "\"" + id.toString() + "\""; }

} // namespace

// The checker takes ownership of the rule set, so each registry has one of its own.
TypeRegistry::TypeRegistry() { _checker.setImpl(new VantelTypeCheckerImpl); }

TypeRegistry::~TypeRegistry() = default;

TypeRegistry& TypeRegistry::singleton() {
  // Built on the first call; the language guarantees that this happens once even when several
  // threads arrive together.
  static TypeRegistry catalogue;
  return catalogue;
}

// Assigns the Base part only, which leaves the groups and the checker as they are. After init()
// the groups therefore still hold the TypeIds of removed types, until resolveGroup stores a group
// of the same name again.
void TypeRegistry::clearTypes() { static_cast<Base&>(*this) = Base(); }

void TypeRegistry::init() { clearTypes(); }

void TypeRegistry::done() {
  clearTypes();
  _groups.clear();
}

bool TypeRegistry::addType(const TypeId& id, const util::XmlString& xmlId, const TypePtr& type) {
  return add(id, xmlId, type);
}

TypePtr TypeRegistry::getType(const TypeId& id) const { return get(id); }

TypePtr TypeRegistry::getType(const util::XmlString& xmlId) const { return get(xmlId); }

TypeRegistry::GroupContainer::const_iterator TypeRegistry::findGroup(const util::XmlString& name) const {
  return _groups.find(name);
}

// The iterator is dereferenced, so a result of findGroup must be compared with getGroupsEnd()
// before it is passed here or to getGroupTypesEnd.
TypeRegistry::GroupMemberSet::const_iterator
TypeRegistry::getGroupTypesBegin(const GroupContainer::const_iterator& group) {
  return group->second.first.begin();
}

TypeRegistry::GroupMemberSet::const_iterator
TypeRegistry::getGroupTypesEnd(const GroupContainer::const_iterator& group) {
  return group->second.first.end();
}

void TypeRegistry::loadTypes(const boost::filesystem::path& file) {
  util::XmlSerializer serializer;
  loadCatalogue(serializer.load(file, true));
}

void TypeRegistry::loadTypesFromMem(const char* data, std::size_t size, const boost::filesystem::path& file) {
  // The serializer takes the length as an int. Without this check the cast below could turn a
  // larger size into a negative or much smaller length.
  if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    throw util::ErrorLoadingXmlFileException(file, "The document is too large.");
  }
  util::XmlSerializer serializer;
  loadCatalogue(serializer.loadFromMem(data, static_cast<int>(size), true, file));
}

void TypeRegistry::loadCatalogue(DOMDocument* document) {
  TypeDocumentRelease release(document);
  DOMElement* root = document->getDocumentElement();
  TypeRegistry& catalogue = singleton();

  // Types come before groups, because resolveGroup looks up each name with getType. A missing
  // element is logged only, and the groups are still read against whatever types the catalogue
  // already holds.
  DOMElement* primitive = util::DOMUtil::getUniqueChildElementByName(root, "types:primitive", false, false);
  if (primitive) {
    catalogue.loadPrimitives(primitive);
  } else {
    tessil::Log::singleton() << tessil::Log::Error
                             << TYK_MESSAGE(
                                    "morlin::model::TypeRegistry",
                                    "types.xml lacks a <types:primitive> element! Data types can not be "
                                    "correctly registered!")
                             << '\n';
  }

  DOMElement* groups = util::DOMUtil::getUniqueChildElementByName(root, "types:groups", false, false);
  if (!groups) {
    tessil::Log::singleton() << tessil::Log::Error
                             << TYK_MESSAGE(
                                    "morlin::model::TypeRegistry",
                                    "types.xml lacks a <types:groups> element! Data type groups can not be "
                                    "correctly registered!")
                             << '\n';
    return;
  }
  const util::XmlString groupName("types:group");
  // Resolved in document order: a rule naming another group finds it only if that group stands
  // further up or was stored by an earlier load.
  forEachChildElement(groups, [&](DOMElement* group) {
    if (groupName == group->getTagName()) {
      catalogue.resolveGroup(group);
    }
  });
}

void TypeRegistry::loadPrimitives(DOMElement* primitive) {
  const util::XmlString typeName("types:type");
  const util::XmlString idName("types:id");
  const util::XmlString defaultName("types:defaultval");
  forEachChildElement(primitive, [&](DOMElement* element) {
    if (typeName != element->getTagName()) {
      return;
    }
    const util::XmlString xmlId(element->getAttribute(idName));
    const unsigned int width = util::DOMUtil::getUnsignedIntAttribute(element, "types:width");
    const bool isSigned = util::DOMUtil::getBooleanAttribute(element, "types:signed");
    // Checked before creating, so that a refused declaration draws no TypeId.
    if (getType(xmlId)) {
      tessil::Log::singleton() << tessil::Log::Error << tessil::Log::logFile(element)
                               << TYK_MESSAGE(
                                      "morlin::model::TypeRegistry",
                                      "The primitive data type \"%1\" has already been declared! The first "
                                      "declaration is kept.")
                                      .arg(xmlId.toStdString())
                               << '\n';
      return;
    }
    const TypePtr type = PrimitiveType::create(xmlId, width, isSigned, element->getAttribute(defaultName));
    // The result needs no check: the XML id was found to be free above, and the TypeId was newly
    // drawn by create.
    addType(type->getId(true), xmlId, type);
  });
}

// Applies the rules in document order to a set that starts empty, so a later rule overrides an
// earlier one. For example, includeAll followed by an exclude of "bool" yields every registered
// type but bool, while the exclude placed first removes nothing and bool ends up in the group.
void TypeRegistry::resolveGroup(DOMElement* group) {
  tessil::Log& log = tessil::Log::singleton();
  const util::XmlString name(group->getAttribute(util::XmlString("types:name")));
  const util::XmlString defaultXmlId(group->getAttribute(util::XmlString("types:default")));
  GroupMemberSet members;
  TypeId defaultId = TypeId::null;

  // Looked up before the rules run, but whether it belongs to the group can be judged only after
  // them. An unknown default stays null, and the fallback further down then chooses one.
  const TypePtr defaultType = getType(defaultXmlId);
  if (defaultType) {
    defaultId = defaultType->getId(true);
  } else {
    log << tessil::Log::Error << "The primitive data type " << quoted(defaultXmlId)
        << ", which is to be used as default type for data type group " << quoted(name)
        << ", could not be found!" << '\n';
  }

  const util::XmlString includeName("types:include");
  const util::XmlString excludeName("types:exclude");
  const util::XmlString includeGroupName("types:includeGroup");
  const util::XmlString excludeGroupName("types:excludeGroup");
  const util::XmlString includeAllName("types:includeAll");
  const util::XmlString typeAttribute("types:type");
  const util::XmlString groupAttribute("types:group");
  forEachChildElement(group, [&](DOMElement* rule) {
    const util::XmlString tag(rule->getTagName());
    const bool include = tag == includeName;
    if (include || tag == excludeName) {
      const util::XmlString typeXmlId(rule->getAttribute(typeAttribute));
      const TypePtr type = getType(typeXmlId);
      if (!type) {
        log << tessil::Log::Warning << "The primitive data type " << quoted(typeXmlId) << ", which should be "
            << (include ? "included in" : "excluded from") << " the " << quoted(name)
            << " group, could not be found!" << '\n';
      } else if (include) {
        members.insert(type->getId(true));
      } else {
        members.erase(type->getId(true));
      }
    } else if (tag == includeGroupName || tag == excludeGroupName) {
      const util::XmlString referenced(rule->getAttribute(groupAttribute));
      // The current group is stored only at the end, so a rule naming the group itself finds
      // nothing unless an earlier definition of it exists.
      const auto other = _groups.find(referenced);
      if (other == _groups.end()) {
        log << tessil::Log::Warning << "Data type group " << quoted(referenced)
            << ", which is referenced from group " << quoted(name)
            << ", could not be found! Note that groups must be defined before they can be referenced!"
            << '\n';
      } else if (tag == includeGroupName) {
        // Copies the members as they stand now; redefining the other group later does not change
        // this one.
        members.insert(other->second.first.begin(), other->second.first.end());
      } else {
        for (const TypeId& id : other->second.first) {
          members.erase(id);
        }
      }
    } else if (tag == includeAllName) {
      // Takes the types registered in this registry up to now, which includes all primitives
      // accepted from the current document.
      for (auto it = getByIdBegin(); it != getByIdEnd(); ++it) {
        members.insert(it->first);
      }
    }
  });

  // A default outside the group is reset to null so that the next step replaces it. With members 3
  // and 5 and default 7, the 7 is dropped and 3 becomes the default.
  if (defaultId != TypeId::null && members.find(defaultId) == members.end()) {
    log << tessil::Log::Warning << "Primitive data type " << quoted(defaultId)
        << ", which has been specified as default type for group " << quoted(name)
        << ", is not part of that group!" << '\n';
    defaultId = TypeId::null;
  }
  // The set is ordered, so this picks the smallest TypeId. An empty group keeps the null id as its
  // default, so readers of the default must expect null.
  if (defaultId == TypeId::null && !members.empty()) {
    defaultId = *members.begin();
    log << tessil::Log::Warning << "Using default type " << quoted(defaultId)
        << " as default type for data type group " << quoted(name) << "!" << '\n';
  }
  // Replaces an earlier group of the same name as a whole instead of merging with it. Empty groups
  // are stored too, so later rules can refer to them.
  _groups[name] = std::make_pair(members, defaultId);
}

// Walks both registries in step, like a merge, which relies on both iterating their XML ids in
// ascending order. With equal counts, a registry holding a and c is less than one holding a and b:
// at the second step b sorts before c, so the first registry lacks b. With the sides swapped the
// same step returns false.
bool TypeRegistry::operator<(const TypeRegistry& other) const {
  const std::size_t count = size();
  const std::size_t otherCount = other.size();
  if (count != otherCount) {
    return count < otherCount;
  }
  auto mine = getByXmlIdBegin();
  auto theirs = other.getByXmlIdBegin();
  while (mine != getByXmlIdEnd() || theirs != other.getByXmlIdEnd()) {
    // If this side is at its end, the loop condition guarantees that the other is not, so the
    // other holds an id that is lacking here.
    if (mine == getByXmlIdEnd() || (theirs != other.getByXmlIdEnd() && theirs->first < mine->first)) {
      return true;
    }
    if (theirs == other.getByXmlIdEnd() || mine->first < theirs->first) {
      return false;
    }
    // Compares the choices and not the types' own ids. Separate clones of a template with the same
    // name and the same choice therefore do not affect the order.
    const TypeId mineCurrent = mine->second->getCurrentSpecializationId();
    const TypeId theirCurrent = theirs->second->getCurrentSpecializationId();
    if (mineCurrent < theirCurrent) {
      return true;
    }
    if (theirCurrent < mineCurrent) {
      return false;
    }
    ++mine;
    ++theirs;
  }
  return false;
}

// Matches entries by TypeId, unlike operator<, so two registries of which neither is less may
// still be unequal, for instance when they hold clones under different ids.
bool TypeRegistry::operator==(const TypeRegistry& other) const {
  if (size() != other.size()) {
    return false;
  }
  // One direction is enough: the sizes are equal, so if each id here is found there, none is left
  // over on the other side.
  for (auto it = getByIdBegin(); it != getByIdEnd(); ++it) {
    const TypePtr theirs = other.getType(it->first);
    if (!theirs || theirs->getId(false) != it->second->getId(false)) {
      return false;
    }
  }
  return true;
}

} // namespace model
} // namespace morlin
