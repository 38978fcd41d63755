/*
 * Shared helpers for tests that work with files and XML. They locate fixtures, provide a scratch
 * folder, read and write whole files, and turn an XML snippet into a DOM document whose owner
 * releases it when it goes out of scope. Snippets that use namespace prefixes need the
 * declarations passed along with them.
 */
#ifndef TESSIL_TEST_TESTSUPPORT_H
#define TESSIL_TEST_TESTSUPPORT_H

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <boost/filesystem.hpp>
#include <xercesc/dom/DOM.hpp>

#include "tessil/xercesc/XmlSerializer.h"

namespace tessiltest {

inline boost::filesystem::path fixture(const std::string& relative) {
  return boost::filesystem::path(TESSIL_TEST_FIXTURES) / relative;
}

/// A fresh folder, removed with everything in it at the end of the test.
class TempDir {
public:
  TempDir()
      : _path(boost::filesystem::temp_directory_path() /
              boost::filesystem::unique_path("tessiltest-%%%%%%%%")) {
    boost::filesystem::create_directories(_path);
  }
  ~TempDir() {
    boost::system::error_code ignored;
    boost::filesystem::remove_all(_path, ignored);
  }
  const boost::filesystem::path& path() const { return _path; }
  boost::filesystem::path operator/(const std::string& leaf) const { return _path / leaf; }

private:
  boost::filesystem::path _path;
};

inline std::string readFile(const boost::filesystem::path& file) {
  std::ifstream in(file.string(), std::ios::binary);
  std::ostringstream text;
  // Inserting an empty buffer sets failbit on text, but str() still works, so an empty file and
  // one that cannot be opened both give an empty string.
  text << in.rdbuf();
  return text.str();
}

inline void writeFile(const boost::filesystem::path& file, const std::string& text) {
  std::ofstream out(file.string(), std::ios::binary);
  out << text;
}

// Xerces documents are given back with release() rather than delete, hence the custom deleter. It
// must run before the XML library is terminated.
struct DocumentRelease {
  void operator()(xercesc::DOMDocument* document) const {
    if (document) {
      document->release();
    }
  }
};
typedef std::unique_ptr<xercesc::DOMDocument, DocumentRelease> Document;

/// Parses a document that uses the permissive test schema, below a root element `root`.
inline Document parseRoot(const std::string& body, const std::string& namespaces = std::string()) {
  // The body is pasted in unescaped, so it must be well-formed, and each prefix it uses must be
  // declared through namespaces, for example with AllPrefixes.
  const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                           "<root xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                           "xsi:noNamespaceSchemaLocation=\"lax.xsd\" " +
                           namespaces + ">" + body + "</root>";
  util::XmlSerializer serializer;
  return Document(serializer.loadFromMem(text.data(), static_cast<int>(text.size()), true, "memory.xml"));
}

const char* const AllPrefixes = "xmlns:kv=\"urn:test:keyvalue\" xmlns:env=\"urn:test:env\" "
                                "xmlns:cfg=\"urn:test:cfg\" xmlns:unit=\"urn:test:unit\" "
                                "xmlns:dev=\"urn:test:dev\" xmlns:plugin=\"urn:test:plugin\" "
                                "xmlns:md=\"urn:test:md\"";

} // namespace tessiltest

#endif
