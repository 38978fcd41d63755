// Diagram sections of project files: the input is the body of a document with the md prefix
// bound, holding md:utspecs and md:sdfs. The md:sdfs element is read into a small project whose
// device "Blocks" offers a variant of each of three unit types ("Pass": in, out of int16;
// "Generic": template T of int16 or float, inputs a, b: T, output out: T, state s: T; "Source":
// out of int16). Programs that read are written again, read into a second such project and written
// once more; both texts must be equal.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <boost/filesystem/path.hpp>
#include <xercesc/dom/DOM.hpp>

#include "FuzzSetup.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/Project.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/model/TypeTemplate.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/BasicActorType.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/XMLGenerator.h"
#include "tessil/DeprecatedTypeMap.h"
#include "tessil/Exception.h"
#include "tessil/Log.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/XmlSerializer.h"

using morlin::gen::session::SerializationIdSession;
using XERCES_CPP_NAMESPACE::DOMDocument;
using XERCES_CPP_NAMESPACE::DOMElement;

namespace {

// Compares two written texts, not the input with a text, because the input may be spelt in ways
// the writer does not keep. Data goes from the parsed input into one project, from there into a
// new document, and from that document into a second project that writes again. The unit types
// live in a registry shared by all runs, while projects, devices and programs are made anew for
// every input. A refusal of the input ends the run quietly; a refusal of written text is a
// failure.
const char kModelNamespace[] = "http://vantel.invalid/schema/model";
const char kHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                     "<root xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                     " xsi:noNamespaceSchemaLocation=\"fuzz.xsd\""
                     " xmlns:md=\"http://vantel.invalid/schema/model\">";
const char kTail[] = "</root>";
const char* const kUnitTypes[] = {"Pass", "Generic", "Source"};

morlin::model::TypePtr catalogueType(const char* xmlId) {
  return morlin::model::TypeRegistry::singleton().getType(util::XmlString(xmlId));
}

// Runs once, after the type catalogue is loaded, because it looks up int16 and float there.
void registerUnitTypes() {
  const morlin::model::TypePtr int16 = catalogueType("int16");
  const morlin::model::TypePtr floatType = catalogueType("float");
  if (!int16 || !floatType) {
    fuzz::fail("the type catalogue lacks int16 or float");
  }
  const auto pass = morlin::sdf::BasicActorType::create(util::XmlString("Pass"));
  pass->addInConnectorType(int16, "in");
  pass->addOutConnectorType(int16, "out");
  const auto source = morlin::sdf::BasicActorType::create(util::XmlString("Source"));
  source->addOutConnectorType(int16, "out");
  const auto generic = morlin::sdf::BasicActorType::create(util::XmlString("Generic"));
  const morlin::model::TypePtr created = morlin::model::TypeTemplate::create(util::XmlString("T"));
  // The cast holds because TypeTemplate::create has just made the object; it is answered as a
  // pointer to the general type.
  auto& typeTemplate = static_cast<morlin::model::TypeTemplate&>(*created);
  typeTemplate.addSpecialization(int16->getId(true));
  typeTemplate.addSpecialization(floatType->getId(true));
  typeTemplate.setDefaultSpecializationId(int16->getId(true));
  // T starts as int16, with float as the other choice.
  typeTemplate.setCurrentSpecializationId(int16->getId(true));
  // The same object is registered as T and used for both inputs, the output and the state, which
  // ties their types to one template.
  generic->addType(created->getId(true), util::XmlString("T"), created);
  generic->addInConnectorType(created, "a");
  generic->addInConnectorType(created, "b");
  generic->addOutConnectorType(created, "out");
  generic->addStateVariableType(created, "s");
  for (const morlin::sdf::ActorTypePtr& type :
       std::vector<morlin::sdf::ActorTypePtr>{pass, source, generic}) {
    // SmallProject asks for its variants by these XML ids, so the registration must come before
    // the first project is made.
    morlin::sdf::ActorTypeRegistry::singleton()->addType(type->getId(), type->getXmlId(), type);
  }
}

// A project with the device "Blocks" and its three dynamic variants.
struct SmallProject {
  SmallProject() : project(morlin::model::Project::create()) {
    // Created in the body because it needs the finished project's pointer.
    device =
        morlin::device::model::DeviceInstance::create({}, project.get(), util::XmlString("Blocks"), nullptr);
    project->addDeviceInstance(device);
    for (const char* type : kUnitTypes) {
      device->addDynamicActorVariant(util::XmlString(type), util::XmlString(type), false, true,
                                     util::XmlString(), util::XmlString(), 0, nullptr);
    }
  }
  ~SmallProject() {
    // Device and programs were made with a plain pointer to the project, so this object's
    // references to them are dropped before the one to the project.
    programs.clear();
    device.reset();
    project.reset();
  }
  void read(DOMElement* sdfs) {
    // When this throws, nothing has been assigned or added to the project yet.
    programs = morlin::sdf::Model::readPrograms(project.get(), sdfs, SerializationIdSession::create());
    for (const morlin::sdf::ModelPtr& program : programs) {
      project->addSDFModel(program);
    }
  }
  /// Writes the sections into a new document held by `document`; answers the document's text.
  std::string write(std::unique_ptr<fuzz::DocumentHolder>& document) const {
    util::XmlSerializer& serializer = fuzz::FuzzSetup::instance().serializer();
    // The holder belongs to the caller, since the second project reads from the nodes of this
    // document after the function has returned.
    document.reset(new fuzz::DocumentHolder(serializer.getDOMImplementation()->createDocument(
        util::XmlString(kModelNamespace), util::XmlString("md:model"), nullptr)));
    DOMDocument* const written = document->get();
    DOMElement* const root = written->getDocumentElement();
    DOMElement* const utspecs =
        written->createElementNS(util::XmlString(kModelNamespace), util::XmlString("md:utspecs"));
    DOMElement* const sdfs =
        written->createElementNS(util::XmlString(kModelNamespace), util::XmlString("md:sdfs"));
    root->appendChild(utspecs);
    root->appendChild(sdfs);
    // Both texts are written in the order given by programsInFileOrder and with a new session, so
    // that ids handed out while reading are not carried into the comparison.
    morlin::sdf::XMLGenerator::writeSections(morlin::sdf::XMLGenerator::programsInFileOrder(*project),
                                             utspecs, sdfs, SerializationIdSession::create());
    const tyk::core::memory::ByteArray bytes = serializer.saveToMem(written);
    return std::string(bytes.constData_s(), static_cast<std::size_t>(bytes.size()));
  }

