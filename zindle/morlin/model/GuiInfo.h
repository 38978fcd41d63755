#ifndef MORLIN_MODEL_GUIINFO_H
#define MORLIN_MODEL_GUIINFO_H

#include <string>
#include <vector>

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include "tessil/KeyValue.h"
#include "tessil/XmlString.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace morlin {
namespace model {

/// How the editor presents a device type or unit variant: names, icons composed from overlays,
/// free annotations and visibility. File names are kept as written; the editor resolves them.
/// Copies share the overlay lists, which never change after loading.
class GuiInfo {
public:
  /// One overlay picture drawn onto an icon; `source` and `dest` are interpreted by the editor.
  class IconSpecItem {
  public:
    IconSpecItem(const boost::filesystem::path& filename, const std::string& source, const std::string& dest);

    const boost::filesystem::path& filename() const { return _filename; }
    const std::string& source() const { return _source; }
    const std::string& dest() const { return _dest; }

  private:
    boost::filesystem::path _filename;
    std::string _source;
    std::string _dest;
  };

  typedef std::vector<boost::shared_ptr<const IconSpecItem>> IconSpec;
  typedef boost::shared_ptr<IconSpec> IconSpecPtr;

  GuiInfo();
  /// Reads a dev:guiinfo element.
  explicit GuiInfo(XERCES_CPP_NAMESPACE::DOMElement* element);
  virtual ~GuiInfo();

  const util::XmlString& name() const { return _name; }
  const util::XmlString& detailed() const { return _detailed; }
  const boost::filesystem::path& icon() const { return _icon; }
  const IconSpecPtr& iconSpec() const { return _iconSpec; }
  const boost::filesystem::path& schematicIcon() const { return _schematicIcon; }
  const IconSpecPtr& schematicIconSpec() const { return _schematicIconSpec; }
  const util::KeyValue& annotations() const { return _annotations; }
  bool isVisible() const { return _isVisible; }

  void setName(const util::XmlString& name) { _name = name; }
  void setIcon(const boost::filesystem::path& icon) { _icon = icon; }
  void setSchematicIcon(const boost::filesystem::path& icon) { _schematicIcon = icon; }
  void setAnnotations(const util::KeyValue& annotations) { _annotations = annotations; }

  /// Appends the iconOverlay children of an icon specification, creating the list when null.
  static void loadIconSpec(XERCES_CPP_NAMESPACE::DOMElement* element, IconSpecPtr& container);

private:
  void loadDescription(XERCES_CPP_NAMESPACE::DOMElement* description);

  util::XmlString _name;
  util::XmlString _detailed;
  boost::filesystem::path _icon;
  IconSpecPtr _iconSpec;
  boost::filesystem::path _schematicIcon;
  IconSpecPtr _schematicIconSpec;
  util::KeyValue _annotations;
  bool _isVisible;
};

} // namespace model
} // namespace morlin

#endif
