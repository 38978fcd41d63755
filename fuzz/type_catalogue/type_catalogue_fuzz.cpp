// The type catalogue reader: any bytes as a catalogue document, then every type's default and
// every group read back.
#include <cstddef>
#include <cstdint>

#include "FuzzSetup.h"
#include "morlin/model/Type.h"
#include "morlin/model/TypeRegistry.h"
#include "tessil/Exception.h"
#include "tyk/core/Exception.h"

using morlin::model::TypeRegistry;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzSetup::instance();
  TypeRegistry& catalogue = TypeRegistry::singleton();
  // The registry is a singleton that outlives this call, so done() runs both before the load and
  // at the end, keeping the types of one input apart from those of the next.
  catalogue.done();
  try {
    // A document may be refused with either exception; the checks below then still run on whatever
    // the registry holds at that point.
    TypeRegistry::loadTypesFromMem(reinterpret_cast<const char*>(data), size, "fuzz/types.xml");
  } catch (const util::Exception&) {
  } catch (const tyk::core::Exception&) {
  }
  for (auto it = catalogue.getByIdBegin(); it != catalogue.getByIdEnd(); ++it) {
    if (!it->second) {
      fuzz::fail("a null type is registered");
    }
    // The lookup must give back the very entry being visited, so a second type under the same XML
    // id would show up here.
    if (catalogue.getType(it->second->getXmlId(true)) != it->second) {
      fuzz::fail("a type is not found by its XML id");
    }
    try {
      // A default that cannot be built may throw; the instance is discarded and the loop goes on
      // to the next type.
      it->second->createInstance();
    } catch (const util::Exception&) {
    } catch (const tyk::core::Exception&) {
    }
  }
  for (auto group = catalogue.getGroupsBegin(); group != catalogue.getGroupsEnd(); ++group) {
    const morlin::model::TypeId defaultId = group->second.second;
    // A null default id is allowed and means no membership check; a set one must be in the group's
    // member set.
    if (defaultId != morlin::model::TypeId::null && !group->second.first.count(defaultId)) {
      fuzz::fail("a group's default type is not one of its members");
    }
    for (auto member = TypeRegistry::getGroupTypesBegin(group);
         member != TypeRegistry::getGroupTypesEnd(group); ++member) {
      if (!catalogue.getType(TypeRegistry::GroupMemberSet::typeIdFromIterator(member))) {
        fuzz::fail("a group holds a type the catalogue does not know");
      }
    }
  }
  catalogue.done();
  return 0;
}
