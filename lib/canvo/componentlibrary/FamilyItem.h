#ifndef CANVO_COMPONENTLIBRARY_FAMILYITEM_H
#define CANVO_COMPONENTLIBRARY_FAMILYITEM_H

#include "canvo/componentlibrary/Item.h"

namespace canvo {
namespace componentlibrary {

/// A family of blocks under a device ("Arithmetic", "Logic"): groups the variant rows whose unit
/// types name that family, so that a device with a hundred blocks lists a dozen rows.
class FamilyItem : public Item {
public:
  FamilyItem(sdf::model::Model* model, const QString& caption);

  QString getCaption() const override;
  /// The device of the row above: a family is part of its device, but no device of its own.
  project::Device* getDevice(bool* own = nullptr) const override;

private:
  QString _caption;
};

} // namespace componentlibrary
} // namespace canvo

#endif
