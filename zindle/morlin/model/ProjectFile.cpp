/*
 * Turns project files into validated DOM documents and projects, and projects back into files.
 * Loading takes the file's bytes, unpacks gzip data, parses with document type declarations
 * refused, checks the root element and hands the document to `Project::create`. Writing goes the
 * other way: a new document is filled by generators, checked for characters XML cannot carry,
 * serialised, compressed if asked and only then put in place of the file. Nothing is kept here
 * between calls; state such as the grammar and the refusal setting lives in the serializer that is
 * passed along.
 */
#include "morlin/model/ProjectFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <vector>

#include <boost/filesystem/operations.hpp>
#include <xercesc/dom/DOM.hpp>

#include "morlin/gen/CleanupGenerator.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/GzipCodec.h"
#include "morlin/model/Project.h"
#include "morlin/model/ProjectReader.h"
#include "morlin/model/XMLGenerator.h"
#include "tessil/AtomicFileWriter.h"
#include "tessil/ErrorLoadingXmlFileException.h"
#include "tessil/ErrorSavingXmlFileException.h"
#include "tessil/Exception.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/XmlSerializer.h"
#include "tessil/xercesc/XmlText.h"

using namespace XERCES_CPP_NAMESPACE;

namespace morlin {
namespace model {

const char* const ProjectFile::PlainExtension = ".vtp2";
const char* const ProjectFile::CompressedExtension = ".vtpx";
const char* const ProjectFile::SchemaFileName = "model.xsd";
// Written into new documents and compared with the root's namespace on loading, so changing it
// makes files written before unreadable.
const char* const ProjectFile::ModelNamespace = "http://vantel.invalid/schema/model";
const char* const ProjectFile::VariableNamespace = "http://vantel.invalid/schema/variable";
const char* const ProjectFile::DeviceNamespace = "http://vantel.invalid/schema/device";
const char* const ProjectFile::KeyValueNamespace = "http://vantel.invalid/schema/keyvalue";

namespace {

// This name and the next are fixed by the XML standards and must match them exactly.
const char* const XmlnsNamespace = "http://www.w3.org/2000/xmlns/";
const char* const XsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";
const char* const PluginNamespace = "http://vantel.invalid/schema/plugin";
const char* const DescriptionNamespace = "http://vantel.invalid/schema/description";

// Xerces documents are given back with their own `release()`, not with `delete`, hence the custom
// deleter.
struct DocumentRelease {
  void operator()(DOMDocument* document) const {
    if (document) {
      document->release();
    }
  }
};
typedef std::unique_ptr<DOMDocument, DocumentRelease> DocumentGuard;

// XML 1.0 characters, one UTF-16 unit at a time; `next` is the unit after `unit` (0 at the end).
// Answers the code point found, or -1 when it is not a character XML 1.0 can carry, and sets `units`
// to the number of units it takes.
long xmlCharacter(char16_t unit, char16_t next, int& units) {
  units = 1;
  if (unit >= 0xD800 && unit <= 0xDBFF) {
    if (next >= 0xDC00 && next <= 0xDFFF) {
      units = 2;
      // Each half of a surrogate pair carries ten bits. For 0xD83D, 0xDE00: 0x3D shifted left by
      // ten is 0xF400, plus 0x200 and 0x10000 gives 0x1F600.
      return 0x10000 + ((static_cast<long>(unit) - 0xD800) << 10) + (next - 0xDC00);
    }
    // A high surrogate without its low half, which includes one at the very end of the text, where
    // `next` is 0.
    return -1;
  }
  if (unit >= 0xDC00 && unit <= 0xDFFF) {
    return -1;
  }
  // Surrogates have been dealt with above, so the wide range cannot let one through; it leaves out
  // 0xFFFE and 0xFFFF.
  if (unit == 0x9 || unit == 0xA || unit == 0xD || (unit >= 0x20 && unit <= 0xFFFD)) {
    return unit;
  }
  return -1;
}

// The first unit of the text that XML 1.0 cannot carry, as "U+XXXX"; empty when there is none.
std::string firstUnrepresentable(const XMLCh* text) {
  if (!text) {
    return std::string();
  }
  for (const XMLCh* at = text; *at; ++at) {
    int units = 1;
    // Reading `at[1]` stays within the text: `*at` is not the terminator, so the next unit is at
    // worst the terminator itself.
    if (xmlCharacter(*at, at[1], units) < 0) {
      char code[16];
      // Prints the single unit, so an unpaired surrogate shows up as, say, "U+D83D".
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*at));
      return code;
    }
    // Steps over the low half of a valid pair, which would be refused if it were looked at alone.
    at += units - 1;
  }
  return std::string();
}

// "md:model -> md:device -> md:instance" for messages.
std::string elementPath(DOMNode* node) {
  std::string path;
  // Climbs to the root, putting each name in front of those found so far. The document node is not
  // an element and ends the climb; a null node gives an empty path.
  for (DOMNode* at = node; at && at->getNodeType() == DOMNode::ELEMENT_NODE; at = at->getParentNode()) {
    const std::string name = util::xmlText(at->getNodeName());
    path = path.empty() ? name : name + " -> " + path;
  }
  return path;
}

// Always throws, so callers need no return after it. The message's claim that nothing was written
// holds because `save` runs the checks before it touches the file.
void refuse(const boost::filesystem::path& file, DOMNode* element, const std::string& what,
            const std::string& problem) {
  throw util::ErrorSavingXmlFileException(file, "The " + what + " in element \"" + elementPath(element) +
                                                    "\" " + problem + "; nothing was written.");
}

// A null text passes, as it holds no character to refuse.
void checkText(const boost::filesystem::path& file, DOMNode* element, const std::string& what,
               const XMLCh* text) {
  const std::string bad = firstUnrepresentable(text);
  if (!bad.empty()) {
    refuse(file, element, what, "holds the character " + bad + ", which XML 1.0 cannot carry");
  }
}

// Looks at one node only; `checkRepresentable` does the walking. Texts, comments and processing
// instructions are reported under their parent, since `elementPath` can name elements only.
void checkNode(DOMNode* node, const boost::filesystem::path& file) {
  DOMNode* const parent = node->getParentNode();
  switch (node->getNodeType()) {
  case DOMNode::ELEMENT_NODE: {
    checkText(file, node, "name", node->getNodeName());
    DOMNamedNodeMap* const attributes = node->getAttributes();
    // Attributes are not children in the DOM, so the walk would never reach them and they are
    // checked with their element.
    for (XMLSize_t i = 0; attributes && i < attributes->getLength(); ++i) {
      DOMNode* const attribute = attributes->item(i);
      const std::string name = util::xmlText(attribute->getNodeName());
      checkText(file, node, "attribute name \"" + name + "\"", attribute->getNodeName());
      checkText(file, node, "value of attribute \"" + name + "\"", attribute->getNodeValue());
    }
    break;
  }
  case DOMNode::TEXT_NODE:
  case DOMNode::CDATA_SECTION_NODE:
    checkText(file, parent, "text", node->getNodeValue());
    break;
  case DOMNode::COMMENT_NODE: {
    checkText(file, parent, "comment", node->getNodeValue());
    const std::string comment = util::xmlText(node->getNodeValue());
    // Both "a--b" and "a-" are refused: the second would run into the closing mark and be written
    // as "a--->".
    if (comment.find("--") != std::string::npos || (!comment.empty() && comment.back() == '-')) {
      refuse(file, parent, "comment", "holds \"--\" or ends in \"-\", which an XML comment cannot carry");
    }
    break;
  }
  case DOMNode::PROCESSING_INSTRUCTION_NODE:
    checkText(file, parent, "processing instruction", node->getNodeValue());
    // The text would end the instruction early, and what follows it would be read as content.
    if (util::xmlText(node->getNodeValue()).find("?>") != std::string::npos) {
      refuse(file, parent, "processing instruction", "holds \"?>\"");
    }
    break;
  default:
    break;
  }
}

} // namespace

