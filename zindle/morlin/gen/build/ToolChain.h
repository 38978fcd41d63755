/*
 * Holds the build data of one tool chain: texts fixed at creation, and collections filled
 * afterwards through the set, add and register methods. C names and includes of a type sit in two
 * maps under the same type id, so a type can have headers without a C name, or the reverse.
 * Command and flag texts are returned as stored, whereas defines are read by iterator and resolved
 * through the tool chain itself. Objects come from create and are shared by pointer, not copied.
 */
#ifndef MORLIN_GEN_BUILD_TOOLCHAIN_H
#define MORLIN_GEN_BUILD_TOOLCHAIN_H

#include <cstddef>
#include <map>
#include <string>

#include <boost/shared_ptr.hpp>

#include "morlin/model/TypeId.h"
#include "tessil/Configurable.h"
#include "tessil/KeyValueFilter.h"
#include "tessil/Registrable.h"
#include "tessil/SharedForThisEnabled.h"
#include "tessil/UniqueId.h"
#include "tessil/XmlString.h"
#include "tessil/gen/c/CIncludeContainer.h"
#include "tessil/unordered_set.h"

namespace morlin {
namespace gen {
namespace build {

// Declared ahead so that the pointer type exists before the class, whose create method returns it.
class ToolChain;
typedef boost::shared_ptr<ToolChain> ToolChainPtr;

/// How generated C code is built for one architecture: the CMake generator and tool-chain file,
/// make, compiler, linker and archiver, defines, the C type name and headers of each data type, and
/// the uploaders and debuggers that serve it. Code templates pick their variant by its XML id.
class ToolChain : public util::SharedForThisEnabled<ToolChain>,
                  public util::Configurable,
                  public util::Registrable<util::UniqueId<ToolChain>> {
public:
  // A type of its own, distinct from the debugger set though both hold ids, so that one cannot be
  // passed where the other is expected.
  class UploaderContainer : public util::unordered_set<util::XmlString> {
  public:
    virtual ~UploaderContainer() = default;
  };
  class DebuggerContainer : public util::unordered_set<util::XmlString> {
  public:
    virtual ~DebuggerContainer() = default;
  };
  // Sorted by raw name, so defines are iterated in that order and not in the order they were
  // added.
  typedef std::map<util::XmlString, util::XmlString> DefineContainer;
  typedef std::map<model::TypeId, std::string> TypeMap;
  // An entry with an empty set is valid and means the type is registered but needs no header.
  typedef std::map<model::TypeId, tessil::gen::c::CIncludeContainer> TypeIncludeMap;

  // All twelve parameters have the same type, so the compiler does not notice swapped arguments;
  // keep the order in step with the constructor.
  static ToolChainPtr create(const util::XmlString& id, const util::XmlString& architecture,
                             const util::XmlString& makefileGenerator, const util::XmlString& makeCommand,
                             const util::XmlString& makeFlags, const util::XmlString& cmakeToolChainFile,
                             const util::XmlString& compilerCommand, const util::XmlString& compilerFlags,
                             const util::XmlString& linkerCommand, const util::XmlString& linkerFlags,
                             const util::XmlString& archiverCommand, const util::XmlString& archiverFlags);
  // Copying is ruled out because each object stands for one registered id.
  ToolChain(const ToolChain&) = delete;
  ToolChain& operator=(const ToolChain&) = delete;

  /// Maps a type to its C name. Throws util::Exception when the type is mapped already.
  void setTypeCIdentifier(const model::TypeId& typeId, const std::string& cIdentifier);
  /// Throws morlin::TypeNotMapped, naming `typeName` when it is not empty, for an unmapped type.
  const std::string& getTypeCIdentifier(const model::TypeId& typeId, const util::XmlString& typeName) const;
  // True only after setTypeCIdentifier; registering the type or adding includes does not count.
  // Ask this first where an unmapped type should not raise TypeNotMapped.
  bool isTypeMapped(const model::TypeId& typeId) const { return _ptMap.count(typeId) != 0; }
  /// Gives the type an empty include set when it has none.
  void registerTypeId(const model::TypeId& typeId);
  // Adds to the type's set and creates the set when needed, whether or not the type has a C name.
  void addTypeIncludeReference(const model::TypeId& typeId, const tessil::gen::c::CIncludePtr& include);
  std::size_t getNumTypeIncludeReferences(const model::TypeId& typeId) const;
  // Take both ends without registering the type or adding includes in between: for an unknown type
  // the begin comes from a shared empty container, and the end would then come from the new set.
  tessil::gen::c::CIncludeContainer::order_iterator getTypeIncludesBegin(const model::TypeId& typeId) const;
  tessil::gen::c::CIncludeContainer::order_iterator getTypeIncludesEnd(const model::TypeId& typeId) const;

  // The ids form a set, so adding one twice has no further effect.
  void addUploader(const util::XmlString& id) { _uploaders.insert(id); }
  void addDebugger(const util::XmlString& id) { _debuggers.insert(id); }
  /// Sets the define; a repeated name replaces the value.
  void addDefine(const util::XmlString& name, const util::XmlString& value) { _defines[name] = value; }
  // Replaces the whole filter; nothing is merged with the one set before.
  void setConfigEnvironment(const util::KeyValueFilter& filter) { _configureEnvironment = filter; }
  void setBuildEnvironment(const util::KeyValueFilter& filter) { _buildEnvironment = filter; }

  std::size_t getNumDefines() const { return _defines.size(); }
  // The iterators give the raw pair; pass them to defineNameFromIterator and
  // defineValueFromIterator for resolved text.
  DefineContainer::const_iterator getDefinesBegin() const { return _defines.begin(); }
  DefineContainer::const_iterator getDefinesEnd() const { return _defines.end(); }
  /// The define's name and value with the tool chain's configuration variables resolved.
  util::XmlString defineNameFromIterator(const DefineContainer::const_iterator& it) const;
  // The iterator must point at an entry of this tool chain's defines, not at the end, since it is
  // dereferenced at once.
  util::XmlString defineValueFromIterator(const DefineContainer::const_iterator& it) const;

  // This and the following getters return references to the members, valid while the tool chain
  // lives. The texts are as given to create, so variables in them are not resolved here.
  const util::XmlString& architecture() const { return _architecture; }
  const util::XmlString& makefileGenerator() const { return _makefileGenerator; }
  const util::XmlString& makeCommand() const { return _makeCommand; }
  const util::XmlString& makeFlags() const { return _makeFlags; }
  const util::XmlString& cmakeToolChainFile() const { return _cmakeToolChainFile; }
  const util::XmlString& compilerCommand() const { return _compilerCommand; }
  const util::XmlString& compilerFlags() const { return _compilerFlags; }
  const util::XmlString& linkerCommand() const { return _linkerCommand; }
  const util::XmlString& linkerFlags() const { return _linkerFlags; }
  const util::XmlString& archiverCommand() const { return _archiverCommand; }
  const util::XmlString& archiverFlags() const { return _archiverFlags; }
  const UploaderContainer& uploaders() const { return _uploaders; }
  const DebuggerContainer& debuggers() const { return _debuggers; }
  const util::KeyValueFilter& configureEnvironment() const { return _configureEnvironment; }
  const util::KeyValueFilter& buildEnvironment() const { return _buildEnvironment; }

private:
  // Private, so that every object is born inside a shared pointer made by create.
  ToolChain(const util::XmlString& id, const util::XmlString& architecture,
            const util::XmlString& makefileGenerator, const util::XmlString& makeCommand,
            const util::XmlString& makeFlags, const util::XmlString& cmakeToolChainFile,
            const util::XmlString& compilerCommand, const util::XmlString& compilerFlags,
            const util::XmlString& linkerCommand, const util::XmlString& linkerFlags,
            const util::XmlString& archiverCommand, const util::XmlString& archiverFlags);

  // The eleven texts from here to the archiver flags are set by the constructor and have no
  // setter.
  util::XmlString _architecture;
  util::XmlString _makefileGenerator;
  util::XmlString _makeCommand;
  util::XmlString _makeFlags;
  util::XmlString _cmakeToolChainFile;
  util::XmlString _compilerCommand;
  util::XmlString _compilerFlags;
  util::XmlString _linkerCommand;
  util::XmlString _linkerFlags;
  util::XmlString _archiverCommand;
  util::XmlString _archiverFlags;
  UploaderContainer _uploaders;
  DebuggerContainer _debuggers;
  // Entries are added once and never replaced, which keeps the references from getTypeCIdentifier
  // steady.
  TypeMap _ptMap;
  // Independent of the C names above: filling one map does not touch the other.
  TypeIncludeMap _typeIncludes;
  // Names and values stay unresolved here; a repeated name is recognized by its raw text.
  DefineContainer _defines;
  // Both filters start default-constructed and stay so until their setters are called.
  util::KeyValueFilter _configureEnvironment;
  util::KeyValueFilter _buildEnvironment;
};

} // namespace build
} // namespace gen
} // namespace morlin

#endif
