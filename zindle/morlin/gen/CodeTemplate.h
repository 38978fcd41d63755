#ifndef MORLIN_GEN_CODETEMPLATE_H
#define MORLIN_GEN_CODETEMPLATE_H

#include <memory>
#include <string>

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include "tessil/KeyValue.h"
#include "tessil/SharedForThisEnabled.h"
#include "tessil/gen/Generatable.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace tessil {
namespace gen {
namespace c {
class CFile;
}
} // namespace gen
} // namespace tessil

namespace util {
class XmlSerializer;
}

namespace morlin {

namespace sdf {
class ActorTypeSpecialization;
}
namespace gen {
namespace build {
class ToolChain;
}
namespace session {
class CodegenSession;
}
} // namespace gen

class CodeTemplate;
typedef boost::shared_ptr<CodeTemplate> CodeTemplatePtr;

/// The C code that a unit-type role or a platform's template file stands for: a "tmpl:" element
/// with one variant per tool chain and, within it, per type specialisation. Expanding writes the
/// chosen variant's content (code with its tokens resolved, excerpts of referenced files, includes,
/// debugger hooks and the chart step) into a generated C file.
class CodeTemplate : public tessil::gen::Generatable, public util::SharedForThisEnabled<CodeTemplate> {
public:
  /// Copies the element (deeply) into a new document that remembers the source document's URI.
  /// Nothing is read or checked. A null element gives an empty template.
  static CodeTemplatePtr create(XERCES_CPP_NAMESPACE::DOMElement* element);
  /// Loads and validates the file. A failure is logged at Error and gives an empty template.
  static CodeTemplatePtr create(const boost::filesystem::path& file);
  ~CodeTemplate() override;
  CodeTemplate(const CodeTemplate&) = delete;
  CodeTemplate& operator=(const CodeTemplate&) = delete;

  /// Hands the template to the generator's visitCodeTemplate; throws gen::NoGenericVisitor for a
  /// generator that is no GenericVisitor.
  void acceptGenerator(tessil::gen::Generator& generator) override;

  /// The template's root element; null for an empty template.
  XERCES_CPP_NAMESPACE::DOMElement* element() const { return _element; }
  /// The URI of the document the template was read from, as a path; empty when unknown.
  boost::filesystem::path sourceFilename() const;

  /// The key/value list of the tool chain's first variant, empty when it has none. Throws
  /// CodeTemplateSpecializationNotFound when the template has no variant for the tool chain.
  const util::KeyValue& attributes(const boost::shared_ptr<gen::build::ToolChain>& toolChain);

  /// Writes the content of the variant for the tool chain and the specialisation (the first one
  /// without specialisation) into the file. Throws CodeTemplateSpecializationNotFound without a
  /// fitting variant, UndefinedCodeTemplateToken for an unknown content element and
  /// util::Exception for a code reference that cannot be read.
  void expand(const boost::shared_ptr<gen::build::ToolChain>& toolChain, tessil::gen::c::CFile& file,
              const boost::shared_ptr<sdf::ActorTypeSpecialization>& specialization,
              gen::session::CodegenSession& session);

  /// Resolves the placeholders of template code for the session: the configuration values of the
  /// project's first "Modbus Communication" device, then the tokens in comments. Problems are
  /// logged as warnings; nothing throws.
  static std::string replaceCodeTokens(std::string text, const gen::session::CodegenSession& session);

  /// The text without the given characters at either end.
  static std::string trim(const std::string& text, const std::string& characters);

  /// The lines of a referenced file's text that lie between the markers (each excerpt's first and
  /// last line trimmed), each followed by a newline; every line when the start marker is empty.
  static std::string collectExcerpts(const std::string& fileText, const std::string& startMarker,
                                     const std::string& endMarker);

private:
  CodeTemplate() = default;

  XERCES_CPP_NAMESPACE::DOMElement*
  templateElementForToolChain(const boost::shared_ptr<gen::build::ToolChain>& toolChain,
                              const boost::shared_ptr<sdf::ActorTypeSpecialization>& specialization,
                              gen::session::CodegenSession* session) const;
  void expandContent(XERCES_CPP_NAMESPACE::DOMElement* content, tessil::gen::c::CFile& file,
                     gen::session::CodegenSession& session) const;
  std::string readCodeReference(XERCES_CPP_NAMESPACE::DOMElement* reference,
                                const gen::session::CodegenSession& session) const;

  std::unique_ptr<util::XmlSerializer> _serializer;
  XERCES_CPP_NAMESPACE::DOMDocument* _document = nullptr;
  XERCES_CPP_NAMESPACE::DOMElement* _element = nullptr;
  util::KeyValue _attributeCache;
};

} // namespace morlin

#endif
