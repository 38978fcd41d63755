/*
 * Presents one morlin variable as a diagram item: data reads name, type and value straight from
 * the variable, and on_notify turns the variable's notifications into changed roles. A user's
 * change starts in write or setVariableProperty, which push an undo command or go to the model at
 * once. setData is the end of that path: it touches the execution or the variable itself and
 * records no undo. Values reach a running execution only, while properties are set on the variable
 * under the actor's lock.
 */
#include "canvo/sdf/model/VariableItem.h"

#include "canvo/project/Execution.h"
#include "canvo/project/Project.h"
#include "canvo/sdf/model/ActorItem.h"
#include "canvo/sdf/model/Model.h"
#include "canvo/sdf/model/actions/SetData.h"
#include "canvo/sdf/model/actions/SetProperty.h"
#include "canvo/variablemanager/ValueText.h"
#include "morlin/model/Type.h"
#include "morlin/model/Variable.h"
#include "morlin/sdf/model/Actor.h"
#include "tyk/core/variant/Converter.h"

namespace canvo {
namespace sdf {
namespace model {

VariableItem::VariableItem(Model* model, ModelItem* parent, morlin::model::Variable* variable, ItemType type,
                           Registration registration)
    : ModelItem(model, parent, type, nullptr), project::Variable(variable, registration) {}

VariableItem::~VariableItem() = default;

// The cast is unchecked, so an item of this class must sit exactly two levels below its actor.
// Without a parent or grandparent the answer is null, which the callers in this class test for.
ActorItem* VariableItem::actorItem() const {
  return parent() ? static_cast<ActorItem*>(parent()->parent()) : nullptr;
}

project::Project* VariableItem::project() const { return model()->project(); }

void VariableItem::write(const tyk::core::variant::Variant& value) {
  if (!writeToModel()) {
    return;
  }
  // The comparison is by variant id and not by content, so a separate variant with an equal text
  // but another id still makes an undo step.
  if (read().id() == value.id()) {
    return;
  }
  model()->pushUndoAction(
      new actions::SetData(model(), getPtr(), QVariant::fromValue(value), ValueRole, setValueText(value)));
}

QString VariableItem::setValueText(const tyk::core::variant::Variant& value) const {
  // The three texts go into one arg call, which fills the places in a single pass; a name or value
  // that itself contains "%2" is left as it is.
  return tr("Set value of \"%1\" to \"%2\" in \"%3\".")
      .arg(data(NameRole).toString(), QString::fromStdString(value.toString()),
           model()->data(ModelIndex::null, NameRole).toString());
}

tyk::core::variant::Variant VariableItem::getVariableProperty(const std::string& name) const {
  return modelVariable()->getProperty(name);
}

bool VariableItem::setVariableProperty(const std::string& name, const tyk::core::variant::Variant& value) {
  if (allowPropertyUndo(name)) {
    model()->pushUndoAction(new actions::SetProperty(model(), getPtr(), name, value));
  } else {
    // The name and value travel as one pair, the form that the PropertyRole case of setData takes
    // apart again. Nothing is put on the undo stack here.
    model()->setData(index(), QVariant::fromValue(PropertyValue(name, value)), PropertyRole);
  }
  return true;
}

QString VariableItem::valueText() const {
  const tyk::core::variant::Variant value = read();
  const auto& type = modelVariable()->getType();
  if (!type) {
    return QString();
  }
  // The value is converted to the variable's declared type first, so the text shows it as that
  // type and not as whatever type the variant happens to hold.
  const tyk::core::variant::Variant converted =
      tyk::core::variant::Converter::singleton().convert(value, type->getXmlId(false).toStdString());
  if (converted.isEmpty()) {
    return QString();
  }
  return variablemanager::shownValue(QString::fromStdString(type->getXmlId(false).toStdString()),
                                     QString::fromStdString(converted.toString()));
}

void VariableItem::setData(const QVariant& value, DataRole role) {
  switch (role) {
  case TypeNameRole:
    setType(value.toString());
    break;
  case ValueRole: {
    project::Project* const owner = project();
    if (!owner) {
      break;
    }
    // The mutex is taken before the mode and the execution are looked at and held until the write
    // is done, so test and write form one step. In edit mode or without an execution the value is
    // dropped silently.
    project::ExecutionLock lock(owner->getExecutionMutex());
    if (owner->getMode() != project::Project::EditMode && owner->execution()) {
      owner->execution()->write(modelVariable()->getPtr(), value.value<tyk::core::variant::Variant>(),
                                nullptr);
    }
    break;
  }
  case PropertyRole: {
    const auto property = value.value<PropertyValue>();
    // Declared outside the if, so that a lock obtained from the actor lasts until setProperty has
    // returned.
    morlin::model::Program::ScopedLock lock;
    if (ActorItem* const actor = actorItem()) {
      actor->getActor()->getExclusiveLock(lock);
    }
    modelVariable()->setProperty(property.first, property.second);
    break;
  }
  default:
    break;
  }
}

// Roles without a case here, PropertyRole among them, give an invalid QVariant; properties are
// read through getVariableProperty instead.
QVariant VariableItem::data(DataRole role) const {
  switch (role) {
  case IndexRole:
  case ItemTypeRole:
    return ModelItem::data(role);
  case NameRole:
    return QString::fromStdString(modelVariable()->getVarName());
  case TypeNameRole:
    return canvo::project::Variable::type();
  case AllowedTypesRole: {
    QStringList types;
    const auto& type = modelVariable()->getType();
    ActorItem* const actor = actorItem();
    if (type && actor) {
      for (auto it = type->getSpecializationsBegin(); it != type->getSpecializationsEnd(); ++it) {
        // Specializations that the actor cannot resolve are left out, so the list offers only
        // types it knows. It is empty when the variable has no type or no actor.
        if (const auto specialization = actor->getActor()->getType(*it)) {
          types.append(QString::fromStdString(specialization->getXmlId(false).toStdString()));
        }
      }
    }
    return types;
  }
  case TypeChangeableRole: {
    project::Project* const owner = project();
    // An item without a project is judged by the variable alone; with one, debug mode forbids the
    // change even if the variable would allow it.
    return modelVariable()->canSelectType() && (!owner || owner->getMode() != project::Project::DebugMode);
  }
  // Both roles read the same value. They differ in the notification that reports them: see
  // VALUE_CHANGED and VALUE_HISTORY in on_notify.
  case ValueRole:
  case ValueWrittenRole:
    return QVariant::fromValue(read());
  case ValueTextRole:
    return valueText();
  case OwnerActorRole:
    return QVariant::fromValue(actorItem() ? actorItem()->index() : ModelIndex::null);
  case CaptionRole:
    return data(NameRole);
  default:
    return QVariant();
  }
}

void VariableItem::on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable*,
                             const tyk::core::variant::Variant&) {
  switch (role) {
  case morlin::observer::VALUE_CHANGED:
    dataChanged(ValueRole);
    break;
  case morlin::observer::VALUE_HISTORY:
    dataChanged(ValueWrittenRole);
    break;
  case morlin::observer::PROPERTY_CHANGED:
    dataChanged(PropertyRole);
    break;
  case morlin::observer::TYPE_CHANGED:
    dataChanged(TypeNameRole);
    break;
  default:
    break;
  }
}

} // namespace model
} // namespace sdf
} // namespace canvo
