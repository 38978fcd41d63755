/*
 * Turns a drag's model address and two ids into a fixed-size payload and back. Reading goes in two
 * stages: fromData only parses the numbers, and decode then compares the address and looks the
 * variant up before it builds a descriptor bound to the receiver. The drag-data overload extracts
 * the bytes and ends in the same checks.
 */
#include "canvo/sdf/model/DragActorDescriptor.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

#include "canvo/sdf/model/Model.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/Model.h"

namespace canvo {
namespace sdf {
namespace model {

const char* const DragActorDescriptor::MIME_TYPE = "application/x-dragactordescriptor";

DragActorDescriptor::DragActorDescriptor(Model* model, const morlin::sdf::ActorTypeId& actorId,
                                         const VariantId& variantId)
    : _model(model), _address(addressOf(model)), _actorId(actorId), _variantId(variantId) {}

DragActorDescriptor::DragActorDescriptor(std::uint64_t address, const morlin::sdf::ActorTypeId& actorId,
                                         const VariantId& variantId)
    : _address(address), _actorId(actorId), _variantId(variantId) {}

std::uint64_t DragActorDescriptor::addressOf(const Model* model) {
  return static_cast<std::uint64_t>(reinterpret_cast<quintptr>(model));
}

QByteArray DragActorDescriptor::data() const {
  // QDataStream writes big-endian by default, and the widths 8 + 4 + 4 must add up to
  // PAYLOAD_SIZE, or fromData refuses what data wrote. A change of field order has to be made in
  // fromData too.
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out << quint64(_address) << quint32(_actorId.toUnsignedInt()) << quint32(_variantId.toUnsignedInt());
  return bytes;
}

boost::optional<DragActorDescriptor> DragActorDescriptor::fromData(const QByteArray& bytes) {
  if (bytes.size() != PAYLOAD_SIZE) {
    return boost::none;
  }
  QDataStream in(bytes);
  quint64 address = 0;
  quint32 actor = 0;
  quint32 variant = 0;
  in >> address >> actor >> variant;
  if (in.status() != QDataStream::Ok) {
    return boost::none;
  }
  return DragActorDescriptor(address, morlin::sdf::ActorTypeId::fromUnsignedInt(actor),
                             VariantId::fromUnsignedInt(variant));
}

boost::optional<DragActorDescriptor> DragActorDescriptor::decode(const QByteArray& bytes, Model& receiver) {
  const auto read = fromData(bytes);
  // Null ids are refused here, before the registry is asked for the variant.
  if (!read || read->_address != addressOf(&receiver) || !read->_variantId || !read->_actorId) {
    return boost::none;
  }
  const auto program = receiver.getModel();
  if (!program || !program->getProject() || !program->getProject()->actorVariantRegistry()) {
    return boost::none;
  }
  const auto variant = program->getProject()->actorVariantRegistry()->getType(read->_variantId);
  // A registered variant is not enough: one that belongs to another diagram of the same project is
  // refused here.
  if (!variant || variant->sdfModel() != program.get() || variant->actorTypeId() != read->_actorId) {
    return boost::none;
  }
  // Built anew with the public constructor, because the descriptor from fromData has a null
  // model().
  DragActorDescriptor accepted(&receiver, read->_actorId, read->_variantId);
  return accepted;
}

boost::optional<DragActorDescriptor> DragActorDescriptor::decode(const QMimeData* mime, Model& receiver) {
  if (!mime || !mime->hasFormat(QString::fromLatin1(MIME_TYPE))) {
    return boost::none;
  }
  return decode(mime->data(QString::fromLatin1(MIME_TYPE)), receiver);
}

} // namespace model
} // namespace sdf
} // namespace canvo
