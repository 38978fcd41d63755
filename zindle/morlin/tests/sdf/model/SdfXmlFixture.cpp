/*
 * Lets tests write a project's programs as an XML document, check the text against the model
 * schema and read it into another project. write() builds the frame with its two sections, has
 * XMLGenerator fill them and passes the text to validates(), which runs two external checkers.
 * Types made by dynamicVariant() are recorded in _dynamicTypes, and twinProject() declares the
 * same ones in the project that read() fills, so the types must exist before the twin is made.
 * readSections() takes hand-written fragments instead and skips the schema check.
 */
#include "SdfXmlFixture.h"

#include <cstdio>
#include <fstream>

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>

#include "../UnitTestSupport.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/XMLGenerator.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/XmlSerializer.h"

using namespace XERCES_CPP_NAMESPACE;
using morlin::gen::session::SerializationIdSession;
using morlin::sdf::ActorPtr;
using morlin::sdf::ActorVariantDescriptorPtr;
using morlin::sdf::ModelPtr;

namespace sdftest {

namespace {

const char* const XmlnsNamespace = "http://www.w3.org/2000/xmlns/";
const char* const XsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";

// Releases a DOM document on every way out, including an exception. Guards are declared after the
// serializer, so the document goes before the serializer does.
struct DocumentGuard {
  explicit DocumentGuard(DOMDocument* d) : document(d) {}
  ~DocumentGuard() {
    if (document) {
      document->release();
    }
  }
  DOMDocument* document;
};

// Looks at direct children only and compares the full tag name, prefix included, so "md:sdfs" is
// not found under another prefix. A null element gives null.
DOMElement* childNamed(DOMElement* element, const char* name) {
  for (DOMElement* child = element ? element->getFirstElementChild() : nullptr; child;
       child = child->getNextElementSibling()) {
    if (util::XmlString(name) == child->getTagName()) {
      return child;
    }
  }
  return nullptr;
}

/// Runs a command and answers whether it succeeded; its output is appended.
bool run(const std::string& command, std::string& output) {
  // Standard error is merged into the pipe, because the checkers' complaints have to end up in the
  // output shown on failure.
  FILE* const pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) {
    output += "could not start: " + command;
    return false;
  }
  char buffer[512];
  std::size_t count;
  // Reads until the command closes its end; closing the pipe earlier could break a command that is
  // still writing.
  while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
    output.append(buffer, count);
  }
  // The status is 0 only for a normal exit with code 0, so a command the shell cannot find also
  // counts as failure.
  return ::pclose(pipe) == 0;
}

// Takes the schema first and the document second. An invalid document exits with 1 after printing
// the log; a file that cannot be parsed raises an exception, which also ends in a non-zero status.
const char* const LxmlCheck = "import sys\n"
                              "from lxml import etree\n"
                              "schema = etree.XMLSchema(etree.parse(sys.argv[1]))\n"
                              "document = etree.parse(sys.argv[2])\n"
                              "if not schema.validate(document):\n"
                              "    print(schema.error_log)\n"
                              "    sys.exit(1)\n";

} // namespace

const char* const SdfXmlFixture::ModelNamespace = "http://vantel.invalid/schema/model";

void SdfXmlFixture::SetUp() { SdfProgramFixture::SetUp(); }

void SdfXmlFixture::TearDown() {
  // Drops the twins' devices while everything the base fixture set up still exists.
  twinDevices.clear();
  SdfProgramFixture::TearDown();
}

ActorVariantDescriptorPtr SdfXmlFixture::dynamicVariant(const std::string& typeXmlId,
                                                        morlin::sdf::Model* onProgram) {
  morlin::sdf::Model* target = onProgram ? onProgram : program.get();
  const util::XmlString name(typeXmlId);
  // The device receives each type only once, but the lookup below runs on every call, so one type
  // can be used in several programs.
  if (std::find(_dynamicTypes.begin(), _dynamicTypes.end(), typeXmlId) == _dynamicTypes.end()) {
    device->addDynamicActorVariant(name, name, false, true, util::XmlString(), util::XmlString(), 0, nullptr);
    _dynamicTypes.push_back(typeXmlId);
  }
  const ActorVariantDescriptorPtr bound =
      project->actorVariantRegistry()->getAVD(target->getPtr(), typeId(typeXmlId), name, device.get());
  // This records a failure without stopping the test, so the caller may receive a null pointer.
  EXPECT_TRUE(bound) << typeXmlId << " is not bound to " << target->getName().toStdString();
  return bound;
}

ActorPtr SdfXmlFixture::unit(const std::string& typeXmlId, const std::string& name,
                             morlin::sdf::Model* onProgram) {
  return addUnit(dynamicVariant(typeXmlId, onProgram), name, onProgram);
}

