/*
 * Turns charts into project documents and back, and reduces documents to a compact text that tests
 * can compare. Writing builds a DOM tree, lets the chart's generator fill it, serialises it and
 * has the result validated before the text is returned. Reading parses a text and hands its md:sfc
 * element to the model's factory, with a session that maps diagram ids to the project's diagrams.
 * Validation goes through a file and an external xmllint process, so the tests need that tool and
 * a writable output folder.
 */
#include "SfcXmlFixture.h"

#include <cstdio>
#include <fstream>
#include <memory>

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>

#include "../model/ModelTestSupport.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sfc/model/XMLGenerator.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/XmlSerializer.h"

using namespace XERCES_CPP_NAMESPACE;
using morlin::gen::session::SerializationIdSession;
using morlin::gen::session::SerializationIdSessionPtr;
using morlin::sfc::ModelPtr;

namespace sfctest {

namespace {

// The DOM accepts an attribute with the xmlns prefix only in this namespace; pairing it with
// another one raises a namespace error.
const char* const XmlnsNamespace = "http://www.w3.org/2000/xmlns/";
const char* const XsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";

/// Releases a document when it goes.
struct DocumentGuard {
  explicit DocumentGuard(DOMDocument* d) : document(d) {}
  // Xerces documents are given back with release(), which also frees their nodes, so no element
  // pointer may be used after the guard's scope ends.
  ~DocumentGuard() {
    if (document) {
      document->release();
    }
  }
  DOMDocument* document;
};

// Looks at direct children only and answers the first whose tag name, prefix included, matches. A
// null element gives null, so calls can be nested to walk down a path without a check at each
// level.
DOMElement* childNamed(DOMElement* element, const char* name) {
  for (DOMElement* child = element ? element->getFirstElementChild() : nullptr; child;
       child = child->getNextElementSibling()) {
    if (util::XmlString(name) == child->getTagName()) {
      return child;
    }
  }
  return nullptr;
}

/// A file name for the running test in the test output folder.
boost::filesystem::path outputFile() {
  // Works only while a test is running, since there is no current test info otherwise. The name is
  // the same for every call within one test, so a later validation overwrites the earlier file and
  // the last document remains.
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string("sfc_xml_") + info->test_suite_name() + "_" + info->name();
  for (char& c : name) {
    // Names of parameterised tests contain slashes, which would otherwise be taken as folders.
    if (c == '/') {
      c = '_';
    }
  }
  return boost::filesystem::path(SFC_TEST_OUTPUT_DIR) / (name + ".xml");
}

} // namespace

const char* const SfcXmlFixture::ModelNamespace = "http://vantel.invalid/schema/model";

std::string SfcXmlFixture::write(const ModelPtr& chart, SerializationIdSessionPtr session) {
  // A caller that passes its own session can ask it afterwards for the ids used in the text.
  if (!session) {
    session = SerializationIdSession::create();
  }
  util::XmlSerializer serializer;
  // Declared after the serializer, so the document is released before the serializer is destroyed.
  DocumentGuard guard(serializer.getDOMImplementation()->createDocument(
      util::XmlString(ModelNamespace), util::XmlString("md:model"), nullptr));
  DOMElement* const root = guard.document->getDocumentElement();
  root->setAttributeNS(util::XmlString(XmlnsNamespace), util::XmlString("xmlns:xsi"),
                       util::XmlString(XsiNamespace));
  root->setAttributeNS(util::XmlString(XsiNamespace), util::XmlString("xsi:schemaLocation"),
                       util::XmlString(std::string(ModelNamespace) + " model.xsd"));
  DOMElement* const sfcs =
      guard.document->createElementNS(util::XmlString(ModelNamespace), util::XmlString("md:sfcs"));
  root->appendChild(sfcs);
  morlin::sfc::XMLGenerator writer(sfcs, session);
  chart->acceptGenerator(writer);
  const tyk::core::memory::ByteArray bytes = serializer.saveToMem(guard.document);
  const std::string text(bytes.constData_s(), static_cast<std::size_t>(bytes.size()));
  std::string verdict;
  // An expectation rather than an assertion, as gtest's fatal assertions cannot be used in a
  // function that returns a value. A refused text is still returned, so the caller's comparison
  // runs too.
  EXPECT_TRUE(validates(text, verdict)) << verdict << "\n" << text;
  return text;
}

SerializationIdSessionPtr SfcXmlFixture::loadSession() const {
  // Two sessions are used because the ids are produced as a save would produce them, while only
  // the diagrams are entered in the session that the reader gets.
  const SerializationIdSessionPtr save = SerializationIdSession::create();
  const SerializationIdSessionPtr load = SerializationIdSession::create();
  for (auto it = project->getSDFModelsBegin(); it != project->getSDFModelsEnd(); ++it) {
    load->addSDFModel(it->get(), util::XmlString((*it)->getIdentifier(*save)), false, true);
  }
  return load;
}

ModelPtr SfcXmlFixture::read(const std::string& document, SerializationIdSessionPtr session) {
  if (!session) {
    session = loadSession();
  }
  util::XmlSerializer serializer;
  // The DOM is released once create() has returned, so the model has to take what it needs from
  // the elements during that call.
  DocumentGuard guard(
      serializer.loadFromMem(document.data(), static_cast<int>(document.size()), true, "chart.xml"));
  DOMElement* const sfc = childNamed(childNamed(guard.document->getDocumentElement(), "md:sfcs"), "md:sfc");
  EXPECT_NE(nullptr, sfc) << document;
  return morlin::sfc::Model::create(project.get(), sfc, session, defaultSlice);
}

ModelPtr SfcXmlFixture::readElement(const std::string& sfc, SerializationIdSessionPtr session) {
  if (!session) {
    session = loadSession();
  }
  // The md prefix is bound on a wrapper, so that the element's own attributes are only its own.
  const modeltest::XmlFixture fixture("<md:sfcs xmlns:md=\"" + std::string(ModelNamespace) + "\">" + sfc +
                                      "</md:sfcs>");
  return morlin::sfc::Model::create(project.get(), childNamed(fixture.first(), "md:sfc"), session,
                                    defaultSlice);
}

// A document without md:sfcs gives an empty text. Several charts would follow one another without
// a separator.
std::string SfcXmlFixture::outline(const std::string& document) {
  util::XmlSerializer serializer;
  DocumentGuard guard(
      serializer.loadFromMem(document.data(), static_cast<int>(document.size()), true, "chart.xml"));
  std::string text;
  DOMElement* const sfcs = childNamed(guard.document->getDocumentElement(), "md:sfcs");
  for (DOMElement* sfc = sfcs ? sfcs->getFirstElementChild() : nullptr; sfc;
       sfc = sfc->getNextElementSibling()) {
    text += outline(sfc);
  }
  return text;
}

// Recurses through the child elements. Empty parts leave no brackets: a jump with only an id
// becomes md:sfcJump(md:id=sfcitem_jump). Text nodes are left out, and values appear as parsed,
// with entities already resolved.
std::string SfcXmlFixture::outline(DOMElement* element) {
  std::string text = util::XmlString(element->getTagName()).toStdString();
  DOMNamedNodeMap* const attributes = element->getAttributes();
  if (attributes->getLength() > 0) {
    text += "(";
    for (XMLSize_t i = 0; i < attributes->getLength(); ++i) {
      DOMNode* const attribute = attributes->item(i);
      text += (i ? " " : "") + util::XmlString(attribute->getNodeName()).toStdString() + "=" +
              util::XmlString(attribute->getNodeValue()).toStdString();
    }
    text += ")";
  }
  if (DOMElement* child = element->getFirstElementChild()) {
    text += "[";
    for (; child; child = child->getNextElementSibling()) {
      text += outline(child) + (child->getNextElementSibling() ? " " : "");
    }
    text += "]";
  }
  return text;
}

bool SfcXmlFixture::validates(const std::string& document, std::string& output) const {
  const boost::filesystem::path file = outputFile();
  {
    std::ofstream out(file.string(), std::ios::binary | std::ios::trunc);
    out << document;
  }
  // The quotes allow spaces in the paths. xmllint reports on the error stream, which has to be
  // redirected because popen() captures only standard output.
  const std::string command = "xmllint --noout --schema '" + std::string(MODEL_SCHEMA_DIR) + "/model.xsd' '" +
                              file.string() + "' 2>&1";
  FILE* const pipe = ::popen(command.c_str(), "r");
  if (!pipe) {
    output = "xmllint could not be started";
    return false;
  }
  char buffer[512];
  std::size_t count;
  // Reads to the end of the output before closing; closing earlier could make xmllint fail on a
  // broken pipe and change the verdict.
  while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
    output.append(buffer, count);
  }
  // popen() starts a shell, so a missing xmllint usually shows up here as a non-zero status, not
  // as a null pipe above. Only exit status zero counts as valid.
  return ::pclose(pipe) == 0;
}

} // namespace sfctest