// Gives the constant storage, needed as soon as something binds a reference to it or takes its
// address.
const std::size_t ProjectFile::MaxContentSize;

util::XTime ProjectFile::defaultTimeSlice() { return util::XTime(0.01); }

bool ProjectFile::isCompressedName(const boost::filesystem::path& file) {
  // Only the last extension counts and case matters: "a.vtpx.bak" and "a.VTPX" are not compressed
  // names.
  return file.extension() == CompressedExtension;
}

std::string ProjectFile::readContent(const boost::filesystem::path& file) {
  // Binary mode keeps gzip data free of line end translation.
  std::ifstream in(file.string(), std::ios::binary);
  if (!in) {
    throw util::ErrorLoadingXmlFileException(file,
                                             std::string("Cannot open the file: ") + std::strerror(errno));
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    throw util::ErrorLoadingXmlFileException(file, "Cannot read the file.");
  }
  // The content decides, not the name, so a renamed file still loads.
  if (!GzipCodec::isGzip(bytes)) {
    return bytes;
  }
  try {
    return GzipCodec::decompress(bytes, MaxContentSize);
  } catch (const util::Exception& e) {
    // Rethrown as a loading error so that callers handle one exception type that names the file.
    throw util::ErrorLoadingXmlFileException(file, e.what());
  }
}

