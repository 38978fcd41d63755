#ifndef TESSIL_PLUGINLOADER_PLUGININFO_H
#define TESSIL_PLUGINLOADER_PLUGININFO_H

#include <map>
#include <set>
#include <string>

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include "tessil/XmlString.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace util {

/// The plug-in libraries that a type description declares, one per kind ("simulation",
/// "dialog", ...), and the folder of that description.
class PluginInfo {
public:
  typedef std::map<XmlString, XmlString> Table;
  typedef Table::const_iterator const_iterator;

  static boost::shared_ptr<PluginInfo> create();
  /// Reads the element's `<prefix>:plugin` children; an empty set of known kinds accepts every kind.
  static boost::shared_ptr<PluginInfo> create(const boost::filesystem::path& folder,
                                              XERCES_CPP_NAMESPACE::DOMElement* element,
                                              const std::string& prefix,
                                              const std::set<XmlString>& knownKinds);

  boost::shared_ptr<PluginInfo> clone() const;

  /// The null string when the kind is not declared.
  const XmlString& getPluginLibraryName(const XmlString& kind) const;
  void setPluginLibraryName(const XmlString& kind, const XmlString& library);

  const_iterator begin() const { return _table.begin(); }
  const_iterator end() const { return _table.end(); }
  static XmlString typeFromIterator(const const_iterator& it) { return it->first; }
  static XmlString libraryNameFromIterator(const const_iterator& it) { return it->second; }

  const boost::filesystem::path& getPath() const { return _path; }

private:
  PluginInfo() = default;

  boost::filesystem::path _path;
  Table _table;
};

} // namespace util

#endif