  morlin::model::ProjectPtr project;
  morlin::device::model::DeviceInstancePtr device;
  std::vector<morlin::sdf::ModelPtr> programs;
};

// Looks at direct children and answers the first match, or null, also for a null element. The name
// is compared with its prefix, so an element of the same namespace under another prefix is not
// found.
DOMElement* childNamed(DOMElement* element, const char* name) {
  for (DOMElement* child = element ? element->getFirstElementChild() : nullptr; child;
       child = child->getNextElementSibling()) {
    if (util::XmlString(name) == child->getTagName()) {
      return child;
    }
  }
  return nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool initialised = [] {
    fuzz::FuzzSetup::instance();
    util::DeprecatedTypeMap::init();
    // Must come before registerUnitTypes, which fails the run when int16 or float is missing.
    morlin::model::TypeRegistry::loadTypes(boost::filesystem::path(VANTEL_CONFIG_DIR) / "types.xml");
    registerUnitTypes();
    return true;
  }();
  (void)initialised;
  std::string text(kHead);
  text.append(reinterpret_cast<const char*>(data), size);
  text.append(kTail);
  fuzz::DocumentHolder document(
      fuzz::FuzzSetup::instance().load(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  if (!document.get()) {
    return 0;
  }
  DOMElement* const sdfs = childNamed(document.get()->getDocumentElement(), "md:sdfs");
  if (!sdfs) {
    return 0;
  }
  // Declared outside the block below so that the document outlives the first project and can still
  // be read by the second.
  std::unique_ptr<fuzz::DocumentHolder> written;
  std::string first;
  {
    // The block ends this project's life before the second is created, so the second reading has
    // just the document to go by.
    SmallProject small;
    try {
      small.read(sdfs);
    } catch (const util::Exception&) {
      return 0;
    }
    first = small.write(written);
  }
  SmallProject again;
  try {
    // The element is present in any case, as write appends md:sdfs even for a project without
    // programs.
    again.read(childNamed(written->get()->getDocumentElement(), "md:sdfs"));
  } catch (const util::Exception& e) {
    fuzz::fail(std::string("written programs do not read back: ") + e.what());
  }
  std::unique_ptr<fuzz::DocumentHolder> rewritten;
  // Compares the whole text, so a single changed id, attribute or order of elements counts as a
  // difference.
  if (again.write(rewritten) != first) {
    fuzz::fail("programs written, read and written again differ");
  }
  return 0;
}
