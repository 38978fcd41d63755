/*
 * Fills and answers the per-type and define tables of a tool chain. C names and include sets are
 * kept in separate maps, and lookups treat a gap differently: a type without a C name throws,
 * while a type without includes acts as an empty set. Define texts are stored raw and resolved at
 * each read, so they follow the configuration variables in force at that moment.
 */
#include "morlin/gen/build/ToolChain.h"

#include "morlin/model/TypeNotMapped.h"
#include "tessil/Exception.h"

namespace morlin {
namespace gen {
namespace build {

namespace {

// One shared empty container, so that begin and end for an unknown type come from the same object
// and compare equal.
const tessil::gen::c::CIncludeContainer& noIncludes() {
  static const tessil::gen::c::CIncludeContainer empty;
  return empty;
}

} // namespace

ToolChainPtr ToolChain::create(const util::XmlString& id, const util::XmlString& architecture,
                               const util::XmlString& makefileGenerator, const util::XmlString& makeCommand,
                               const util::XmlString& makeFlags, const util::XmlString& cmakeToolChainFile,
                               const util::XmlString& compilerCommand, const util::XmlString& compilerFlags,
                               const util::XmlString& linkerCommand, const util::XmlString& linkerFlags,
                               const util::XmlString& archiverCommand, const util::XmlString& archiverFlags) {
  // The constructor is private, which rules out boost::make_shared here.
  return ToolChainPtr(new ToolChain(id, architecture, makefileGenerator, makeCommand, makeFlags,
                                    cmakeToolChainFile, compilerCommand, compilerFlags, linkerCommand,
                                    linkerFlags, archiverCommand, archiverFlags));
}

ToolChain::ToolChain(const util::XmlString& id, const util::XmlString& architecture,
                     const util::XmlString& makefileGenerator, const util::XmlString& makeCommand,
                     const util::XmlString& makeFlags, const util::XmlString& cmakeToolChainFile,
                     const util::XmlString& compilerCommand, const util::XmlString& compilerFlags,
                     const util::XmlString& linkerCommand, const util::XmlString& linkerFlags,
                     const util::XmlString& archiverCommand, const util::XmlString& archiverFlags)
    : util::Registrable<util::UniqueId<ToolChain>>(id), _architecture(architecture),
      _makefileGenerator(makefileGenerator), _makeCommand(makeCommand), _makeFlags(makeFlags),
      _cmakeToolChainFile(cmakeToolChainFile), _compilerCommand(compilerCommand),
      _compilerFlags(compilerFlags), _linkerCommand(linkerCommand), _linkerFlags(linkerFlags),
      _archiverCommand(archiverCommand), _archiverFlags(archiverFlags) {}

void ToolChain::setTypeCIdentifier(const model::TypeId& typeId, const std::string& cIdentifier) {
  // emplace leaves an existing entry alone: mapping a type to "int16_t" and then to "int" throws
  // and keeps "int16_t".
  if (!_ptMap.emplace(typeId, cIdentifier).second) {
    throw util::Exception("The type with ID " + typeId.toString() + " is mapped twice in the tool chain \"" +
                          getXmlId().toStdString() + "\".");
  }
}

const std::string& ToolChain::getTypeCIdentifier(const model::TypeId& typeId,
                                                 const util::XmlString& typeName) const {
  const auto it = _ptMap.find(typeId);
  if (it == _ptMap.end()) {
    throw TypeNotMapped(typeId, typeName);
  }
  // The reference points into the map, whose entries are neither changed nor removed by this
  // class, so it holds while the tool chain lives.
  return it->second;
}

// Indexing creates the entry when it is missing and leaves an existing set with its includes
// untouched.
void ToolChain::registerTypeId(const model::TypeId& typeId) { _typeIncludes[typeId]; }

void ToolChain::addTypeIncludeReference(const model::TypeId& typeId,
                                        const tessil::gen::c::CIncludePtr& include) {
  // No earlier registerTypeId is needed, since indexing makes the set on first use.
  _typeIncludes[typeId].insert(include);
}

std::size_t ToolChain::getNumTypeIncludeReferences(const model::TypeId& typeId) const {
  const auto it = _typeIncludes.find(typeId);
  // Zero covers both an unknown type and one registered without includes.
  return it == _typeIncludes.end() ? 0 : it->second.size();
}

tessil::gen::c::CIncludeContainer::order_iterator
ToolChain::getTypeIncludesBegin(const model::TypeId& typeId) const {
  // find instead of indexing keeps the query from adding an entry, which a const method could not
  // do anyway.
  const auto it = _typeIncludes.find(typeId);
  return it == _typeIncludes.end() ? noIncludes().beginInOrder() : it->second.beginInOrder();
}

tessil::gen::c::CIncludeContainer::order_iterator
ToolChain::getTypeIncludesEnd(const model::TypeId& typeId) const {
  const auto it = _typeIncludes.find(typeId);
  return it == _typeIncludes.end() ? noIncludes().endInOrder() : it->second.endInOrder();
}

util::XmlString ToolChain::defineNameFromIterator(const DefineContainer::const_iterator& it) const {
  // The map stays keyed by the raw name, so two different raw names may resolve to the same text.
  return resolveVariables(it->first);
}

util::XmlString ToolChain::defineValueFromIterator(const DefineContainer::const_iterator& it) const {
  return resolveVariables(it->second);
}

} // namespace build
} // namespace gen
} // namespace morlin
