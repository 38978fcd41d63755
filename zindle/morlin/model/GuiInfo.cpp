/*
 * Turns a dev:guiinfo element into the name, icon paths, overlay lists, annotations and visibility
 * that the editor shows. The constructor hands each dev:description child to loadDescription, so
 * with several of them later texts and paths replace earlier ones, while overlays are appended.
 * The library icon is read before the schematic one, because the schematic icon falls back to it,
 * and both then share one overlay list.
 */
#include "morlin/model/GuiInfo.h"

#include <xercesc/dom/DOMElement.hpp>

#include "morlin/model/ChildElements.h"
#include "tessil/PathConversions.h"
#include "tessil/xercesc/DOMUtil.h"

using namespace XERCES_CPP_NAMESPACE;

namespace morlin {
namespace model {

namespace {

// Xerces returns an empty string for an absent attribute, so callers cannot tell a missing value
// from an empty one.
util::XmlString attribute(DOMElement* element, const char* name) {
  return util::XmlString(element->getAttribute(util::XmlString(name)));
}

boost::filesystem::path pathAttribute(DOMElement* element, const char* name) {
  return util::XmlStringToPath(attribute(element, name));
}

/// The part of a qualified name after the colon, or the whole name without one.
util::XmlString localName(DOMElement* element) {
  const XMLCh* name = element->getTagName();
  for (const XMLCh* c = name; *c; ++c) {
    // The first colon ends the prefix, so "desc:iconOverlay" and "iconOverlay" both give
    // "iconOverlay".
    if (*c == u':') {
      return util::XmlString(c + 1);
    }
  }
  return util::XmlString(name);
}

DOMElement* anyPrefixChild(DOMElement* element, const char* name) {
  return util::DOMUtil::getUniqueChildElementByName(element, name, false, true);
}

} // namespace

GuiInfo::IconSpecItem::IconSpecItem(const boost::filesystem::path& filename, const std::string& source,
                                    const std::string& dest)
    : _filename(filename), _source(source), _dest(dest) {}

GuiInfo::GuiInfo() : _isVisible(true) {}

GuiInfo::GuiInfo(DOMElement* element) : _isVisible(true) {
  // A null element leaves the same visible, empty state as the default constructor.
  if (!element) {
    return;
  }
  // Only the exact value "hidden" hides the item; an absent attribute or any other value leaves it
  // visible.
  if (attribute(element, "dev:display") == "hidden") {
    _isVisible = false;
  }
  const util::XmlString descriptionName("dev:description");
  forEachChildElement(element, [&](DOMElement* child) {
    if (descriptionName == child->getTagName()) {
      loadDescription(child);
    }
  });
  DOMElement* annotations =
      util::DOMUtil::getUniqueChildElementByName(element, "dev:annotations", false, false);
  if (annotations) {
    _annotations = util::KeyValue(annotations);
  }
}

GuiInfo::~GuiInfo() = default;

void GuiInfo::loadDescription(DOMElement* description) {
  if (DOMElement* name = anyPrefixChild(description, "name")) {
    const XMLCh* text = name->getTextContent();
    _name = util::XmlString(text ? text : u"");
  }

  // An iconSpec wins over a plain icon. With neither, the path from an earlier description stays.
  if (DOMElement* iconSpec = anyPrefixChild(description, "iconSpec")) {
    loadIconSpec(iconSpec, _iconSpec);
    _icon = pathAttribute(iconSpec, "desc:baseFilename");
  } else if (DOMElement* icon = anyPrefixChild(description, "icon")) {
    _icon = pathAttribute(icon, "dev:filename");
  }

  if (DOMElement* schematicIconSpec = anyPrefixChild(description, "schematicIconSpec")) {
    // A list still shared with the library icon must not receive the schematic overlays.
    if (_schematicIconSpec == _iconSpec) {
      _schematicIconSpec.reset();
    }
    loadIconSpec(schematicIconSpec, _schematicIconSpec);
    _schematicIcon = pathAttribute(schematicIconSpec, "desc:baseFilename");
    // Returning here keeps the fallback below from replacing the schematic icon just read.
    return;
  }
  DOMElement* schematicIcon = anyPrefixChild(description, "schematicIcon");
  const boost::filesystem::path schematicFile =
      schematicIcon ? pathAttribute(schematicIcon, "dev:filename") : boost::filesystem::path();
  // A schematicIcon element without a file name counts as absent and takes the fallback too.
  if (!schematicFile.empty()) {
    _schematicIcon = schematicFile;
  } else {
    _schematicIcon = _icon;
    _schematicIconSpec = _iconSpec;
  }
}

void GuiInfo::loadIconSpec(DOMElement* element, IconSpecPtr& container) {
  // The list is created before any overlay is found, so it is non-null afterwards even when the
  // element has none.
  if (!container) {
    container.reset(new IconSpec);
  }
  forEachChildElement(element, [&](DOMElement* child) {
    if (localName(child) == "iconOverlay") {
      container->push_back(boost::shared_ptr<const IconSpecItem>(new IconSpecItem(
          pathAttribute(child, "desc:filename"), attribute(child, "desc:source").toStdString(),
          attribute(child, "desc:dest").toStdString())));
    }
  });
}

} // namespace model
} // namespace morlin
