#ifndef MORLIN_MODEL_TYPEREGISTRY_H
#define MORLIN_MODEL_TYPEREGISTRY_H

#include <cstddef>
#include <map>
#include <set>
#include <utility>

#include <boost/filesystem/path.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include "morlin/model/TypeChecker.h"
#include "morlin/model/TypeId.h"
#include "morlin/model/TypeLookup.h"
#include "tessil/Registry.h"
#include "tessil/XmlString.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace morlin {
namespace model {

/// A registry of types by TypeId and by XML id, with named groups of types and the checker that
/// decides connections. The process-wide catalogue (singleton) is filled from "types.xml" at
/// start-up and only read afterwards; units keep private registries of their own templates.
/// No lock: it is filled before any program runs.
class TypeRegistry : public TypeLookup, public util::Registry<TypeId, TypePtr> {
public:
  /// Members of a group, in TypeId order (for the catalogue: file order).
  class GroupMemberSet : public std::set<TypeId> {
  public:
    static TypeId typeIdFromIterator(const const_iterator& it) { return *it; }
  };
  /// Group name to its members and its default type.
  typedef std::map<util::XmlString, std::pair<GroupMemberSet, TypeId>> GroupContainer;

  TypeRegistry();
  TypeRegistry(const TypeRegistry&) = delete;
  TypeRegistry& operator=(const TypeRegistry&) = delete;
  ~TypeRegistry();

  static TypeRegistry& singleton();

  /// Empties the catalogue's types; groups stay.
  void init();
  /// Empties types and groups.
  void done();

  /// Reads a catalogue file into the process-wide catalogue. Errors of the XML loader and of
  /// required attributes reach the caller; types registered before them stay. Unknown names in
  /// group rules and types declared twice are logged and skipped.
  static void loadTypes(const boost::filesystem::path& file);
  /// The same for a catalogue held in memory; `file` only names it in messages and is where schemas
  /// beside the document are looked for.
  static void loadTypesFromMem(const char* data, std::size_t size, const boost::filesystem::path& file);

  bool addType(const TypeId& id, const util::XmlString& xmlId, const TypePtr& type) override;
  TypePtr getType(const TypeId& id) const override;
  TypePtr getType(const util::XmlString& xmlId) const override;

  GroupContainer::const_iterator findGroup(const util::XmlString& name) const;
  GroupContainer::const_iterator getGroupsBegin() const { return _groups.begin(); }
  GroupContainer::const_iterator getGroupsEnd() const { return _groups.end(); }
  static GroupMemberSet::const_iterator getGroupTypesBegin(const GroupContainer::const_iterator& group);
  static GroupMemberSet::const_iterator getGroupTypesEnd(const GroupContainer::const_iterator& group);

  TypeChecker& typeChecker() { return _checker; }
  const TypeChecker& typeChecker() const { return _checker; }

  /// The order of unit-type specialisations: by type count, then by the first XML id that one
  /// registry lacks or whose current specialisations differ.
  bool operator<(const TypeRegistry& other) const;
  bool operator==(const TypeRegistry& other) const;

private:
  /// Fills the catalogue from a loaded catalogue document, which it releases.
  static void loadCatalogue(XERCES_CPP_NAMESPACE::DOMDocument* document);
  void loadPrimitives(XERCES_CPP_NAMESPACE::DOMElement* primitive);
  void resolveGroup(XERCES_CPP_NAMESPACE::DOMElement* group);
  void clearTypes();

  GroupContainer _groups;
  TypeChecker _checker;
};

} // namespace model
} // namespace morlin

#endif
