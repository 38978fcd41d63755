#ifndef MORLIN_SDF_MODEL_ACTORTYPEINFO_H
#define MORLIN_SDF_MODEL_ACTORTYPEINFO_H

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include "tessil/KeyValue.h"
#include "tessil/XmlString.h"
#include "tessil/pluginloader/PluginInfo.h"

namespace morlin {
namespace sdf {

/// What the editor shows of a unit type and where its plug-in libraries are. Filled once by the
/// unit description reader; plain stores, no notifications.
class ActorTypeInfo {
public:
  static boost::shared_ptr<ActorTypeInfo> create();

  const util::XmlString& name() const { return _name; }
  void setName(const util::XmlString& name) { _name = name; }
  /// As written in the unit description.
  const boost::filesystem::path& icon() const { return _icon; }
  void setIcon(const boost::filesystem::path& icon) { _icon = icon; }
  const boost::filesystem::path& schematicIcon() const { return _schematicIcon; }
  void setSchematicIcon(const boost::filesystem::path& icon) { _schematicIcon = icon; }
  /// Null until the reader sets it.
  const boost::shared_ptr<util::PluginInfo>& getPluginInfo() const { return _pluginInfo; }
  void setPluginInfo(const boost::shared_ptr<util::PluginInfo>& info) { _pluginInfo = info; }
  const util::KeyValue& annotations() const { return _annotations; }
  void setAnnotations(const util::KeyValue& annotations) { _annotations = annotations; }

private:
  ActorTypeInfo() = default;

  util::XmlString _name;
  boost::filesystem::path _icon;
  boost::filesystem::path _schematicIcon;
  boost::shared_ptr<util::PluginInfo> _pluginInfo;
  util::KeyValue _annotations;
};

} // namespace sdf
} // namespace morlin

#endif
