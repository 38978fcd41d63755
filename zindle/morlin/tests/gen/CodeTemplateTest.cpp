// Code templates keep their own copy of the element they were made from and dispatch to generic
// visitors.
#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>

#include "../sdf/UnitTestSupport.h"
#include "morlin/gen/CodeTemplate.h"
#include "morlin/model/GenericVisitor.h"
#include "morlin/model/NoGenericVisitor.h"
#include "tessil/XmlString.h"
#include "tessil/gen/Generator.h"

namespace {

using morlin::CodeTemplate;
using morlin::CodeTemplatePtr;

// The inner scope ends before the checks, so the fixture and its document are gone by then and
// each expectation reads what the template itself holds.
TEST(CodeTemplateTest, OutlivesTheDocumentItWasMadeFrom) {
  CodeTemplatePtr kept;
  std::string uri;
  {
    modeltest::XmlFixture xml("<unit:step xmlns:tmpl=\"urn:tmpl\"><tmpl:toolchain tmpl:name=\"default\">"
                              "<tmpl:code><![CDATA[x = 1;]]></tmpl:code></tmpl:toolchain></unit:step>");
    // Copied into a std::string while the document still exists, for the comparison with
    // sourceFilename() after the scope has closed.
    uri = util::XmlString(xml.root()->getOwnerDocument()->getDocumentURI()).toStdString();
    kept = CodeTemplate::create(xml.first());
  }
  ASSERT_TRUE(kept->element());
  EXPECT_EQ(util::XmlString("unit:step"), kept->element()->getTagName());
  // The markup above binds just the tmpl prefix, so the namespace of unit:step is declared
  // elsewhere and the copy has to carry it along.
  EXPECT_EQ(util::XmlString("http://vantel.invalid/schema/unit"), kept->element()->getNamespaceURI());
  auto* toolchain = kept->element()->getFirstElementChild();
  ASSERT_TRUE(toolchain);
  EXPECT_EQ(util::XmlString("default"), toolchain->getAttribute(util::XmlString("tmpl:name")));
  EXPECT_EQ(util::XmlString("x = 1;"), toolchain->getTextContent());
  EXPECT_EQ(boost::filesystem::path(uri), kept->sourceFilename());
}

TEST(CodeTemplateTest, NullElementGivesAnEmptyTemplate) {
  const CodeTemplatePtr empty = CodeTemplate::create(nullptr);
  EXPECT_FALSE(empty->element());
  EXPECT_TRUE(empty->sourceFilename().empty());
}

// Has both bases because acceptGenerator() is handed a Generator and must find the GenericVisitor
// side of the same object; the stored pointer shows which template arrived.
struct GenericGenerator : tessil::gen::Generator, morlin::gen::GenericVisitor {
  void visitCodeTemplate(boost::shared_ptr<CodeTemplate> codeTemplate) override { visited = codeTemplate; }
  CodeTemplatePtr visited;
};

TEST(CodeTemplateTest, DispatchesToGenericVisitorsOnly) {
  const CodeTemplatePtr codeTemplate = CodeTemplate::create(nullptr);
  GenericGenerator generic;
  codeTemplate->acceptGenerator(generic);
  EXPECT_EQ(codeTemplate, generic.visited);
  // A generator without the GenericVisitor base makes the dispatch throw; it is not skipped
  // silently.
  tessil::gen::Generator plain;
  EXPECT_THROW(codeTemplate->acceptGenerator(plain), morlin::gen::NoGenericVisitor);
}

} // namespace
