#ifndef MORLIN_MODEL_PROJECTFILE_H
#define MORLIN_MODEL_PROJECTFILE_H

#include <cstddef>
#include <string>

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include "tessil/thread/XTime.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMNode;
XERCES_CPP_NAMESPACE_END

namespace util {
class XmlSerializer;
}

namespace morlin {

namespace gen {
namespace session {
class SerializationIdSession;
}
} // namespace gen

namespace model {

class Project;

/// Project files on disk: ".vtp2" holds the document as plain UTF-8 XML, ".vtpx" the same
/// compressed with gzip. Reading accepts either form whatever the name says; writing compresses
/// exactly when the name ends in ".vtpx". Documents are validated against the installed
/// "model.xsd" alone and may carry no document type declaration; they nest elements at most
/// util::XmlSerializer::MaxNestingDepth deep.
///
/// Like the XML serializer it uses, a ProjectFile call runs on the thread that set the XML library
/// up.
class ProjectFile {
public:
  static const char* const PlainExtension;      ///< ".vtp2"
  static const char* const CompressedExtension; ///< ".vtpx"
  static const char* const SchemaFileName;      ///< "model.xsd"
  /// Namespaces of the root element's prefixes.
  static const char* const ModelNamespace;
  static const char* const VariableNamespace;
  static const char* const DeviceNamespace;
  static const char* const KeyValueNamespace;
  /// The gzip level of written ".vtpx" files.
  static const int CompressionLevel = 6;
  /// Largest document a compressed file may expand to: 64 MiB, many times the largest real
  /// project, so that a small file cannot make the parser work for minutes.
  static const std::size_t MaxContentSize = std::size_t(64) << 20;

  /// The time slice of chart steps whose element carries none: 0.01 s.
  static util::XTime defaultTimeSlice();
  /// Whether the name ends in ".vtpx".
  static bool isCompressedName(const boost::filesystem::path& file);

  /// The document's bytes, uncompressed when the file is gzip data. Throws
  /// util::ErrorLoadingXmlFileException when it cannot be read or its gzip data is damaged.
  static std::string readContent(const boost::filesystem::path& file);
  /// Parses and validates the file; the caller owns the document and releases it. Throws
  /// util::ErrorLoadingXmlFileException for any failure, a document type declaration included.
  static XERCES_CPP_NAMESPACE::DOMDocument* loadDocument(util::XmlSerializer& serializer,
                                                         const boost::filesystem::path& file);
  /// The same for bytes in memory (plain or gzip); `file` names the source in messages.
  static XERCES_CPP_NAMESPACE::DOMDocument* loadDocument(util::XmlSerializer& serializer,
                                                         const std::string& content,
                                                         const boost::filesystem::path& file);
  /// Makes the serializer's loads keep the units and edges of diagrams as compact records instead
  /// of DOM nodes (a large project's document then takes a fraction of its room). Project::create
  /// reads such a document as the full one; other readers and writers of documents do not, so
  /// only a loader that hands the document to nothing else asks for it.
  static void setCompactDiagrams(util::XmlSerializer& serializer);
  /// Reads the project of a file (plain or gzip); the session receives the file's ids.
  static boost::shared_ptr<Project>
  read(const boost::filesystem::path& file,
       const boost::shared_ptr<gen::session::SerializationIdSession>& session);
  static boost::shared_ptr<Project>
  read(const boost::filesystem::path& file,
       const boost::shared_ptr<gen::session::SerializationIdSession>& session, util::XTime timeSlice);

  /// A new document whose root `md:model` declares the prefixes of project files; the caller owns
  /// it and releases it.
  static XERCES_CPP_NAMESPACE::DOMDocument* createDocument(util::XmlSerializer& serializer);
  /// Writes the project's model part below the document's root with a fresh session, then empties
  /// the include lists the writing leaves behind.
  static void generate(const boost::shared_ptr<Project>& project,
                       XERCES_CPP_NAMESPACE::DOMDocument* document);
  /// Throws util::ErrorSavingXmlFileException (naming `file`) when a name, text, attribute value
  /// or comment below the node holds what XML 1.0 cannot carry.
  static void checkRepresentable(XERCES_CPP_NAMESPACE::DOMNode* node, const boost::filesystem::path& file);
  /// Checks, serialises and stores the document: gzip for a ".vtpx" name. The previous file stays
  /// as it was when anything fails.
  static void save(util::XmlSerializer& serializer, XERCES_CPP_NAMESPACE::DOMDocument* document,
                   const boost::filesystem::path& file);
  /// The same, compressing with gzip exactly when `compress` is set, whatever the name. Answers the
  /// bytes the file now holds.
  static std::string save(util::XmlSerializer& serializer, XERCES_CPP_NAMESPACE::DOMDocument* document,
                          const boost::filesystem::path& file, bool compress);
  /// Builds the document of the project and saves it.
  static void write(const boost::shared_ptr<Project>& project, const boost::filesystem::path& file);
};

} // namespace model
} // namespace morlin

#endif
