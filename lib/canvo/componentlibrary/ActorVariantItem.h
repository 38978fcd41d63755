#ifndef CANVO_COMPONENTLIBRARY_ACTORVARIANTITEM_H
#define CANVO_COMPONENTLIBRARY_ACTORVARIANTITEM_H

#include <string>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "canvo/componentlibrary/Item.h"
#include "morlin/sdf/model/ActorType.h"
#include "tessil/UniqueId.h"

namespace morlin {
namespace model {
class GlobalVariable;
}
namespace sdf {
class ActorVariantDescriptor;
}
} // namespace morlin

namespace canvo {
namespace componentlibrary {

/// One column of a variant's row: caption, remaining quantity or use count by its column.
class DeviceItem;

class ActorVariantItem : public Item {
public:
  typedef util::UniqueId<morlin::sdf::ActorVariantDescriptor> VariantId;

  ActorVariantItem(sdf::model::Model* model, const boost::shared_ptr<morlin::sdf::ActorVariantDescriptor>& avd,
                   QStandardItem* parent);

  int type() const override;
  const QIcon& icon() const override;
  QString getCaption() const override;
  int getQuantity() const override;
  int getUseCount() const override;
  QString getTypeName() const override;
  QString getXmlId() const override;
  unsigned int getSkill() const override;
  project::Device* getDevice(bool* own = nullptr) const override;
  QStringList getKeyWords() const override;
  QString actorVariantName() const override;
  QString getToolTip() const override;

  VariantId variantId() const;
  /// The null id without a variant.
  morlin::sdf::ActorTypeId getTypeId() const;
  /// Drag-enabled exactly while the remaining quantity is not 0.
  void updateDragStatus();
  /// The family the unit type's description files it under ("family" annotation, translated);
  /// empty for none.
  QString family() const;
  /// The same family as the unit type names it, untranslated.
  QString familyName() const;

private:
  /// The device row the variant belongs to, above a family row if there is one.
  const DeviceItem* owningDevice() const;

  boost::shared_ptr<morlin::sdf::ActorVariantDescriptor> _avd;
  // A variable-device variant's global variable; the variable device removes the variant, and
  // so this item, when the variable goes.
  boost::weak_ptr<morlin::model::GlobalVariable> _variable;
  bool _reader = false;
  mutable std::string _lastName;
  mutable QString _prefix;
  unsigned int _skill = 0;
  mutable bool _iconMade = false;
};

} // namespace componentlibrary
} // namespace canvo

#endif
