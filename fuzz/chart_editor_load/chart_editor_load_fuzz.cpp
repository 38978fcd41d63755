// Charts as the chart editor model sees them: the input is the body of a document with the md
// prefix bound; each top-level element is read as an md:sfc element, wrapped by the chart editor
// model, laid out, and every role of every item is read.
#include <cstddef>
#include <cstdint>
#include <string>

#include <xercesc/dom/DOM.hpp>

#include <boost/filesystem/path.hpp>

#include "FuzzQtApplication.h"
#include "FuzzSetup.h"
#include "canvo/sfc/model/Model.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/Project.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sfc/model/Model.h"
#include "tessil/DeprecatedTypeMap.h"
#include "tessil/Exception.h"
#include "tessil/Log.h"
#include "tessil/XmlString.h"

using morlin::gen::session::SerializationIdSession;
using XERCES_CPP_NAMESPACE::DOMElement;

namespace {

// The root element lets the input hold several elements side by side, and it declares the md
// prefix, without which a namespace-aware parser would reject names such as md:sfc.
const char kHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                     "<root xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                     " xsi:noNamespaceSchemaLocation=\"fuzz.xsd\""
                     " xmlns:md=\"http://vantel.invalid/schema/model\">";
const char kTail[] = "</root>";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Done once per process, since the application object and the loaded types serve all inputs; the
  // empty receiver swallows the log messages it is given.
  static const bool initialised = [] {
    fuzz::qtApplication();
    fuzz::FuzzSetup::instance();
    util::DeprecatedTypeMap::init();
    morlin::model::TypeRegistry::loadTypes(boost::filesystem::path(VANTEL_CONFIG_DIR) / "types.xml");
    tessil::Log::registerReceiver([](tessil::Log::LogMessageVerbosity, const std::string&) {},
                                  tessil::Log::VerbosityAlways);
    return true;
  }();
  (void)initialised;
  fuzz::FuzzSetup& setup = fuzz::FuzzSetup::instance();
  std::string text(kHead);
  text.append(reinterpret_cast<const char*>(data), size);
  text.append(kTail);
  fuzz::DocumentHolder document(setup.load(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  // Without a first child element the loop body never runs. Each element gets its own project,
  // diagram and id session, so nothing read from one element carries over to its siblings.
  for (DOMElement* element = document.firstChild(); element; element = element->getNextElementSibling()) {
    const morlin::model::ProjectPtr project = morlin::model::Project::create();
    const auto diagram = morlin::sdf::Model::create(project.get(), util::XmlString("P"));
    project->addSDFModel(diagram);
    const auto session = SerializationIdSession::create();
    // The diagram is entered under this id before the chart is read with the same session, so that
    // an element of the input can refer to it.
    session->addSDFModel(diagram.get(), util::XmlString("sdfmodel_p"), false, true);
    morlin::sfc::ModelPtr chart;
    try {
      chart = morlin::sfc::Model::create(project.get(), element, session, util::XTime(0.01));
    } catch (const util::Exception&) {
      // An element refused with util::Exception ends only its own round; the next sibling is still
      // tried. Other exception types are not caught.
      continue;
    }
    // The editor model is made without an editor project here, so laying out and reading roles
    // must work with a null one.
    const canvo::sfc::model::ModelPtr model = canvo::sfc::model::Model::create(chart, nullptr);
    model->layoutChanged();
    for (const auto& item : model->items()) {
      // Goes through every number from 0 up to and including ProtectionRole.
      for (int role = 0; role <= canvo::sfc::model::ProtectionRole; ++role) {
        model->data(item->index(), role);
      }
    }
    for (int role = 0; role <= canvo::sfc::model::ProtectionRole; ++role) {
      // Reads each role once more through the null index, which must be answered without an item
      // behind it.
      model->data(canvo::sfc::model::ModelIndex::null, role);
    }
  }
  return 0;
}
