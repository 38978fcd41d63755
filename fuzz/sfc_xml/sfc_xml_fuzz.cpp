// Sequence charts of project files: the input is the body of a document with the md prefix bound;
// each top-level element is read as an md:sfc element into a small project with one diagram "P"
// (known as "sdfmodel_p"). A chart that reads is written again and read back, and must keep its
// steps.
#include <cstddef>
#include <cstdint>
#include <string>

#include <xercesc/dom/DOM.hpp>

#include "FuzzSetup.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/XMLGenerator.h"
#include "tessil/Exception.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/XmlSerializer.h"

using morlin::gen::session::SerializationIdSession;
using morlin::gen::session::SerializationIdSessionPtr;
using XERCES_CPP_NAMESPACE::DOMDocument;
using XERCES_CPP_NAMESPACE::DOMElement;

namespace {

const char kModelNamespace[] = "http://vantel.invalid/schema/model";
const char kHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                     "<root xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                     " xsi:noNamespaceSchemaLocation=\"fuzz.xsd\""
                     " xmlns:md=\"http://vantel.invalid/schema/model\">";
const char kTail[] = "</root>";

// A project with one diagram, and a load's session that knows the diagram.
struct SmallProject {
  SmallProject() : project(morlin::model::Project::create()), session(SerializationIdSession::create()) {
    program = morlin::sdf::Model::create(project.get(), util::XmlString("P"));
    project->addSDFModel(program);
    session->addSDFModel(program.get(), util::XmlString("sdfmodel_p"), false, true);
  }
  morlin::model::ProjectPtr project;
  morlin::sdf::ModelPtr program;
  SerializationIdSessionPtr session;
};

morlin::sfc::ModelPtr read(SmallProject& small, DOMElement* element) {
  return morlin::sfc::Model::create(small.project.get(), element, small.session, util::XTime(0.01));
}

void writeAndReadBack(const morlin::sfc::ModelPtr& chart) {
  util::XmlSerializer& serializer = fuzz::FuzzSetup::instance().serializer();
  fuzz::DocumentHolder document(serializer.getDOMImplementation()->createDocument(
      util::XmlString(kModelNamespace), util::XmlString("md:sfcs"), nullptr));
  const SerializationIdSessionPtr save = SerializationIdSession::create();
  DOMElement* const sfcs = document.get()->getDocumentElement();
  morlin::sfc::XMLGenerator writer(sfcs, save);
  chart->acceptGenerator(writer);
  SmallProject again;
  const morlin::sfc::ModelPtr copy = read(again, sfcs->getFirstElementChild());
  if (copy->numSFCSimples() != chart->numSFCSimples()) {
    fuzz::fail("a chart written and read back has other steps");
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzSetup& setup = fuzz::FuzzSetup::instance();
  std::string text(kHead);
  text.append(reinterpret_cast<const char*>(data), size);
  text.append(kTail);
  fuzz::DocumentHolder document(setup.load(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  for (DOMElement* element = document.firstChild(); element; element = element->getNextElementSibling()) {
    SmallProject small;
    morlin::sfc::ModelPtr chart;
    try {
      chart = read(small, element);
    } catch (const util::Exception&) {
      continue;
    }
    writeAndReadBack(chart);
  }
  return 0;
}
