#ifndef MORLIN_SDF_MODEL_ACTORTYPEREGISTRY_H
#define MORLIN_SDF_MODEL_ACTORTYPEREGISTRY_H

#include <set>
#include <string>
#include <vector>

#include <boost/filesystem/path.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include "morlin/model/Registry.h"
#include "morlin/observer/DataRole.h"
#include "morlin/sdf/model/ActorType.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/XmlSerializer.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace morlin {
namespace sdf {

/// The process-wide unit library: every unit type read from the "unit.xml" of the ".unit" folders
/// below the unit folders, by unique id and by XML id. Filled on the start-up thread before any
/// program runs and only read afterwards, so it takes no lock. Each new type is announced with
/// REGISTRY_CHANGED and its XML id.
class ActorTypeRegistry : public model::Registry<ActorTypeId, ActorTypePtr>, public observer::Observable {
public:
  /// The namespace of unit descriptions and the schema file that describes it.
  static const char* const unitNamespace;
  static const char* const schemaFileName;

  /// Made on the first call; the construction fills the plug-in kinds.
  static ActorTypeRegistry* singleton();
  ~ActorTypeRegistry() override;

  void init() {}
  /// Drops every unit type and the plug-in kinds.
  void done();

  /// The unique id registered under the XML id, or the null id.
  ActorTypeId getId(const util::XmlString& xmlId) const;

  /// Loads the unit library below a folder (addDirectory).
  void loadActorTypes(const boost::filesystem::path& folder);
  /// Nothing when the path is no folder; a ".unit" folder is loaded as one unit; otherwise every
  /// entry in name order: ".unit" folders are loaded, other folders not starting with "." are
  /// scanned. A folder named just ".unit" is no unit folder. Each folder is visited once, however
  /// many symbolic links lead to it. An error in one entry is logged and the scan goes on.
  void addDirectory(const boost::filesystem::path& folder);
  /// Loads the folder's "unit.xml" when there is one; errors are logged with the file name.
  void addUnit(const boost::filesystem::path& folder);
  /// Reads one unit description and registers its unit types. A file that does not load is logged
  /// and skipped; a missing required element or a repeated variable name throws, leaving the unit
  /// types read before it registered.
  void loadTypes(const boost::filesystem::path& file, std::vector<ActorTypePtr>* added) override;
  /// Builds one unit type; null, after logging why, when the description is rejected.
  ActorTypePtr loadType(XERCES_CPP_NAMESPACE::DOMElement* element, const boost::filesystem::path& file);

  static const std::set<util::XmlString>& pluginTypes() { return _pluginTypes; }

private:
  ActorTypeRegistry();

  /// Validates later descriptions against the installed schema only; tried again until it works.
  void cacheSchema();
  /// addDirectory, skipping folders whose canonical path is in `visited`.
  void addDirectory(const boost::filesystem::path& folder, std::set<boost::filesystem::path>& visited);

  util::XmlSerializer _serializer;
  bool _schemaCached = false;
  static std::set<util::XmlString> _pluginTypes;
};

} // namespace sdf
} // namespace morlin

#endif
