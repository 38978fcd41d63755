#ifndef MORLIN_GEN_BUILD_TOOLCHAINREGISTRY_H
#define MORLIN_GEN_BUILD_TOOLCHAINREGISTRY_H

#include <string>

#include <boost/filesystem/path.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include "morlin/gen/build/ToolChain.h"
#include "morlin/observer/DataRole.h"
#include "tessil/Registry.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace morlin {
namespace gen {
namespace build {

/// The process's tool chains, read from every ".xml" file below a tool-chain folder (one file may
/// describe several), and the current one. REGISTRY_CHANGED with the XML id follows each one.
class ToolChainRegistry : public observer::Observable,
                          public util::Registry<util::UniqueId<ToolChain>, ToolChainPtr> {
public:
  static ToolChainRegistry& singleton();
  ~ToolChainRegistry() override;
  ToolChainRegistry(const ToolChainRegistry&) = delete;
  ToolChainRegistry& operator=(const ToolChainRegistry&) = delete;

  /// Both remove every tool chain; the current id stays.
  void init();
  void done();

  /// Loads every file whose extension is exactly ".xml" below the folder; a bad file is logged and
  /// passed over. A missing folder gives nothing.
  static void loadToolChains(const boost::filesystem::path& folder);
  /// Loads one description file. Loader errors and missing sections throw; tool chains of the
  /// file registered before the failing one stay.
  void loadToolChain(const boost::filesystem::path& file);
  /// The same for a description held in memory; `file` names it in messages and is the folder
  /// that "toolchain"-based paths start from.
  void loadToolChainFromMem(const std::string& text, const boost::filesystem::path& file);
  /// Reads and registers one "tc:toolchain" element of the file.
  void loadToolChain(XERCES_CPP_NAMESPACE::DOMElement* element, const boost::filesystem::path& file);

  /// Empty when the current id is null or no longer registered.
  ToolChainPtr getCurrent() const;
  /// The id when a tool chain has it, else the null id.
  void setCurrent(const util::UniqueId<ToolChain>& id);
  void setCurrent(const util::XmlString& xmlId);

private:
  ToolChainRegistry();
  void loadDocument(XERCES_CPP_NAMESPACE::DOMDocument* document, const boost::filesystem::path& file);

  util::UniqueId<ToolChain> _current = util::UniqueId<ToolChain>::null;
};

} // namespace build
} // namespace gen
} // namespace morlin

#endif
