#ifndef MORLIN_GEN_BUILD_PLATFORMREGISTRY_H
#define MORLIN_GEN_BUILD_PLATFORMREGISTRY_H

#include <string>

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include "morlin/gen/build/Platform.h"
#include "morlin/observer/DataRole.h"
#include "tessil/Registry.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace morlin {
namespace gen {
namespace build {

/// The process's build platforms, read from every "platform.xml" below a platform folder. Each is
/// kept under its unique id and its XML id; REGISTRY_CHANGED with the XML id follows each one.
class PlatformRegistry : public observer::Observable,
                         private util::Registry<util::UniqueId<Platform>, PlatformPtr> {
public:
  static PlatformRegistry& singleton();
  ~PlatformRegistry() override;
  PlatformRegistry(const PlatformRegistry&) = delete;
  PlatformRegistry& operator=(const PlatformRegistry&) = delete;

  /// Both remove every platform.
  void init();
  void done();

  /// Loads every file named exactly "platform.xml" below the folder; a bad file is logged and
  /// passed over. A missing folder gives nothing.
  static void loadPlatforms(const boost::filesystem::path& folder);
  /// Loads one description and registers its platform. A file that does not load or validate is
  /// logged at Error; a missing section throws util::ErrorFetchingChildElementException.
  void loadPlatform(const boost::filesystem::path& file);
  /// The same for a description held in memory; `file` names it in messages and gives the
  /// platform's folder.
  void loadPlatformFromMem(const std::string& text, const boost::filesystem::path& file);

  /// False, and nothing changes, when the id or the XML id is taken.
  bool addPlatform(const util::UniqueId<Platform>& id, const util::XmlString& xmlId,
                   const PlatformPtr& platform);
  /// The platform registered under the XML id (a run's settings name it), empty when none.
  PlatformPtr findPlatform(const util::XmlString& xmlId) const;
  std::size_t size() const { return Registry::size(); }

  /// The path as written, or joined to the platform's folder when the base is "platform".
  static boost::filesystem::path getPath(const util::XmlString& path, const util::XmlString& base,
                                         const Platform& platform);

  static void loadToolchains(XERCES_CPP_NAMESPACE::DOMElement* section, Platform& platform);
  static void loadTemplates(XERCES_CPP_NAMESPACE::DOMElement* section, Platform& platform);
  static void loadLibraries(XERCES_CPP_NAMESPACE::DOMElement* section, Platform& platform);
  static void loadSources(XERCES_CPP_NAMESPACE::DOMElement* section, Platform& platform);
  static void loadHeaders(XERCES_CPP_NAMESPACE::DOMElement* section, Platform& platform);
  static void loadLdPaths(XERCES_CPP_NAMESPACE::DOMElement* section, Platform& platform);
  static void loadInclPaths(XERCES_CPP_NAMESPACE::DOMElement* section, Platform& platform);
  static void loadClockFrequencies(XERCES_CPP_NAMESPACE::DOMElement* section, Platform& platform);
  static void loadDefines(XERCES_CPP_NAMESPACE::DOMElement* section, Platform& platform);

private:
  PlatformRegistry();
  void registerDocument(XERCES_CPP_NAMESPACE::DOMDocument* document, const boost::filesystem::path& file);
};

} // namespace build
} // namespace gen
} // namespace morlin

#endif
