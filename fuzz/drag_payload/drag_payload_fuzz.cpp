// Drag payloads offered to a diagram: any program can offer the MIME type, so the bytes are outside
// input. The first input byte picks how the rest is used: as the payload as it stands, or as the
// payload with its address field replaced by the receiving diagram's own (so that the variant and
// unit-type checks are reached). A payload the diagram accepts must name a variant of its project,
// bound to it, of the unit type named, and must encode back to the same bytes. Further flag bits put
// a registered variant's ids into the payload, so that accepted payloads are reached too.
#include <cstddef>
#include <cstdint>
#include <iterator>

#include <QByteArray>
#include <QDataStream>
#include <QMimeData>

#include <boost/filesystem/path.hpp>

#include "FuzzQtApplication.h"
#include "FuzzSetup.h"
#include "canvo/project/Project.h"
#include "canvo/sdf/model/DragActorDescriptor.h"
#include "canvo/sdf/model/Model.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/Project.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/Model.h"
#include "tessil/DeprecatedTypeMap.h"
#include "tessil/Log.h"

using canvo::sdf::model::DragActorDescriptor;

namespace {

canvo::sdf::model::Model& receiver() {
  static canvo::project::Project project;
  static const canvo::sdf::model::ModelPtr model = [] {
    project.createPlainProject();
    return project.getModelController(*project.morlinProject()->getSDFModelsBegin());
  }();
  if (!model) {
    fuzz::fail("the plain project has no diagram");
  }
  return *model;
}

QByteArray bigEndian(quint32 value) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out << value;
  return bytes;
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
  canvo::sdf::model::Model& model = receiver();
  if (size == 0) {
    return 0;
  }
  QByteArray bytes(reinterpret_cast<const char*>(data + 1), int(size - 1));
  if ((data[0] & 1) != 0 && bytes.size() >= 8) {
    QByteArray address;
    QDataStream out(&address, QIODevice::WriteOnly);
    out << quint64(DragActorDescriptor::addressOf(&model));
    bytes.replace(0, 8, address);
  }
  if ((data[0] & 2) != 0 && bytes.size() >= 16) {
    // Names the n-th registered variant (n from the variant field), with its own unit type unless
    // the next flag asks to keep the unit type read.
    const auto registry = model.getModel()->getProject()->actorVariantRegistry();
    std::size_t count = 0;
    for (auto it = registry->getByIdBegin(); it != registry->getByIdEnd(); ++it) {
      ++count;
    }
    if (count > 0) {
      QDataStream in(bytes.mid(12, 4));
      quint32 n = 0;
      in >> n;
      auto it = registry->getByIdBegin();
      std::advance(it, n % count);
      if ((data[0] & 4) == 0) {
        bytes.replace(8, 4, bigEndian(it->second->actorTypeId().toUnsignedInt()));
      }
      bytes.replace(12, 4, bigEndian(it->first.toUnsignedInt()));
    }
  }

  const auto read = DragActorDescriptor::fromData(bytes);
  if (read.is_initialized() != (bytes.size() == 16)) {
    fuzz::fail("fromData took a payload that is not 16 bytes, or refused one that is");
  }
  if (read && read->data() != bytes) {
    fuzz::fail("a read payload encodes to other bytes");
  }

  QMimeData mime;
  mime.setData(QString::fromLatin1(DragActorDescriptor::MIME_TYPE), bytes);
  const auto accepted = DragActorDescriptor::decode(&mime, model);
  if (accepted.is_initialized() != DragActorDescriptor::decode(bytes, model).is_initialized()) {
    fuzz::fail("the drag data and its bytes are judged differently");
  }
  if (accepted) {
    const auto variant = model.getModel()->getProject()->actorVariantRegistry()->getType(accepted->variantId());
    if (!variant || variant->sdfModel() != model.getModel().get() ||
        variant->actorTypeId() != accepted->actorId() || accepted->model() != &model ||
        accepted->data() != bytes) {
      fuzz::fail("an accepted payload names no variant of the receiving diagram");
    }
  }
  return 0;
}
