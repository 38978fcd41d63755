// Subprogram layouts of project files: the input is the md:sdf element of a diagram's layout, read
// against a fixture project (two "Addition" blocks of the "Generic" device joined by a net, and a
// comment), with the model part as the editor saved it. A layout that reads must write again, and
// what it writes must read again into the same blocks, nets and comments.
#include <cstddef>
#include <cstdint>
#include <string>

#include <QByteArray>
#include <QPointF>
#include <QSize>

#include <boost/filesystem/path.hpp>
#include <xercesc/dom/DOM.hpp>

#include "FuzzQtApplication.h"
#include "FuzzSetup.h"
#include "canvo/project/Device.h"
#include "canvo/project/Project.h"
#include "canvo/sdf/model/ActorItem.h"
#include "canvo/sdf/model/Model.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/Project.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/Model.h"
#include "tessil/DeprecatedTypeMap.h"
#include "tessil/Exception.h"
#include "tessil/Log.h"
#include "tessil/XmlString.h"
#include "tessil/thread/XTime.h"
#include "tessil/xercesc/DOMUtil.h"
#include "tessil/xercesc/XmlSerializer.h"

using namespace canvo::sdf::model;
using XERCES_CPP_NAMESPACE::DOMDocument;
using XERCES_CPP_NAMESPACE::DOMElement;

