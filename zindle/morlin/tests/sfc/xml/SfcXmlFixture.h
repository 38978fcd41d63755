#ifndef MORLIN_TESTS_SFC_XML_SFCXMLFIXTURE_H
#define MORLIN_TESTS_SFC_XML_SFCXMLFIXTURE_H

#include <string>

#include <xercesc/util/XercesDefs.hpp>

#include "SfcChartFixture.h"
#include "morlin/gen/session/SerializationIdSession.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace sfctest {

/// The chart fixture with the chart's project-file form: charts are written into a project
/// document (root md:model, namespaces and schema location as the editor writes them), checked
/// against the project schema by xmllint, and read back from documents.
class SfcXmlFixture : public SfcChartFixture {
protected:
  static const char* const ModelNamespace;

  /// The project document holding the chart, written with `session` (a fresh one when empty).
  /// Fails the test when xmllint does not accept it against the project schema.
  std::string write(const morlin::sfc::ModelPtr& chart,
                    morlin::gen::session::SerializationIdSessionPtr session = {});

  /// A load's session in which every diagram of the project is known under the id a save gives
  /// it, as the diagram reader leaves it.
  morlin::gen::session::SerializationIdSessionPtr loadSession() const;

  /// Reads the chart of a whole project document (validated by the XML layer) with `session` (a
  /// loadSession() when empty).
  morlin::sfc::ModelPtr read(const std::string& document,
                             morlin::gen::session::SerializationIdSessionPtr session = {});
  /// Reads the chart from an md:sfc element given as text (the md prefix is bound for it), without
  /// schema validation, so that documents outside the schema reach the reader.
  morlin::sfc::ModelPtr readElement(const std::string& sfc,
                                    morlin::gen::session::SerializationIdSessionPtr session = {});

  /// The md:sfc elements of the document as text: each element as its name, its attributes in
  /// name order (the order in which the XML layer keeps and writes them) in parentheses and its child
  /// elements in brackets.
  static std::string outline(const std::string& document);
  static std::string outline(XERCES_CPP_NAMESPACE::DOMElement* element);

  /// Runs xmllint with the project schema on the document; answers its verdict and output.
  bool validates(const std::string& document, std::string& output) const;

  util::XTime defaultSlice{0.25};
};

} // namespace sfctest

#endif
