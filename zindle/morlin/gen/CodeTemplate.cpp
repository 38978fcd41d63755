/*
 * Holds one code template as an XML element and expands it into a C file. expand() picks the
 * variant for the tool chain and the specialisation's bound types, publishes the unit's C names in
 * the session and then walks the variant's content in document order. Literal code and code read
 * from referenced files both go through replaceCodeTokens(), which works with the names published
 * in the session. The template owns its document, whose URI also fixes the folder against which
 * referenced files are resolved, so the URI has to stay with the element.
 */
#include "morlin/gen/CodeTemplate.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <sstream>

#include <boost/filesystem/operations.hpp>
#include <xercesc/dom/DOM.hpp>

#include "morlin/gen/VisitorCast.h"
#include "morlin/gen/build/Platform.h"
#include "morlin/gen/build/ToolChain.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/CodeTemplateSpecializationNotFound.h"
#include "morlin/model/GenericVisitor.h"
#include "morlin/model/NoGenericVisitor.h"
#include "morlin/model/Project.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/model/UndefinedCodeTemplateToken.h"
#include "morlin/sdf/gen/UnitCodeNames.h"
#include "morlin/sdf/model/ActorTypeSpecialization.h"
#include "tessil/Exception.h"
#include "tessil/Log.h"
#include "tessil/XmlString.h"
#include "tessil/gen/c/CFile.h"
#include "tessil/gen/c/CInclude.h"
#include "tessil/xercesc/XmlSerializer.h"

using namespace XERCES_CPP_NAMESPACE;