namespace {

// Puts the input into the gap of a saved fixture project, parses the whole and reads model part
// and layout in two steps, so that a refusal can be traced to one or the other. The fixture's text
// is built once and reused; the projects that receive the input are new each time. One
// serialization session passes through the reading of the model part, the reading of the layout,
// the writing and the second reading. The fixture can be built only after the registries are
// loaded.
const char kHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                     "<root xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                     " xsi:noNamespaceSchemaLocation=\"fuzz.xsd\""
                     " xmlns:md=\"http://vantel.invalid/schema/model\""
                     " xmlns:dev=\"http://vantel.invalid/schema/device\""
                     " xmlns:kv=\"http://vantel.invalid/schema/keyvalue\""
                     " xmlns:var=\"http://vantel.invalid/schema/variable\">";
const char kTail[] = "</root>";

/// The saved fixture without its root element's tags, split around its layout's md:sdf element.
struct Fixture {
  // From behind the root's start tag up to the start of md:sdf; the other part runs from behind
  // its end tag to the root's end tag. The saved root's tags are dropped with their namespace
  // declarations, which is why kHead binds the prefixes again.
  std::string before;
  std::string after;
};

// Needs the unit and device types to be loaded, as it looks the type up by its XML id and asks for
// the variant that fits the project's first device.
ActorItemPtr addBlock(canvo::project::Project& project, const ModelPtr& model, const QPointF& position) {
  const auto typeId =
      morlin::sdf::ActorTypeRegistry::singleton()->getId(util::XmlString("TYK GmbH Basic Addition"));
  const auto device = project.devices().front()->deviceInstance().get();
  const auto variant = project.morlinProject()->actorVariantRegistry()->getAVD(
      model->getModel(), typeId, util::XmlString("Addition"), device);
  if (!variant) {
    fuzz::fail("the fixture's Generic device offers no Addition");
  }
  return model->addActorItem(typeId, position, QSize(-1, -1), device, variant->id(), false);
}

const Fixture& fixture() {
  // Static like the text made from it, so the lambda can use it without a capture. It must be
  // declared before `made`, whose initialiser fills it.
  static canvo::project::Project project;
  static const Fixture made = [] {
    project.createPlainProject();
    const ModelPtr model = project.getModelController(*project.morlinProject()->getSDFModelsBegin());
    const ActorItemPtr a = addBlock(project, model, QPointF(24, 24));
    const ActorItemPtr b = addBlock(project, model, QPointF(120, 24));
    // Joins the first output of the left block to the first input of the right one, so the saved
    // layout has a net to refer to.
    const ModelIndex out = a->data(OutputConnectorsRole).value<ModelIndexList>().first();
    const ModelIndex in = b->data(InputConnectorsRole).value<ModelIndexList>().first();
    if (!model->addNet(model->item(out), model->item(in))) {
      fuzz::fail("the fixture's net is refused");
    }
    model->addTextItem(QPointF(30, 90), "note");
    const std::string text = project.saveToMem().toStdString();
    const std::size_t open = text.find('>', text.find("<md:model")) + 1;
    const std::size_t close = text.rfind("</md:model>");
    const std::size_t layout = text.find("<md:layout");
    // The search starts at the layout because the model part can hold elements of the same name.
    // The space after "md:sdf" keeps the enclosing "md:sdfs" from matching.
    const std::size_t sdf = text.find("<md:sdf ", layout);
    const std::size_t sdfEnd = text.find("</md:sdf>", sdf) + std::string("</md:sdf>").size();
    // A missing end tag shows as sdfEnd < sdf: npos plus the tag's 9 characters wraps round to 8,
    // which lies before the element's start.
    if (open == std::string::npos || close == std::string::npos || layout == std::string::npos ||
        sdf == std::string::npos || sdfEnd < sdf) {
      fuzz::fail("the fixture's layout is not where it should be");
    }
    return Fixture{text.substr(open, sdf - open), text.substr(sdfEnd, close - sdfEnd)};
  }();
  return made;
}

/// The layout's md:sdf element of the document.
DOMElement* layoutElement(DOMDocument* document) {
  DOMElement* const layout =
      util::DOMUtil::getUniqueChildElementByName(document->getDocumentElement(), "md:layout", false, false);
  DOMElement* const sdfs =
      layout ? util::DOMUtil::getUniqueChildElementByName(layout, "md:sdfs", false, false) : nullptr;
  // Takes the first child element whatever its name, as the input may hold something else there.
  // With no element at all the answer is null and the input is passed over.
  return sdfs ? sdfs->getFirstElementChild() : nullptr;
}

// The numbers compared before and after the round trip. Positions, sizes and texts are not part of
// it, so a change in those goes unnoticed.
struct Counts {
  int blocks;
  int nets;
  int texts;
  bool operator!=(const Counts& other) const {
    return blocks != other.blocks || nets != other.nets || texts != other.texts;
  }
};

Counts counts(const Model& model) {
  return Counts{model.actorContainer()->numChildren(), model.netContainer()->numChildren(),
                model.textContainer()->numChildren()};
}

/// Reads the element as a layout of a fresh read of the document's model part; null when refused.
ModelPtr read(DOMDocument* document, DOMElement* element, canvo::project::Project& project,
              morlin::model::ProjectPtr* modelProject,
              boost::shared_ptr<morlin::gen::session::SerializationIdSession>* session) {
  *session = morlin::gen::session::SerializationIdSession::create();
  // The model part comes from the fixture, so an exception here is a failure of the run. In the
  // second try block the layout comes from the input, and an exception there is an ordinary
  // refusal.
  try {
    *modelProject =
        morlin::model::Project::create(document->getDocumentElement(), *session, util::XTime(0.01));
    if ((*modelProject)->getSDFModelsBegin() == (*modelProject)->getSDFModelsEnd()) {
      fuzz::fail("the fixture's model part lost its diagram");
    }
  } catch (const util::Exception& error) {
    fuzz::fail(std::string("the fixture's model part does not read: ") + error.what());
  }
  try {
    // The session is the one the model part was just read with, so that the layout is read against
    // the same ids. It goes back to the caller, who needs it again for writing.
    return Model::create(*(*modelProject)->getSDFModelsBegin(), element, &project, *session);
  } catch (const util::Exception&) {
    return ModelPtr();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool initialised = [] {
    fuzz::qtApplication();
    fuzz::FuzzSetup::instance();
    util::DeprecatedTypeMap::init();
    morlin::model::TypeRegistry::loadTypes(boost::filesystem::path(VANTEL_CONFIG_DIR) / "types.xml");
    morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(VANTEL_UNITS_DIR);
    morlin::device::model::DeviceTypeRegistry::singleton()->loadDeviceTypes(VANTEL_DEVICES_DIR);
    tessil::Log::registerReceiver([](tessil::Log::LogMessageVerbosity, const std::string&) {},
                                  tessil::Log::VerbosityAlways);
    return true;
  }();
  (void)initialised;

  // Must follow the initialisation above, since the first call builds blocks from the loaded
  // types.
  const Fixture& parts = fixture();
  const std::string text =
      kHead + parts.before + std::string(reinterpret_cast<const char*>(data), size) + parts.after + kTail;
  fuzz::DocumentHolder document(
      fuzz::FuzzSetup::instance().load(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  if (!document.get()) {
    return 0;
  }
  DOMElement* const element = layoutElement(document.get());
  if (!element) {
    return 0;
  }
  // The models below are given this project's address. Locals are destroyed in reverse order, so
  // its place before them keeps it alive until they have let go.
  canvo::project::Project project;
  project.createPlainProject();
  morlin::model::ProjectPtr modelProject;
  boost::shared_ptr<morlin::gen::session::SerializationIdSession> session;
  const ModelPtr model = read(document.get(), element, project, &modelProject, &session);
  if (!model) {
    return 0;
  }
  // What was read writes again, and reads back alike.
  DOMElement* const sdfs = static_cast<DOMElement*>(element->getParentNode());
  try {
    // Writes into the parent of the element that was read, so the old and the new layout then
    // stand side by side in one document.
    model->toXml(sdfs, session, QByteArray(), -1, false);
  } catch (const util::Exception& error) {
    fuzz::fail(std::string("a layout that was read does not write: ") + error.what());
  }
  // Takes the last child because the first is still the input's own element. The same model part
  // and session are used, so just the layout makes the round trip. There is no try block: an
  // exception here leaves the function and ends the run.
  const ModelPtr again = Model::create(model->getModel(), sdfs->getLastElementChild(), &project, session);
  if (counts(*again) != counts(*model)) {
    fuzz::fail("a layout written and read again has other blocks, nets or comments");
  }
  return 0;
}
