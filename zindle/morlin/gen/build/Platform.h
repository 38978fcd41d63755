#ifndef MORLIN_GEN_BUILD_PLATFORM_H
#define MORLIN_GEN_BUILD_PLATFORM_H

#include <cstddef>
#include <list>
#include <map>
#include <utility>

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include "tessil/Configurable.h"
#include "tessil/Registrable.h"
#include "tessil/SharedForThisEnabled.h"
#include "tessil/UniqueId.h"
#include "tessil/XmlString.h"
#include "tessil/gen/Generatable.h"

namespace morlin {
namespace gen {
namespace build {

class Platform;
typedef boost::shared_ptr<Platform> PlatformPtr;

/// One target of generated C code: the tool chains that build for it, the code-template files
/// expanded into every generated program, the libraries, sources and headers built with the code,
/// the folders searched for libraries and headers, defines and named clock frequencies.
class Platform : public util::Registrable<util::UniqueId<Platform>>,
                 public util::SharedForThisEnabled<Platform>,
                 public util::Configurable,
                 public tessil::gen::Generatable {
public:
  typedef std::list<util::XmlString> ToolChainContainer;
  /// Template file and the name of the C source made from it (empty when not given).
  typedef std::list<std::pair<boost::filesystem::path, boost::filesystem::path>> TemplateContainer;
  typedef std::list<boost::filesystem::path> PathContainer;
  typedef std::map<util::XmlString, util::XmlString> StringMap;

  static PlatformPtr create(const util::XmlString& id, const util::XmlString& name,
                            const boost::filesystem::path& path);
  ~Platform() override;
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  /// Hands the platform to the generator's visitPlatform; throws gen::NoGenericVisitor for a
  /// generator that is no GenericVisitor.
  void acceptGenerator(tessil::gen::Generator& generator) override;

  void addToolChain(const util::XmlString& id) { _toolChains.push_back(id); }
  void addTemplate(const boost::filesystem::path& source, const boost::filesystem::path& destination) {
    _templates.emplace_back(source, destination);
  }
  void addLibrary(const boost::filesystem::path& path) { _libraries.push_back(path); }
  void addSource(const boost::filesystem::path& path) { _sources.push_back(path); }
  void addHeader(const boost::filesystem::path& path) { _headers.push_back(path); }
  void addLinkLibraryPath(const boost::filesystem::path& path) { _linkLibraryPaths.push_back(path); }
  void addIncludePath(const boost::filesystem::path& path) { _includePaths.push_back(path); }
  /// Sets the entry; a repeated key replaces the text.
  void addClockFrequency(const util::XmlString& value, const util::XmlString& text) {
    _clockFrequencies[value] = text;
  }
  /// Sets the define; a repeated name replaces the value.
  void addDefine(const util::XmlString& name, const util::XmlString& value) { _defines[name] = value; }

  const ToolChainContainer& toolChains() const { return _toolChains; }
  TemplateContainer::const_iterator getTemplatesBegin() const { return _templates.begin(); }
  TemplateContainer::const_iterator getTemplatesEnd() const { return _templates.end(); }
  static const boost::filesystem::path&
  templateSourceFilenameFromIterator(const TemplateContainer::const_iterator& it) {
    return it->first;
  }
  static const boost::filesystem::path&
  templateDestFilenameFromIterator(const TemplateContainer::const_iterator& it) {
    return it->second;
  }
  PathContainer::const_iterator getLibrariesBegin() const { return _libraries.begin(); }
  PathContainer::const_iterator getLibrariesEnd() const { return _libraries.end(); }
  /// The library path with the platform's configuration variables resolved.
  boost::filesystem::path libraryFromIterator(const PathContainer::const_iterator& it) const {
    return resolveVariables(*it);
  }
  PathContainer::const_iterator getSourcesBegin() const { return _sources.begin(); }
  PathContainer::const_iterator getSourcesEnd() const { return _sources.end(); }
  PathContainer::const_iterator getHeadersBegin() const { return _headers.begin(); }
  PathContainer::const_iterator getHeadersEnd() const { return _headers.end(); }
  PathContainer::const_iterator getLinkLibraryPathsBegin() const { return _linkLibraryPaths.begin(); }
  PathContainer::const_iterator getLinkLibraryPathsEnd() const { return _linkLibraryPaths.end(); }
  PathContainer::const_iterator getIncludePathsBegin() const { return _includePaths.begin(); }
  PathContainer::const_iterator getIncludePathsEnd() const { return _includePaths.end(); }
  const StringMap& clockFrequencies() const { return _clockFrequencies; }
  std::size_t getNumDefines() const { return _defines.size(); }
  StringMap::const_iterator getDefinesBegin() const { return _defines.begin(); }
  StringMap::const_iterator getDefinesEnd() const { return _defines.end(); }
  const util::XmlString& getName() const { return _name; }
  /// The folder that holds the platform's description.
  const boost::filesystem::path& getPath() const { return _path; }

private:
  Platform(const util::XmlString& id, const util::XmlString& name, const boost::filesystem::path& path);

  ToolChainContainer _toolChains;
  TemplateContainer _templates;
  PathContainer _libraries;
  PathContainer _sources;
  PathContainer _headers;
  PathContainer _linkLibraryPaths;
  PathContainer _includePaths;
  StringMap _clockFrequencies;
  StringMap _defines;
  util::XmlString _name;
  boost::filesystem::path _path;
};

} // namespace build
} // namespace gen
} // namespace morlin

#endif
