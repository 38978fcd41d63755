#ifndef MORLIN_GEN_CODETEMPLATE_H
#define MORLIN_GEN_CODETEMPLATE_H

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include "tessil/SharedForThisEnabled.h"
#include "tessil/gen/Generatable.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace morlin {

class CodeTemplate;
typedef boost::shared_ptr<CodeTemplate> CodeTemplatePtr;

/// The code-generation description of one unit-type role: a "tmpl:" element kept as it was read,
/// for the code generator to pick from and expand. The template owns a copy of the element in a
/// document of its own, so it outlives the description it was read from.
class CodeTemplate : public tessil::gen::Generatable, public util::SharedForThisEnabled<CodeTemplate> {
public:
  /// Copies the element (deeply) into a new document that remembers the source document's URI.
  /// Nothing is read or checked. A null element gives an empty template.
  static CodeTemplatePtr create(XERCES_CPP_NAMESPACE::DOMElement* element);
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

private:
  CodeTemplate() = default;

  XERCES_CPP_NAMESPACE::DOMDocument* _document = nullptr;
  XERCES_CPP_NAMESPACE::DOMElement* _element = nullptr;
};

} // namespace morlin

#endif
