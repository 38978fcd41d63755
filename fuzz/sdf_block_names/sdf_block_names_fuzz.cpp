// Block names from project files and typing: the input is up to eight names, one a line, given in
// turn to four "Addition" blocks of one diagram. Every renaming must end, and afterwards the
// blocks' names must differ from each other.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <QPointF>
#include <QSize>
#include <QString>

#include <boost/filesystem/path.hpp>

#include "FuzzQtApplication.h"
#include "FuzzSetup.h"
#include "canvo/project/Device.h"
#include "canvo/project/Project.h"
#include "canvo/sdf/model/ActorItem.h"
#include "canvo/sdf/model/Model.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/Project.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "tessil/DeprecatedTypeMap.h"
#include "tessil/Log.h"
#include "tessil/XmlString.h"

using namespace canvo::sdf::model;

// Cuts the bytes at newlines into names and gives them to the blocks through the model's setData
// with NameRole. After each renaming the check reads the names back from the blocks, since the
// name a block ends up with may differ from the one asked for. The registries are loaded once,
// while project and blocks are new for every input, so no name carries over from an earlier run.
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

  std::vector<std::string> names;
  std::string current;
  // An empty line counts as an empty name, and input after the eighth name is ignored: "A\n\nB"
  // gives "A", "" and, from the step below, "B".
  for (std::size_t i = 0; i < size && names.size() < 8; ++i) {
    if (data[i] == '\n') {
      names.push_back(current);
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  // The last name needs no newline, so an empty input still gives one empty name, and "A\n" gives
  // "A" and "".
  if (names.size() < 8) {
    names.push_back(current);
  }

  canvo::project::Project project;
  project.createPlainProject();
  const ModelPtr model = project.getModelController(*project.morlinProject()->getSDFModelsBegin());
  const auto typeId =
      morlin::sdf::ActorTypeRegistry::singleton()->getId(util::XmlString("TYK GmbH Basic Addition"));
  const auto device = project.devices().front()->deviceInstance().get();
  const auto variant = project.morlinProject()->actorVariantRegistry()->getAVD(
      model->getModel(), typeId, util::XmlString("Addition"), device);
  if (!variant) {
    fuzz::fail("the Generic device offers no Addition");
  }
  std::vector<ActorItemPtr> blocks;
  for (int i = 0; i < 4; ++i) {
    // All four blocks share type and variant. They stand at x = 0, 60, 120 and 180; QSize(-1, -1)
    // is Qt's invalid size.
    blocks.push_back(
        model->addActorItem(typeId, QPointF(60 * i, 0), QSize(-1, -1), device, variant->id(), false));
    if (!blocks.back()) {
      fuzz::fail("a block is refused");
    }
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Malformed UTF-8 becomes U+FFFD here, so different byte strings can ask for the same name.
    const QString name = QString::fromUtf8(names[i].data(), static_cast<int>(names[i].size()));
    // Names 0 and 4 go to block 0, names 1 and 5 to block 1, so a block can be renamed twice.
    // Checking inside the loop catches a clash that a later renaming would remove.
    model->setData(blocks[i % blocks.size()]->index(), name, NameRole);
    std::set<std::string> seen;
    for (const ActorItemPtr& block : blocks) {
      if (!seen.insert(block->data(NameRole).toString().toStdString()).second) {
        fuzz::fail("two blocks of one diagram bear the same name");
      }
    }
  }
  return 0;
}
