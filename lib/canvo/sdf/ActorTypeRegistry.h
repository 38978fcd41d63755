#ifndef CANVO_SDF_ACTORTYPEREGISTRY_H
#define CANVO_SDF_ACTORTYPEREGISTRY_H

#include <QString>

#include "morlin/sdf/model/ActorType.h"
#include "tessil/UniqueId.h"

namespace canvo {
namespace sdf {

/// The editor's side of the unit-type registry: the translations of unit types.
class ActorTypeRegistry {
public:
  static ActorTypeRegistry* singleton();
  static void init();
  static void done();
  static bool initialized();

  /// The text in the unit type's own translations when they hold it, else in the general ones.
  QString tr(const util::UniqueId<morlin::sdf::ActorType>& id, const QString& text) const;
  /// The text in the general translations of unit types.
  QString tr(const QString& text) const;

private:
  ActorTypeRegistry() = default;
};

} // namespace sdf
} // namespace canvo

#endif