namespace morlin {

namespace {

const char* const Blanks = " \t\f\v\n\r";

// The node type is tested first, and this is what allows callers to cast a matching node to
// DOMElement.
bool hasName(const DOMNode* node, const char16_t* name) {
  return node->getNodeType() == DOMNode::ELEMENT_NODE && util::XmlString(node->getNodeName()) == name;
}

std::string attribute(const DOMElement* element, const char16_t* name) {
  return util::XmlString(element->getAttribute(name)).toStdString();
}

DOMElement* firstChild(const DOMElement* parent, const char16_t* name) {
  for (DOMNode* node = parent->getFirstChild(); node; node = node->getNextSibling()) {
    if (hasName(node, name)) {
      return static_cast<DOMElement*>(node);
    }
  }
  return nullptr;
}

// Whether one type-template child accepts the type bound to its name.
bool accepts(DOMElement* typeTemplate, const model::TypePtr& bound) {
  if (!bound) {
    return false;
  }
  // One accepting child is enough. A specialization child must name the bound type's id exactly,
  // while a specializationGroup child accepts each type that the catalogue lists in the group.
  const model::TypeRegistry& catalogue = model::TypeRegistry::singleton();
  for (DOMNode* node = typeTemplate->getFirstChild(); node; node = node->getNextSibling()) {
    if (hasName(node, u"tmpl:specialization")) {
      if (util::XmlString(static_cast<DOMElement*>(node)->getAttribute(u"tmpl:type")) ==
          bound->getXmlId(false)) {
        return true;
      }
    } else if (hasName(node, u"tmpl:specializationGroup")) {
      const util::XmlString group(static_cast<DOMElement*>(node)->getAttribute(u"tmpl:group"));
      const auto found = catalogue.findGroup(group);
      if (found == catalogue.getGroupsEnd()) {
        // An undefined group is reported and skipped rather than ending the search, so a later
        // sibling can still accept the type.
        tessil::Log::singleton() << tessil::Log::Error << tessil::Log::logFile(node) << "Data type group \""
                                 << group.toStdString() << "\" has not been defined in types.xml!" << '\n';
        continue;
      }
      const model::TypeId boundId = bound->getCurrentSpecializationId();
      for (auto it = model::TypeRegistry::getGroupTypesBegin(found);
           it != model::TypeRegistry::getGroupTypesEnd(found); ++it) {
        const model::TypePtr member = catalogue.getType(*it);
        if (member && member->getId(false) == boundId) {
          return true;
        }
      }
    }
  }
  return false;
}

// Starts with the names of all types the specialisation binds and strikes out each one the
// candidate lists. A candidate that lists type templates must cover every bound name: with T and U
// bound, one listing just T leaves U open and does not match. A candidate that lists none fits
// each specialisation.
bool isMatchingSpecialization(DOMElement* candidate, const sdf::ActorTypeSpecialization& specialization) {
  std::set<util::XmlString> open;
  const model::TypeRegistry& binding = specialization.getTypeRegistry();
  for (auto it = binding.getByXmlIdBegin(); it != binding.getByXmlIdEnd(); ++it) {
    open.insert(it->first);
  }
  bool listed = false;
  for (DOMNode* node = candidate->getFirstChild(); node; node = node->getNextSibling()) {
    if (!hasName(node, u"tmpl:typeTemplate")) {
      continue;
    }
    listed = true;
    const util::XmlString name(static_cast<DOMElement*>(node)->getAttribute(u"tmpl:name"));
    // The name is not bound, or an earlier entry has already struck it out; either way this entry
    // does not decide the match.
    if (open.erase(name) == 0) {
      continue;
    }
    if (!accepts(static_cast<DOMElement*>(node), binding.getType(name))) {
      return false;
    }
  }
  return !listed || open.empty();
}

// The file that a document URI names. Of a "file:" URI, "file://" goes; percent escapes are
// decoded unless the text names the document as it stands (the parser keeps file names in its URIs
// unescaped, so a folder may well be called "a%41").
boost::filesystem::path documentFile(const std::string& uri) {
  std::string path = uri;
  const std::string::size_type scheme = path.find("file:///");
  if (scheme == std::string::npos) {
    return boost::filesystem::path(path);
  }
  path.erase(scheme, 7);
  boost::system::error_code error;
  if (path.find('%') == std::string::npos || boost::filesystem::is_regular_file(path, error)) {
    return boost::filesystem::path(path);
  }
  std::string decoded;
  decoded.reserve(path.size());
  for (std::string::size_type i = 0; i < path.size(); ++i) {
    // Both hex digits must be present; a percent sign without them is copied as it stands.
    if (path[i] == '%' && i + 2 < path.size() && std::isxdigit(static_cast<unsigned char>(path[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(path[i + 2]))) {
      decoded += static_cast<char>(std::stoi(path.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      decoded += path[i];
    }
  }
  return boost::filesystem::path(decoded);
}

// Compares whole path components, so "/a/bc" is not inside "/a/b". The folder itself does not
// count as inside, since at least one component must remain. The comparison is purely textual, so
// callers pass canonical paths, free of ".." and links.
bool isInside(const boost::filesystem::path& file, const boost::filesystem::path& folder) {
  auto f = file.begin();
  for (auto d = folder.begin(); d != folder.end(); ++d, ++f) {
    if (f == file.end() || *f != *d) {
      return false;
    }
  }
  return f != file.end();
}

// The whole content of a regular file, read without ever blocking on a pipe or device.
bool readRegularFile(const boost::filesystem::path& file, std::string* text) {
  // O_NONBLOCK lets the open return at once for a pipe that has no writer. O_CLOEXEC keeps the
  // descriptor from being inherited by a program started meanwhile.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  struct stat status;
  // The type is asked of the open descriptor, not of the path, so the file that is checked is the
  // one that is read.
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return false;
  }
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    // A signal interrupted the read before any data came, so it is simply repeated.
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      ::close(fd);
      return false;
    }
    if (got == 0) {
      break;
    }
    // Appends to the caller's string. After a later read error the string keeps the part read so
    // far, so it should be used just when the result is true.
    text->append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return true;
}

} // namespace

// Copies the element into a document of its own, so the template does not depend on how long the
// source document lives. A null element gives an empty template, for which expand() later throws
// the not-found exception.
CodeTemplatePtr CodeTemplate::create(DOMElement* element) {
  CodeTemplatePtr result(new CodeTemplate);
  if (!element) {
    return result;
  }
  static const XMLCh core[] = {u'C', u'o', u'r', u'e', 0};
  DOMImplementation* implementation = DOMImplementationRegistry::getDOMImplementation(core);
  result->_document = implementation->createDocument();
  DOMDocument* source = element->getOwnerDocument();
  if (source && source->getDocumentURI()) {
    // References to code files are resolved against this URI; without it readCodeReference() would
    // have no folder and refuse each of them.
    result->_document->setDocumentURI(source->getDocumentURI());
  }
  // A node belongs to the document that created it, so a deep import is needed before it can be
  // appended.
  result->_element = static_cast<DOMElement*>(result->_document->importNode(element, true));
  result->_document->appendChild(result->_element);
  return result;
}

// A file that fails to load with util::Exception is logged and yields an empty template instead of
// ending the caller. The failure surfaces again when the template is expanded.
CodeTemplatePtr CodeTemplate::create(const boost::filesystem::path& file) {
  CodeTemplatePtr result(new CodeTemplate);
  result->_serializer.reset(new util::XmlSerializer);
  try {
    result->_document = result->_serializer->load(file, true);
    result->_element = result->_document ? result->_document->getDocumentElement() : nullptr;
  } catch (const util::Exception& e) {
    // The message ends with a line end of its own.
    std::string text = e.what();
    while (!text.empty() && text.back() == '\n') {
      text.pop_back();
    }
    tessil::Log::singleton() << tessil::Log::Error << text << '\n';
  }
  return result;
}

// The body runs before the members are destroyed, so the document is released while the serializer
// that loaded it still exists.
CodeTemplate::~CodeTemplate() {
  if (_document) {
    _document->release();
  }
}

void CodeTemplate::acceptGenerator(tessil::gen::Generator& generator) {
  gen::visitorCast<gen::GenericVisitor, gen::NoGenericVisitor>(generator).visitCodeTemplate(getPtr());
}

boost::filesystem::path CodeTemplate::sourceFilename() const {
  if (!_element || !_document || !_document->getDocumentURI()) {
    return boost::filesystem::path();
  }
  return boost::filesystem::path(util::XmlString(_document->getDocumentURI()).toStdString());
}

// Selects in two steps: first the tool chain element, then the first template in it that fits the
// specialisation. The "default" element is used when no element names the tool chain. Once an
// element is chosen there is no way back: if it names the tool chain but none of its templates
// fits, the call throws and does not try "default". Without a specialisation the first template is
// taken.
DOMElement* CodeTemplate::templateElementForToolChain(
    const boost::shared_ptr<gen::build::ToolChain>& toolChain,
    const boost::shared_ptr<sdf::ActorTypeSpecialization>& specialization,
    gen::session::CodegenSession* session) const {
  // The exception needs a session for serialization ids; a caller without a code generation
  // session gets a fresh one.
  const auto notFound = [&]() {
    if (session) {
      return CodeTemplateSpecializationNotFound(specialization, session->serializationIDs());
    }
    const auto ids = gen::session::SerializationIdSession::create();
    return CodeTemplateSpecializationNotFound(specialization, *ids);
  };
  if (!_element) {
    throw notFound();
  }
  const util::XmlString toolChainId = toolChain ? toolChain->getXmlId() : util::XmlString();
  DOMElement* chosen = nullptr;
  DOMElement* fallback = nullptr;
  for (DOMNode* node = _element->getFirstChild(); node; node = node->getNextSibling()) {
    if (!hasName(node, u"tmpl:toolchain")) {
      continue;
    }
    const util::XmlString name(static_cast<DOMElement*>(node)->getAttribute(u"tmpl:name"));
    // The search goes on after "default", because an element with the exact name may follow and
    // takes precedence.
    if (name == u"default") {
      fallback = static_cast<DOMElement*>(node);
    }
    if (toolChain && name == toolChainId) {
      chosen = static_cast<DOMElement*>(node);
      break;
    }
  }
  if (!chosen) {
    chosen = fallback;
  }
  if (!chosen) {
    throw notFound();
  }
  // Document order decides between several fitting templates, so a special one has to stand before
  // a general one.
  for (DOMNode* node = chosen->getFirstChild(); node; node = node->getNextSibling()) {
    if (hasName(node, u"tmpl:template") &&
        (!specialization || isMatchingSpecialization(static_cast<DOMElement*>(node), *specialization))) {
      return static_cast<DOMElement*>(node);
    }
  }
  throw notFound();
}

// Reads the attributes of the first template for the tool chain, whatever types it is for. The
// result refers to a member that the next call replaces, so a caller that needs it longer has to
// copy it. An empty template gives an empty list, but a loaded one without an element for the tool
// chain throws.
const util::KeyValue& CodeTemplate::attributes(const boost::shared_ptr<gen::build::ToolChain>& toolChain) {
  _attributeCache = util::KeyValue();
  if (_element) {
    DOMElement* const variant = templateElementForToolChain(toolChain, nullptr, nullptr);
    DOMElement* const list = firstChild(variant, u"tmpl:attributes");
    if (list) {
      _attributeCache = util::KeyValue(list);
    }
  }
  return _attributeCache;
}

void CodeTemplate::expand(const boost::shared_ptr<gen::build::ToolChain>& toolChain,
                          tessil::gen::c::CFile& file,
                          const boost::shared_ptr<sdf::ActorTypeSpecialization>& specialization,
                          gen::session::CodegenSession& session) {
  DOMElement* const variant = templateElementForToolChain(toolChain, specialization, &session);
  DOMElement* const content = firstChild(variant, u"tmpl:content");
  // A variant without content is valid and expands to nothing.
  if (!content) {
    return;
  }
  // Tokens name the unit's variables by their C names, which the specialisation decides.
  const gen::session::CodegenSession::UnitNames names = specialization
                                                            ? sdf::gen::unitNames(session, specialization)
                                                            : gen::session::CodegenSession::UnitNames();
  // Publishes the names for the time of the expansion and puts the previous ones back in its
  // destructor, so this happens even when the expansion throws. The session holds a bare pointer
  // to the local names; the scope object is declared after them and is therefore destroyed first.
  // Without a specialisation null is set, which hides the names of an outer expansion.
  struct NamesScope {
    NamesScope(gen::session::CodegenSession& session, const gen::session::CodegenSession::UnitNames* names)
        : session(session), outer(session.unitNames()) {
      session.setUnitNames(names);
    }
    ~NamesScope() { session.setUnitNames(outer); }
    gen::session::CodegenSession& session;
    const gen::session::CodegenSession::UnitNames* outer;
  } scope(session, specialization ? &names : nullptr);
  expandContent(content, file, session);
}

void CodeTemplate::expandContent(DOMElement* content, tessil::gen::c::CFile& file,
                                 gen::session::CodegenSession& session) const {
  using tessil::gen::c::CInclude;
  // Text and comments between the elements are layout of the description and produce no output.
  for (DOMNode* node = content->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != DOMNode::ELEMENT_NODE) {
      continue;
    }
    DOMElement* const child = static_cast<DOMElement*>(node);
    const util::XmlString name(child->getNodeName());
    if (name == u"tmpl:code") {
      for (DOMNode* part = child->getFirstChild(); part; part = part->getNextSibling()) {
        // Code is taken from CDATA sections; other text in the element, such as the line breaks
        // around them, is ignored.
        if (part->getNodeType() == DOMNode::CDATA_SECTION_NODE) {
          file << replaceCodeTokens(util::XmlString(part->getNodeValue()).toStdString(), session);
        }
      }
    } else if (name == u"tmpl:codeRef") {
      // The excerpt may contain tokens as well, so it is expanded like literal code.
      file << replaceCodeTokens(readCodeReference(child, session), session);
    } else if (name == u"tmpl:include") {
      const std::string kind = attribute(child, u"tmpl:type");
      const boost::filesystem::path path(attribute(child, u"tmpl:file"));
      if (kind == "user") {
        file.addInclude(CInclude::create(path, CInclude::USER_INCLUDE));
      } else if (kind == "system") {
        file.addInclude(CInclude::create(path, CInclude::SYSTEM_INCLUDE));
      }
    } else if (name == u"tmpl:enterRef" || name == u"tmpl:leaveRef") {
      // State tracing is written for debug builds alone; otherwise neither the calls nor their
      // include appear.
      if (!session.isDebugMode()) {
        continue;
      }
      file.addInclude(CInclude::create("qz/remote/debug.h", CInclude::USER_INCLUDE));
      const boost::shared_ptr<model::ProgramRef> project = session.getProject();
      const std::uint32_t id = session.stateSession()
                                   ->getSubprogramSession(boost::shared_ptr<model::Program>())
                                   ->getStateId(project);
      file << util::indent;
      if (name == u"tmpl:enterRef") {
        file << "qz_debug_enterState(" << id << ");\n";
      } else {
        file << "qz_debug_leaveState(/*" << id << "*/);\n";
      }
      file << util::rev_indent;
    } else if (name == u"tmpl:programRef") {
      file.addInclude(CInclude::create(boost::filesystem::path("sfc") / (session.prefix() + "sfc.h"),
                                       CInclude::USER_INCLUDE));
      file.addInclude(CInclude::create("qz/codegen.h", CInclude::USER_INCLUDE));
      file.addInclude(CInclude::create("qz/stdtypes.h", CInclude::USER_INCLUDE));
      file << util::indent;
      // The variable is static in the generated code, so the callback returned by one pass is
      // handed to the next. The break below requires the template to place this element inside a
      // loop.
      file << "static qz_sfc_itemCallback_t next = 0;\n";
      file << "next = " << session.prefix() << "sfc_step(next);\n";
      file << "if (!next) {\n" << util::indent;
      file << "/* Break the main loop */\n";
      file << "break;\n" << util::rev_indent;
      file << "}\n" << util::rev_indent;
    } else {
      // Elements expanded before the unknown one have already been written to the file.
      throw UndefinedCodeTemplateToken(name.toStdString());
    }
  }
}

// Finds the referenced file relative to the description, checks that it stays within the permitted
// folder and returns the marked part of it. Refusals of the path and read errors share one
// exception text, prepared before the checks.
std::string CodeTemplate::readCodeReference(DOMElement* reference,
                                            const gen::session::CodegenSession& session) const {
  const std::string section = attribute(reference, u"tmpl:section");
  const std::string begin = attribute(reference, u"tmpl:begin");
  const std::string end = attribute(reference, u"tmpl:end");
  // A range needs both markers; a lone begin or end without a section leads to the whole file
  // being taken.
  const bool range = !begin.empty() && !end.empty();
  if (!section.empty() && range) {
    throw util::Exception(
        "Code references must either use section attribute or begin/end attributes, but not both!");
  }
  const std::string uri = _document && _document->getDocumentURI()
                              ? util::XmlString(_document->getDocumentURI()).toStdString()
                              : std::string();
  const boost::filesystem::path description = documentFile(uri);
  const boost::filesystem::path folder = description.parent_path();
  const std::string name = attribute(reference, u"tmpl:file");
  const boost::filesystem::path requested = folder / name;
  const util::Exception unreadable("Unable to open \"" + requested.string() +
                                   "\", which is referenced from within a code template!");

  // The reference must name a regular file inside the description's folder (the platform's folder
  // for a platform's templates): no absolute paths, no way out through "..", links or the URI.
  boost::system::error_code error;
  // An absolute name would replace the folder when joined. The folder is empty when the document
  // has no URI or its URI has no directory part.
  if (name.empty() || boost::filesystem::path(name).is_absolute() || folder.empty()) {
    throw unreadable;
  }
  // canonical() resolves links and "..", which isInside() relies on, and reports an error for a
  // folder that does not exist.
  boost::filesystem::path root = boost::filesystem::canonical(folder, error);
  if (error) {
    throw unreadable;
  }
  const boost::shared_ptr<gen::build::Platform>& platform = session.platform();
  if (platform) {
    const boost::filesystem::path platformFolder = boost::filesystem::canonical(platform->getPath(), error);
    // Widens the permitted folder to the platform's when the description lies in it or below. The
    // added component makes a description directly in the platform folder count as inside. With
    // the platform at /p and the description in /p/units, "../src/a.c" resolves to /p/src/a.c and
    // is accepted; without the platform it would be refused.
    if (!error && isInside(root / "x", platformFolder)) {
      root = platformFolder;
    }
  }
  // Resolved before the comparison, so a link inside the folder that points elsewhere is judged by
  // its target.
  const boost::filesystem::path target = boost::filesystem::canonical(requested, error);
  if (error || !isInside(target, root)) {
    throw unreadable;
  }
  std::string text;
  if (!readRegularFile(target, &text)) {
    throw unreadable;
  }
  if (!section.empty()) {
    return collectExcerpts(text, "/* @" + section + " */", "/* " + section + "@ */");
  }
  if (range) {
    return collectExcerpts(text, "/* @" + begin + " */", "/* @" + end + " */");
  }
  return collectExcerpts(text, std::string(), std::string());
}

std::string CodeTemplate::trim(const std::string& text, const std::string& characters) {
  const std::string::size_type first = text.find_first_not_of(characters);
  if (first == std::string::npos) {
    return std::string();
  }
  // At least one character remains to be found here, so the search from the end cannot fail.
  return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

std::string CodeTemplate::collectExcerpts(const std::string& fileText, const std::string& startMarker,
                                          const std::string& endMarker) {
  std::string result;
  bool inside = false;
  std::string::size_type lineStart = 0;
  while (lineStart < fileText.size()) {
    std::string::size_type lineEnd = fileText.find('\n', lineStart);
    if (lineEnd == std::string::npos) {
      lineEnd = fileText.size();
    }
    const std::string line = fileText.substr(lineStart, lineEnd - lineStart);
    // Steps over the line feed, so a text that ends with one gives no extra empty line; a last
    // line without one gets it added.
    lineStart = lineEnd + 1;
    if (startMarker.empty()) {
      result += line;
      result += '\n';
      continue;
    }
    if (!inside) {
      const std::string::size_type at = line.find(startMarker);
      if (at == std::string::npos) {
        continue;
      }
      inside = true;
      const std::string rest = trim(line.substr(at + startMarker.size()), Blanks);
      // A marker alone on its line leaves no blank line in the result.
      if (!rest.empty()) {
        result += rest;
        result += '\n';
      }
    } else {
      const std::string::size_type at = line.find(endMarker);
      if (at == std::string::npos) {
        result += line;
        result += '\n';
        continue;
      }
      // Scanning goes on, so a later pair of the same markers adds another excerpt.
      inside = false;
      const std::string before = trim(line.substr(0, at), Blanks);
      if (!before.empty()) {
        result += before;
        result += '\n';
      }
    }
  }
  return result;
}

} // namespace morlin