DOMDocument* ProjectFile::loadDocument(util::XmlSerializer& serializer, const boost::filesystem::path& file) {
  return loadDocument(serializer, readContent(file), file);
}

DOMDocument* ProjectFile::loadDocument(util::XmlSerializer& serializer, const std::string& content,
                                       const boost::filesystem::path& file) {
  std::string text;
  if (GzipCodec::isGzip(content)) {
    try {
      text = GzipCodec::decompress(content, MaxContentSize);
    } catch (const util::Exception& e) {
      throw util::ErrorLoadingXmlFileException(file, e.what());
    }
  }
  // Binds to whichever string applies, without copying a plain document; both outlive the parsing.
  const std::string& document = GzipCodec::isGzip(content) ? text : content;
  serializer.cacheGrammar(SchemaFileName);
  // The parser refuses a document type declaration as soon as it reads it, in any encoding,
  // before an entity it declares can be expanded.
  const bool refused = serializer.refusesDocumentType();
  serializer.setRefuseDocumentType(true);
  DocumentGuard guard;
  try {
    guard.reset(serializer.loadFromMem(document, true, file));
  } catch (...) {
    // The serializer belongs to the caller, so its setting is put back on failure as well as on
    // success.
    serializer.setRefuseDocumentType(refused);
    throw;
  }
  serializer.setRefuseDocumentType(refused);
  DOMElement* const root = guard->getDocumentElement();
  // The tag name includes the prefix, so a root in the right namespace under another prefix is
  // refused too. The guard frees the document when this throws.
  if (!root || util::XmlString(root->getTagName()) != "md:model" ||
      util::XmlString(root->getNamespaceURI()) != ModelNamespace) {
    throw util::ErrorLoadingXmlFileException(file,
                                             "The document element is not md:model of the model namespace.");
  }
  // This is the smart pointer's `release()`, which passes ownership to the caller; it does not
  // free the document.
  return guard.release();
}

void ProjectFile::setCompactDiagrams(util::XmlSerializer& serializer) {
  serializer.setCompactChildrenOf({"md:units", "md:edges"});
}

boost::shared_ptr<Project>
ProjectFile::read(const boost::filesystem::path& file,
                  const boost::shared_ptr<gen::session::SerializationIdSession>& session) {
  return read(file, session, defaultTimeSlice());
}