std::string SdfXmlFixture::write(morlin::model::Project* of, SessionPtr session) {
  if (!of) {
    of = project.get();
  }
  if (!session) {
    session = SerializationIdSession::create();
  }
  util::XmlSerializer serializer;
  DocumentGuard guard(serializer.getDOMImplementation()->createDocument(
      util::XmlString(ModelNamespace), util::XmlString("md:model"), nullptr));
  DOMElement* const root = guard.document->getDocumentElement();
  // A namespace declaration set through the DOM has to be placed in the xmlns namespace itself; it
  // binds the xsi prefix used by the next attribute.
  root->setAttributeNS(util::XmlString(XmlnsNamespace), util::XmlString("xmlns:xsi"),
                       util::XmlString(XsiNamespace));
  // The value is a pair separated by a space: the namespace, then the schema file for it.
  root->setAttributeNS(util::XmlString(XsiNamespace), util::XmlString("xsi:schemaLocation"),
                       util::XmlString(std::string(ModelNamespace) + " model.xsd"));
  DOMElement* const utspecs =
      guard.document->createElementNS(util::XmlString(ModelNamespace), util::XmlString("md:utspecs"));
  DOMElement* const sdfs =
      guard.document->createElementNS(util::XmlString(ModelNamespace), util::XmlString("md:sdfs"));
  root->appendChild(utspecs);
  root->appendChild(sdfs);
  morlin::sdf::XMLGenerator::writeSections(morlin::sdf::XMLGenerator::programsInFileOrder(*of), utspecs, sdfs,
                                           session);
  const tyk::core::memory::ByteArray bytes = serializer.saveToMem(guard.document);
  const std::string text(bytes.constData_s(), static_cast<std::size_t>(bytes.size()));
  std::string verdict;
  // An invalid document fails the test but is still returned, so the caller's own checks run too;
  // the message holds the checkers' output and the whole text.
  EXPECT_TRUE(validates(text, verdict)) << verdict << "\n" << text;
  return text;
}

morlin::model::ProjectPtr SdfXmlFixture::twinProject() {
  const morlin::model::ProjectPtr twin = morlin::model::Project::create();
  const auto blocks =
      morlin::device::model::DeviceInstance::create({}, twin.get(), util::XmlString("Blocks"), nullptr);
  twin->addDeviceInstance(blocks);
  // Copies the types known at this moment. A type first made by dynamicVariant() after this call
  // is missing from the twin.
  for (const std::string& type : _dynamicTypes) {
    blocks->addDynamicActorVariant(util::XmlString(type), util::XmlString(type), false, true,
                                   util::XmlString(), util::XmlString(), 0, nullptr);
  }
  // The fixture keeps its own reference to the device until TearDown.
  twinDevices.push_back(blocks);
  return twin;
}

std::vector<ModelPtr> SdfXmlFixture::read(const std::string& text, morlin::model::Project& into,
                                          SessionPtr session) {
  if (!session) {
    session = SerializationIdSession::create();
  }
  util::XmlSerializer serializer;
  DocumentGuard guard(
      serializer.loadFromMem(text.data(), static_cast<int>(text.size()), true, "project.xml"));
  DOMElement* const sdfs = childNamed(guard.document->getDocumentElement(), "md:sdfs");
  EXPECT_NE(nullptr, sdfs) << text;
  const std::vector<ModelPtr> programs = morlin::sdf::Model::readPrograms(&into, sdfs, session);
  // The programs join the project only after the whole section has been read.
  for (const ModelPtr& read : programs) {
    into.addSDFModel(read);
  }
  return programs;
}

std::vector<ModelPtr> SdfXmlFixture::readSections(const std::string& utspecs, const std::string& sdfs,
                                                  morlin::model::Project& into, SessionPtr session) {
  if (!session) {
    session = SerializationIdSession::create();
  }
  // The fragments are pasted in unescaped, so they must be well-formed and use the md prefix
  // declared here.
  const modeltest::XmlFixture fixture(std::string("<md:model xmlns:md=\"") + ModelNamespace +
                                      "\"><md:utspecs>" + utspecs + "</md:utspecs><md:sdfs>" + sdfs +
                                      "</md:sdfs></md:model>");
  const std::vector<ModelPtr> programs =
      morlin::sdf::Model::readPrograms(&into, childNamed(fixture.first(), "md:sdfs"), session);
  for (const ModelPtr& read : programs) {
    into.addSDFModel(read);
  }
  return programs;
}

bool SdfXmlFixture::validates(const std::string& text, std::string& output) {
  const unittest::TempFolder folder;
  const boost::filesystem::path file = folder / "project.xml";
  const boost::filesystem::path script = folder / "check.py";
  {
    // Both streams close at the end of this block, which flushes the files before the checkers
    // open them.
    std::ofstream out(file.string(), std::ios::binary | std::ios::trunc);
    out << text;
    std::ofstream check(script.string(), std::ios::binary | std::ios::trunc);
    check << LxmlCheck;
  }
  const std::string schema = std::string(MODEL_SCHEMA_DIR) + "/model.xsd";
  // Each result is stored before the two are combined, so the second checker runs even if the
  // first fails and the output holds both opinions.
  const bool xmllint = run("xmllint --noout --schema '" + schema + "' '" + file.string() + "'", output);
  const bool lxml =
      run("/usr/bin/python3 '" + script.string() + "' '" + schema + "' '" + file.string() + "'", output);
  return xmllint && lxml;
}

} // namespace sdftest
