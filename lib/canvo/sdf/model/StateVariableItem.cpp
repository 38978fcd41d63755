/*
 * Presents one state variable of a block to the editing model and takes the values set on it.
 * setData() locks the block, passes the value to VariableItem and, while editing, writes it into
 * the variable too. data() answers the tool tip and the caption itself, translated under the
 * block's type once the registry is initialized, and leaves other roles to VariableItem.
 */
#include "canvo/sdf/model/StateVariableItem.h"

#include "canvo/sdf/ActorTypeRegistry.h"
#include "canvo/project/Project.h"
#include "canvo/sdf/model/ActorItem.h"
#include "morlin/model/VariableTypeInfo.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/StateVariable.h"

namespace canvo {
namespace sdf {
namespace model {

StateVariableItem::StateVariableItem(Model* model, ModelItem* container,
                                     const boost::shared_ptr<morlin::sdf::StateVariable>& variable)
    : VariableItem(model, container, variable.get(), StateVariableType), _variable(variable) {}

StateVariableItem::~StateVariableItem() = default;

StateVariableItemPtr
StateVariableItem::create(Model* model, ModelItem* container,
                          const boost::shared_ptr<morlin::sdf::StateVariable>& variable) {
  StateVariableItemPtr item(new StateVariableItem(model, container, variable));
  registerItem(model, item, container, nullptr);
  return item;
}

QString StateVariableItem::toolTipText() const {
  const auto& description = _variable->getVarType();
  const QString text = description && description->info()
                           ? QString::fromStdString(description->info()->description().toStdString())
                           : QString();
  const auto actor = _variable->getActor();
  if (actor && ActorTypeRegistry::initialized()) {
    return ActorTypeRegistry::singleton()->tr(actor->getTypeId(), text);
  }
  return text;
}

void StateVariableItem::setData(const QVariant& value, DataRole role) {
  // Declared outside the branch so that the lock lasts until the method returns and covers both
  // the base class call and the write below. A variable without an actor goes on with no lock
  // taken.
  morlin::model::Program::ScopedLock lock;
  if (const auto actor = _variable->getActor()) {
    actor->getExclusiveLock(lock);
  }
  VariableItem::setData(value, role);
  // While editing, a value set here (the state table's undo command) is the block's setting that
  // the project saves and the next run starts with. Plug-ins still cannot write a state variable
  // while editing: their writes go through write(), which writeToModel() refuses.
  if (role == ValueRole && isEditing()) {
    // value() yields a default-constructed Variant when the QVariant holds a type that cannot be
    // converted, so callers have to pass a Variant.
    _variable->write(value.value<tyk::core::variant::Variant>());
  }
}

bool StateVariableItem::isEditing() const {
  const project::Project* const owner = project();
  return !owner || owner->getMode() == project::Project::EditMode;
}

QVariant StateVariableItem::data(DataRole role) const {
  if (role == ToolTipRole) {
    return toolTipText();
  }
  if (role == CaptionRole) {
    const QString name = VariableItem::data(NameRole).toString();
    const ActorItem* const block = actorItem();
    const std::string caption = block ? block->annotation("settingCaption") : std::string();
    // A missing block leaves the caption empty, so the test stops before block is dereferenced.
    // The caption applies just to the variable that the block's "setting" annotation names: if
    // that is "gain", a variable "offset" keeps its own name.
    if (caption.empty() || block->annotation("setting") != name.toStdString()) {
      return name;
    }
    const QString text = QString::fromStdString(caption);
    return ActorTypeRegistry::initialized()
               ? ActorTypeRegistry::singleton()->tr(block->getActor()->getTypeId(), text)
               : text;
  }
  return VariableItem::data(role);
}

} // namespace model
} // namespace sdf
} // namespace canvo
