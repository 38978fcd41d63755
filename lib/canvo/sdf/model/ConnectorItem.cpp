/*
 * Ties one input or output of a block to the editing model in both directions. Edits enter through
 * setData, which changes the underlying connector or the item's own lines and position; changes of
 * the connector come back through on_notify, which announces them as data roles and, where the
 * look of the block is affected, on the owning block too. A display change that did not start in
 * an item's own setData is also recorded for undo, and a flag shared by the connector items tells
 * the two apart.
 */
#include "canvo/sdf/model/ConnectorItem.h"

#include "canvo/project/GlobalVariable.h"
#include "canvo/project/Project.h"
#include "canvo/sdf/ActorTypeRegistry.h"
#include "canvo/sdf/model/ActorItem.h"
#include "canvo/sdf/model/LineItem.h"
#include "canvo/sdf/model/Model.h"
#include "canvo/sdf/model/NetItem.h"
#include "canvo/sdf/model/actions/RemoveDelay.h"
#include "canvo/sdf/model/actions/RemoveNet.h"
#include "canvo/sdf/model/actions/SetData.h"
#include "morlin/model/Type.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/model/ConnectorTypeInfo.h"
#include "tessil/Log.h"
#include "tyk/qt/translation/Manager.h"

namespace canvo {
namespace sdf {
namespace model {

// Shared by the connector items, so whoever lowers it must put it back on every way out,
// exceptions included; left false, later plug-in changes of the display would go unrecorded.
bool ConnectorItem::_callFromPlugin = true;

ConnectorItem::ConnectorItem(Model* model, ModelItem* container, ActorItem* actor,
                             const boost::shared_ptr<morlin::sdf::Connector>& connector)
    // A diagram holds tens of thousands of connector items: one registration for all roles costs
    // a tenth of ten role registrations, and reaches the display information's notifications too
    // (the connector passes on its registrations to it).
    : VariableItem(model, container, connector.get(), ConnectorType, AllRolesRegistration), _actor(actor),
      _connector(connector) {
  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          &ConnectorItem::translate);
}

ConnectorItem::~ConnectorItem() = default;

// Registration comes before translate, so the first TranslateRole announcement is made for an item
// that is already registered.
ConnectorItemPtr ConnectorItem::create(Model* model, ModelItem* container, ActorItem* actor,
                                       const boost::shared_ptr<morlin::sdf::Connector>& connector) {
  ConnectorItemPtr item(new ConnectorItem(model, container, actor, connector));
  registerItem(model, item, container, nullptr);
  item->translate();
  return item;
}

// Whatever is not CONNECTOR_IN counts as an output.
int ConnectorItem::getDirection() const {
  return _connector->getDirection() == morlin::sdf::CONNECTOR_IN ? 0 : 1;
}

// Builds "name (type): description" from the connector's current state on each call. A float32
// input vx with the description "speed" gives "vx (float): speed"; without a description the text
// ends after "(float)".
QString ConnectorItem::toolTipText() const {
  const auto& info = _connector->getInfo();
  const QString description = info ? QString::fromStdString(info->description().toStdString()) : QString();
  QString translated = description;
  // While the type registry is not running, the description is shown untranslated.
  if (ActorTypeRegistry::initialized()) {
    translated = ActorTypeRegistry::singleton()->tr(_actor->getActor()->getTypeId(), description);
  }
  QString typeName = canvo::project::Variable::type();
  if (typeName == QLatin1String("int32")) {
    typeName = QStringLiteral("int");
  } else if (typeName == QLatin1String("float32")) {
    typeName = QStringLiteral("float");
  }
  // The name leads, so that ports of one type (the drive's vx, vy and omega) can be told apart.
  QString text =
      QString::fromStdString(_connector->getVarName()) + QStringLiteral(" (") + typeName + QLatin1Char(')');
  if (!translated.isEmpty()) {
    text += QStringLiteral(": ") + translated;
  }
  return text;
}

// Announces the block's PositionRole although the block has not moved; on_notify uses it when a
// connector's side, channel or display changes.
void ConnectorItem::updateActorItem() { _actor->dataChanged(PositionRole); }

// Decides whether a ValueRole write reaches the variable. An output refuses it; an input accepts
// it without a project, in edit mode, or while it has no line. An input with one line outside edit
// mode therefore returns false.
bool ConnectorItem::writeToModel() {
  if (getDirection() != 0) {
    return false;
  }
  project::Project* const owner = project();
  return !owner || owner->getMode() == project::Project::EditMode || _lines.isEmpty();
}

bool ConnectorItem::allowPropertyUndo(const std::string& name) {
  return name == morlin::model::Variable::visibleProperty || name == morlin::model::Variable::debugProperty;
}

void ConnectorItem::translate() { dataChanged(TranslateRole); }

void ConnectorItem::setData(const QVariant& value, DataRole role) {
  switch (role) {
  case ConnectorVisibleRole: {
    // Lowered so that a display notification arriving during setProperty is not taken for a
    // plug-in's change and recorded a second time.
    _callFromPlugin = false;
    try {
      modelVariable()->setProperty(morlin::model::Variable::visibleProperty,
                                   tyk::core::variant::Variant(value.toBool()));
    } catch (...) {
      _callFromPlugin = true;
      throw;
    }
    _callFromPlugin = true;
    break;
  }
  case ValueRole:
    // The base class handles the value in either case; only the write to the variable depends on
    // writeToModel.
    VariableItem::setData(value, role);
    if (writeToModel()) {
      modelVariable()->write(value.value<tyk::core::variant::Variant>());
    }
    break;
  case LineDetachedRole: {
    const ModelIndex line = value.value<ModelIndex>();
    _lines.removeAll(line);
    // The mark belongs to the attached line's source, so detaching clears it. An index that is not
    // in the list removes nothing.
    _typeCastMark = false;
    break;
  }
  case PositionRole:
    _position = value.toPointF();
    // Walks a copy, so that a line attached or detached in response cannot disturb the loop.
    for (const ModelIndex& line : ModelIndexList(_lines)) {
      model()->setData(line, QVariant(0), LineGeometryRole);
    }
    break;
  case LineAttachedRole: {
    const ModelIndex line = value.value<ModelIndex>();
    _lines.append(line);
    // Only an input compares types: an int32 input fed by a float32 source gets the mark, equal
    // types clear it. While the line has no net, or the net no source, the mark keeps its value.
    if (getDirection() == 0) {
      const auto lineItem = boost::dynamic_pointer_cast<LineItem>(model()->item(line));
      NetItem* const net = lineItem ? lineItem->netItem() : nullptr;
      if (net && net->getFromConnector()) {
        _typeCastMark = canvo::project::Variable::type() !=
                        static_cast<canvo::project::Variable*>(net->getFromConnector())->type();
      }
    }
    break;
  }
  case PropertyRole: {
    // A command's change of the display is recorded already: it is no plug-in's.
    const bool fromPlugin = _callFromPlugin;
    _callFromPlugin = false;
    try {
      setDataLocked(value, role);
    } catch (...) {
      _callFromPlugin = fromPlugin;
      throw;
    }
    _callFromPlugin = fromPlugin;
    break;
  }
  default:
    setDataLocked(value, role);
    break;
  }
}

// Holds the block's exclusive lock until the base class has finished the change.
void ConnectorItem::setDataLocked(const QVariant& value, DataRole role) {
  morlin::model::Program::ScopedLock lock;
  _actor->getActor()->getExclusiveLock(lock);
  VariableItem::setData(value, role);
}

// Without type information the connector answers with channel 0, side 0, no value display, and
// visible.
QVariant ConnectorItem::data(DataRole role) const {
  switch (role) {
  case PositionRole:
    return _position;
  case ToolTipRole:
    return toolTipText();
  case ChannelRole:
    return _connector->getInfo() ? _connector->getInfo()->channel() : 0u;
  case DirectionRole:
    return getDirection();
  case SideRole:
    return _connector->getInfo() ? static_cast<int>(_connector->getInfo()->side()) : 0;
  case LinesRole:
    return QVariant::fromValue(_lines);
  case LineCountRole:
    return _lines.size();
  case ValueDisplayRole:
    return _connector->getInfo() ? _connector->getInfo()->valueDisplay() : false;
  case TypeCastMarkRole:
    return _typeCastMark;
  case ValueTextRole:
    return model()->showToolTips() ? toolTipText() : valueText();
  case ConnectorVisibleRole:
    return _connector->getInfo() ? _connector->getInfo()->display() : true;
  default:
    return VariableItem::data(role);
  }
}

// The block's name serves as the name of its global variable, which is why the warning gives the
// same text twice. Other blocks return at once; without a project or a matching variable the type
// is left alone.
void ConnectorItem::refreshGlobalVariableType() {
  if (!_actor->getActor()->isGlobalVariable()) {
    return;
  }
  project::Project* const owner = project();
  const QString name = _actor->data(NameRole).toString();
  const auto variable = owner ? owner->getGlobalVariable(name) : project::GlobalVariablePtr();
  if (!variable) {
    tessil::Log::singleton() << tessil::Log::Warning
                             << TYK_MESSAGE("canvo::sdf::model::ConnectorItem",
                                            "The global variable \"%1\" of actor \"%2\" does not exist!")
                                    .arg(name.toStdString())
                                    .arg(name.toStdString())
                             << '\n';
    return;
  }
  // The type stays the same; the call is made for what setType sets off.
  variable->setType(variable->type());
}

void ConnectorItem::on_notify(const morlin::observer::DataRole& role,
                              const morlin::observer::Observable* sender,
                              const tyk::core::variant::Variant& value) {
  switch (role) {
  case morlin::observer::CONNECTOR_DESCRIPTION_CHANGED:
    dataChanged(ToolTipRole);
    break;
  case morlin::observer::CONNECTOR_SIDE_CHANGED:
    dataChanged(SideRole);
    updateActorItem();
    break;
  case morlin::observer::CONNECTOR_CHANNEL_CHANGED:
    dataChanged(ChannelRole);
    updateActorItem();
    break;
  case morlin::observer::CONNECTOR_DISPLAY_CHANGED:
    dataChanged(ConnectorVisibleRole);
    updateActorItem();
    // True only when no item is changing a display at the moment, so undo and redo through
    // ConnectorVisibleRole add no new entry.
    if (_callFromPlugin) {
      recordDisplayChange(value.toBool());
    }
    break;
  case morlin::observer::EDGE_ATTACHED:
    // Edge notifications only refresh the type and announce; the line list itself changes in
    // setData.
    refreshGlobalVariableType();
    _actor->dataChanged(LineAttachedRole);
    dataChanged(LineCountRole);
    break;
  case morlin::observer::EDGE_DETACHED:
    refreshGlobalVariableType();
    _actor->dataChanged(LineDetachedRole);
    dataChanged(LineCountRole);
    break;
  default:
    VariableItem::on_notify(role, sender, value);
    break;
  }
}

// Runs after the display has changed, so the old value is taken as the opposite of the new one.
// Hiding a connector with lines first removes their nets; undoing in reverse order thus shows the
// connector again before the nets return.
void ConnectorItem::recordDisplayChange(bool visible) {
  if (!visible && !_lines.isEmpty()) {
    model()->beginUndoMacro(tr("remove incident edges"));
    for (const ModelIndex& line : ModelIndexList(_lines)) {
      const auto lineItem = boost::dynamic_pointer_cast<LineItem>(model()->item(line));
      NetItem* const net = lineItem ? lineItem->netItem() : nullptr;
      // Lines may share a net, so one whose item or net can no longer be found is skipped.
      if (net && net->getPtr()) {
        model()->pushUndoAction(new actions::RemoveNet(model(), net->getPtr()));
        model()->pushUndoAction(new actions::RemoveDelay(model()));
      }
    }
    model()->endUndoMacro(true);
  }
  model()->pushUndoAction(new actions::SetData(model(), getPtr(), QVariant(visible), QVariant(!visible),
                                               ConnectorVisibleRole, QString()));
}

} // namespace model
} // namespace sdf
} // namespace canvo