boost::shared_ptr<Project>
ProjectFile::read(const boost::filesystem::path& file,
                  const boost::shared_ptr<gen::session::SerializationIdSession>& session,
                  util::XTime timeSlice) {
  util::XmlSerializer serializer;
  // The document is needed only while the project is built. It is freed on return or on an
  // exception, before the serializer declared ahead of it.
  DocumentGuard document(loadDocument(serializer, file));
  return Project::create(document->getDocumentElement(), session, timeSlice);
}

DOMDocument* ProjectFile::createDocument(util::XmlSerializer& serializer) {
  DocumentGuard document(serializer.getDOMImplementation()->createDocument(
      util::XmlString(ModelNamespace), util::XmlString("md:model"), nullptr));
  DOMElement* const root = document->getDocumentElement();
  const util::XmlString xmlns(XmlnsNamespace);
  // DOM accepts `xmlns:` attributes only in this reserved namespace.
  root->setAttributeNS(xmlns, util::XmlString("xmlns:var"), util::XmlString(VariableNamespace));
  root->setAttributeNS(xmlns, util::XmlString("xmlns:dev"), util::XmlString(DeviceNamespace));
  root->setAttributeNS(xmlns, util::XmlString("xmlns:kv"), util::XmlString(KeyValueNamespace));
  // Embedded device types use these as well.
  root->setAttributeNS(xmlns, util::XmlString("xmlns:plugin"), util::XmlString(PluginNamespace));
  root->setAttributeNS(xmlns, util::XmlString("xmlns:desc"), util::XmlString(DescriptionNamespace));
  root->setAttributeNS(xmlns, util::XmlString("xmlns:xsi"), util::XmlString(XsiNamespace));
  // The value is a pair: the namespace, a space, then the schema's file name.
  root->setAttributeNS(util::XmlString(XsiNamespace), util::XmlString("xsi:schemaLocation"),
                       util::XmlString(std::string(ModelNamespace) + " " + SchemaFileName));
  return document.release();
}

void ProjectFile::generate(const boost::shared_ptr<Project>& project, DOMDocument* document) {
  XMLGenerator writer(document->getDocumentElement(), gen::session::SerializationIdSession::create());
  project->acceptGenerator(writer);
  // Must come after the writer, whose leftovers it clears.
  CleanupGenerator cleanup;
  project->acceptGenerator(cleanup);
}

void ProjectFile::checkRepresentable(DOMNode* node, const boost::filesystem::path& file) {
  // Iterative, so that deep documents do not exhaust the stack.
  for (DOMNode* at = node; at;) {
    checkNode(at, file);
    if (at->getFirstChild()) {
      at = at->getFirstChild();
      continue;
    }
    // With no child to enter, climbs until a node has a next sibling, but never past `node`, whose
    // own siblings stay unchecked. For a(b(c), d) the order is a, b, c; from c it climbs to b and
    // moves on to d; from d it reaches a and ends.
    while (at && at != node && !at->getNextSibling()) {
      at = at->getParentNode();
    }
    at = (at && at != node) ? at->getNextSibling() : nullptr;
  }
}

void ProjectFile::save(util::XmlSerializer& serializer, DOMDocument* document,
                       const boost::filesystem::path& file) {
  save(serializer, document, file, isCompressedName(file));
}

std::string ProjectFile::save(util::XmlSerializer& serializer, DOMDocument* document,
                              const boost::filesystem::path& file, bool compress) {
  // Checking, serialising and compressing all happen in memory, so a failure in them leaves the
  // existing file untouched.
  checkRepresentable(document, file);
  std::string content = serializer.saveToString(document);
  if (compress) {
    content = GzipCodec::compress(content, CompressionLevel);
  }
  util::AtomicFileWriter::replace(file, content);
  // After compression this is the gzip data, not the XML text.
  return content;
}

void ProjectFile::write(const boost::shared_ptr<Project>& project, const boost::filesystem::path& file) {
  util::XmlSerializer serializer;
  // The guard frees the document even when generating or saving throws.
  DocumentGuard document(createDocument(serializer));
  generate(project, document.get());
  save(serializer, document.get(), file);
}

} // namespace model
} // namespace morlin
