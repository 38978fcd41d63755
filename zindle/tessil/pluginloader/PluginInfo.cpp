/*
 * Builds the table of plug-in libraries from the children of a type description's element. The
 * reading form of create passes over children with other names silently, logs a warning for each
 * declaration it cannot use, and stores the rest through setPluginLibraryName. Lookups go to that
 * table, and a kind without an entry yields the shared null string.
 */
#include "tessil/pluginloader/PluginInfo.h"

#include <xercesc/dom/DOM.hpp>

#include "tessil/Log.h"

using namespace XERCES_CPP_NAMESPACE;

namespace util {

boost::shared_ptr<PluginInfo> PluginInfo::create() { return boost::shared_ptr<PluginInfo>(new PluginInfo); }

boost::shared_ptr<PluginInfo> PluginInfo::create(const boost::filesystem::path& folder, DOMElement* element,
                                                 const std::string& prefix,
                                                 const std::set<XmlString>& knownKinds) {
  boost::shared_ptr<PluginInfo> info = create();
  info->_path = folder;
  // A null element is accepted: the caller gets the folder with an empty table.
  if (!element) {
    return info;
  }
  const XmlString expected(prefix + ":plugin");
  tessil::Log& log = tessil::Log::singleton();
  for (DOMNode* node = element->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != DOMNode::ELEMENT_NODE || expected != node->getNodeName()) {
      continue;
    }
    DOMElement* plugin = static_cast<DOMElement*>(node);
    const XmlString kind(plugin->getAttribute(u"plugin:type"));
    if (!knownKinds.empty() && knownKinds.find(kind) == knownKinds.end()) {
      log << tessil::Log::Warning << "Unknown plugin type \"" << kind.toStdString() << "\". Ignoring."
          << '\n';
      continue;
    }
    const XmlString library(plugin->getAttribute(u"plugin:library"));
    if (library.isEmpty()) {
      log << tessil::Log::Warning << "Empty library name for plugin type \"" << kind.toStdString()
          << "\". Ignoring." << '\n';
      continue;
    }
    const XmlString& present = info->getPluginLibraryName(kind);
    // The first declaration of a kind wins: if one kind names "x" and then "y", "x" stays and "y"
    // is logged and dropped.
    if (!present.isEmpty()) {
      log << tessil::Log::Warning << "Library name for plugin type \"" << kind.toStdString()
          << "\" already set to \"" << present.toStdString() << "\". Ignoring library name \""
          << library.toStdString() << "\"" << '\n';
      continue;
    }
    info->setPluginLibraryName(kind, library);
  }
  return info;
}

// The table is copied by value, so a later setPluginLibraryName on either object leaves the other
// unchanged.
boost::shared_ptr<PluginInfo> PluginInfo::clone() const {
  boost::shared_ptr<PluginInfo> copy = create();
  copy->_path = _path;
  copy->_table = _table;
  return copy;
}

const XmlString& PluginInfo::getPluginLibraryName(const XmlString& kind) const {
  const_iterator found = _table.find(kind);
  return found == _table.end() ? XmlString::null : found->second;
}

void PluginInfo::setPluginLibraryName(const XmlString& kind, const XmlString& library) {
  // Replaces an earlier entry without a warning; keeping the first one is left to create, which
  // looks before it stores.
  _table[kind] = library;
}

} // namespace util
