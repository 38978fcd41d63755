#ifndef CANVO_SDF_MODEL_DRAGACTORDESCRIPTOR_H
#define CANVO_SDF_MODEL_DRAGACTORDESCRIPTOR_H

#include <cstdint>

#include <QByteArray>
#include <QString>

#include <boost/optional.hpp>

#include "morlin/sdf/model/ActorType.h"
#include "tessil/UniqueId.h"

class QMimeData;

namespace morlin {
namespace sdf {
class ActorVariantDescriptor;
}
} // namespace morlin

namespace canvo {
namespace sdf {
namespace model {

class Model;

/// What a drag from a diagram's component library carries: the editor model that offers the block,
/// the block's unit type and its unit variant.
///
/// The payload is 16 bytes, big-endian: the offering model's address as an unsigned 64-bit number,
/// then the numbers of the unit-type id and of the variant id, unsigned 32-bit each. Ids and the
/// address mean something only inside the process that made them. Any program can offer this MIME
/// type, so a receiver decodes it with `decode`, which compares the address with its own model as
/// a number (it never becomes a pointer) and checks the variant against the project.
class DragActorDescriptor {
public:
  typedef util::UniqueId<morlin::sdf::ActorVariantDescriptor> VariantId;

  static const char* const MIME_TYPE; // "application/x-dragactordescriptor"
  static const int PAYLOAD_SIZE = 16;

  DragActorDescriptor(Model* model, const morlin::sdf::ActorTypeId& actorId, const VariantId& variantId);

  /// The 16-byte payload.
  QByteArray data() const;

  /// The three numbers of a payload of exactly 16 bytes, or nothing. The result names no model
  /// (`model()` is null); only `modelAddress()` holds the number read.
  static boost::optional<DragActorDescriptor> fromData(const QByteArray& bytes);

  /// The payload accepted by `receiver`, or nothing: exactly 16 bytes, the address equal to the
  /// receiver's, the variant registered in the receiver's project, bound to the receiver's diagram
  /// and of the unit type named. The result's `model()` is the receiver.
  static boost::optional<DragActorDescriptor> decode(const QByteArray& bytes, Model& receiver);
  /// The same for the payload entry of drag data; nothing when there is none.
  static boost::optional<DragActorDescriptor> decode(const QMimeData* mime, Model& receiver);

  /// The model that offers the block; null for a descriptor only read by `fromData`.
  Model* model() const { return _model; }
  std::uint64_t modelAddress() const { return _address; }
  const morlin::sdf::ActorTypeId& actorId() const { return _actorId; }
  const VariantId& variantId() const { return _variantId; }

  /// The address number of a model, as a payload carries it.
  static std::uint64_t addressOf(const Model* model);

private:
  DragActorDescriptor(std::uint64_t address, const morlin::sdf::ActorTypeId& actorId, const VariantId& variantId);

  Model* _model = nullptr;
  std::uint64_t _address = 0;
  morlin::sdf::ActorTypeId _actorId;
  VariantId _variantId;
};

} // namespace model
} // namespace sdf
} // namespace canvo

#endif
