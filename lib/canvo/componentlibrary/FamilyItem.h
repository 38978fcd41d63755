#ifndef CANVO_COMPONENTLIBRARY_FAMILYITEM_H
#define CANVO_COMPONENTLIBRARY_FAMILYITEM_H

#include "canvo/componentlibrary/Item.h"
#include "morlin/sdf/model/ActorType.h"

namespace canvo {
namespace componentlibrary {

/// A family of blocks under a device ("Arithmetic", "Logic"): groups the variant rows whose unit
/// types name that family, so that a device with a hundred blocks lists a dozen rows. It keeps the
/// family's name as the unit types give it and shows it in the current language.
class FamilyItem : public Item {
public:
  /// `name`: the family as the unit type `type` names it; the caption is its translation.
  FamilyItem(sdf::model::Model* model, const QString& name, const morlin::sdf::ActorTypeId& type);

  /// The family's name as the unit types give it, whatever the language.
  QString name() const;
  QString getCaption() const override;
  /// The caption and the untranslated name: a search finds the family in either language.
  QStringList getKeyWords() const override;
  /// The device of the row above: a family is part of its device, but no device of its own.
  project::Device* getDevice(bool* own = nullptr) const override;

private:
  QString _name;
  morlin::sdf::ActorTypeId _type;
};

} // namespace componentlibrary
} // namespace canvo

#endif
