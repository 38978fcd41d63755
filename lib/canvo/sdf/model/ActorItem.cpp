/*
 * Presents one function block of a diagram as a model item: it wraps a morlin actor, serves its
 * properties by role and hosts the plug-in widgets that show and edit it. create() constructs the
 * item, lets build() add child items for connectors and state variables, and then registers it.
 * Widgets are made on demand, one per kind, and talk back through this item; their writes to
 * connectors and state variables go through the child items, while reads go straight to the actor.
 * Widgets, delegates and plug-in libraries depend on each other's lifetime, so the order of
 * creation and destruction matters throughout.
 */
#include "canvo/sdf/model/ActorItem.h"

#include <limits>

#include <xercesc/dom/DOM.hpp>

#include "canvo/Grid.h"
#include "canvo/HelpSystem.h"
#include "canvo/sdf/ActorTypeRegistry.h"
#include "canvo/device/DeviceTypeRegistry.h"
#include "canvo/sdf/model/ConnectorItem.h"
#include "canvo/sdf/model/Model.h"
#include "canvo/sdf/model/StateVariableItem.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/NameIsNotUniqueException.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/ActorType.h"
#include "morlin/sdf/model/ActorTypeInfo.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "plugin/gui/Interface.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitWidget.h"
#include "tessil/Log.h"
#include "tessil/XmlString.h"
#include "tyk/qt/translation/Manager.h"
// Last: its namespace morlin::sdf::plugin would hide the plug-in contract's for headers after it.
#include "morlin/sdf/plugin/UnitDelegateImpl.h"

using namespace XERCES_CPP_NAMESPACE;

namespace canvo {
namespace sdf {
namespace model {

namespace {

const char* const ActorModelNamespace = "http://vantel.invalid/schema/model";

// The project's registry has precedence over the variant the actor holds itself. The actor's own
// variant is the fallback for a block outside a project, and for an id the registry does not know.
boost::shared_ptr<morlin::sdf::ActorVariantDescriptor> variantOf(const morlin::sdf::Actor& actor) {
  morlin::sdf::Model* const program = actor.getModel();
  morlin::model::Project* const project = program ? program->getProject() : nullptr;
  if (!project || !project->actorVariantRegistry()) {
    return actor.getVariant();
  }
  const auto variant = project->actorVariantRegistry()->getType(actor.getVariantId());
  return variant ? variant : actor.getVariant();
}

QString toQString(const util::XmlString& text) { return QString::fromStdString(text.toStdString()); }

/// The project's unit-variant registry of the block's diagram; null for a block outside a project.
const morlin::sdf::ActorVariantRegistry* variantRegistryOf(const morlin::sdf::Actor& actor) {
  morlin::sdf::Model* const program = actor.getModel();
  morlin::model::Project* const project = program ? program->getProject() : nullptr;
  return project && project->actorVariantRegistry() ? project->actorVariantRegistry().get() : nullptr;
}

// Empty for an actor without a type, so callers need no check of their own.
util::XmlString typeXmlIdOf(const morlin::sdf::Actor& actor) {
  const auto type = actor.getActorType();
  return type ? type->getXmlId() : util::XmlString();
}

boost::shared_ptr<util::PluginInfo> pluginInfoOf(const morlin::sdf::Actor& actor) {
  const auto type = actor.getActorType();
  return type && type->info() ? type->info()->getPluginInfo() : boost::shared_ptr<util::PluginInfo>();
}

/// The GUI library a block type declares for a widget kind; empty when it declares none.
std::string guiLibraryOf(const morlin::sdf::Actor& actor, const std::string& kind) {
  const auto info = pluginInfoOf(actor);
  return info ? info->getPluginLibraryName(util::XmlString(kind)).toStdString() : std::string();
}

/// The kind whose library the item binds first: the dialog's, else the in-symbol widget's, so that
/// a type with only a "schematic" widget (a constant) still gets its GUI plug-in.
std::string boundKindOf(const morlin::sdf::Actor& actor) {
  // A type that declares both kinds, or neither, gives "dialog"; only one with a "schematic"
  // library alone gives "schematic".
  return guiLibraryOf(actor, "dialog").empty() && !guiLibraryOf(actor, "schematic").empty() ? "schematic"
                                                                                            : "dialog";
}

} // namespace

/// A further GUI library of the block type, bound for the item's life: one that declares its
/// "schematic" widget in another library than its dialog.
class ActorItem::ExtraLibrary
    : public util::Plugin<plugin::gui::Interface, plugin::gui::UnitWidget, util::NoDestroy> {
public:
  ExtraLibrary(const morlin::sdf::Actor& actor, const std::string& kind)
      : util::Plugin<plugin::gui::Interface, plugin::gui::UnitWidget, util::NoDestroy>(
            typeXmlIdOf(actor), pluginInfoOf(actor), "pluginGuiInterface", kind) {}
  // Nothing to load here: ActorItem::widget makes the widgets itself through interface().
  void loadPlugin() override {}
  plugin::gui::Interface* interface() const { return _interface; }
};

namespace {} // namespace

// `actor` must not be null, as it is dereferenced for the plug-in base. That base is initialised
// before the members, which is why the parameter is used there and not _actor. Child items cannot
// be made yet; create() calls build() for them afterwards.
ActorItem::ActorItem(Model* model, ModelItem* parent, const boost::shared_ptr<morlin::sdf::Actor>& actor,
                     const QPointF& position, const QSize& size, bool nameDisplay, bool temporary)
    : ModelItem(model, parent, ActorType, nullptr),
      util::Plugin<plugin::gui::Interface, plugin::gui::UnitWidget, util::NoDestroy>(
          typeXmlIdOf(*actor), pluginInfoOf(*actor), "pluginGuiInterface", boundKindOf(*actor)),
      _position(onGrid(position, model->gridSize())), _size(size), _actor(actor), _nameDisplay(nameDisplay),
      _temporary(temporary) {
  // Both connections name this item as their context, so Qt drops them when the item is destroyed
  // and a later language change cannot reach it.
  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          &ActorItem::translate);
  // The diagram's text above the block ("Robot, sensor 2") is in the language chosen now.
  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          [this] { dataChanged(TranslateRole); });
  translate();
}

/// A plug-in widget and the delegate it was made with; the delegate outlives the widget.
/// The delegate is the unit's bridge: the widget reads the model unit while the project is edited
/// and the running unit during a run, and it is shown every change of the unit's values.
class ActorItem::WidgetHandle {
public:
  // The callback is set before the delegate is handed to a plug-in, so a widget can already reach
  // this item while it is being constructed.
  WidgetHandle(const boost::shared_ptr<morlin::sdf::Actor>& actor, ActorItem* callback) : _delegate(actor) {
    _delegate.setGuiCallback(callback);
  }
  plugin::gui::UnitWidget* widget() const { return _widget; }
  void setWidget(plugin::gui::UnitWidget* widget) { _widget = widget; }
  morlin::sdf::plugin::UnitDelegateImpl& del() { return _delegate; }

private:
  morlin::sdf::plugin::UnitDelegateImpl _delegate;
  // Null until setWidget, and not deleted by the handle: ~ActorItem deletes it, unless it was
  // destroyed earlier and on_widgetDestroyed removed the handle.
  plugin::gui::UnitWidget* _widget = nullptr;
};

ActorItem::~ActorItem() {
  // All widgets go before any delegate, and all before the plug-in interface is de-initialised
  // (by the base): a widget may still talk to its delegate and this item while it is deleted.
  for (const auto& entry : _widgets) {
    // Without this, the delete below would emit destroyed, and on_widgetDestroyed would erase the
    // entry from _widgets in the middle of this loop.
    disconnect(entry.second->widget(), nullptr, this, nullptr);
    delete entry.second->widget();
  }
  // Only now do the delegates go, after the last widget that could use them.
  _widgets.clear();
}

// Picks the plug-in interface for a widget kind. If the dialog comes from library A and the
// schematic widget from B, the item itself is bound to A; "dialog" returns _interface and
// "schematic" binds B as an extra library. A kind without a library of its own also falls back to
// _interface.
plugin::gui::Interface* ActorItem::interfaceFor(const std::string& kind) {
  const std::string library = guiLibraryOf(*_actor, kind);
  if (library.empty() || library == guiLibraryOf(*_actor, boundKindOf(*_actor))) {
    return _interface;
  }
  // Keyed by library and not by kind, so several kinds from one library share a single binding.
  auto found = _extraLibraries.find(library);
  if (found == _extraLibraries.end()) {
    found = _extraLibraries.emplace(library, std::unique_ptr<ExtraLibrary>(new ExtraLibrary(*_actor, kind)))
                .first;
  }
  return found->second->interface();
}

std::string ActorItem::typeXmlId() const { return typeXmlIdOf(*_actor).toStdString(); }

// Returns the one widget of this kind, making it at first use if `create` is set. Null means that
// there is none yet and none was asked for, that no interface is bound, or that the plug-in made
// none or failed.
QWidget* ActorItem::widget(const std::string& kind, bool create) {
  const auto found = _widgets.find(kind);
  if (found != _widgets.end()) {
    return found->second->widget();
  }
  plugin::gui::Interface* const library = create ? interfaceFor(kind) : nullptr;
  if (!library) {
    return nullptr;
  }
  // Held locally until the widget exists: on each early return below, the delegate is released and
  // _widgets stays untouched, so a later call tries again.
  std::unique_ptr<WidgetHandle> handle(new WidgetHandle(_actor, this));
  plugin::gui::UnitWidget* made = nullptr;
  try {
    // False asks for a real widget; data() passes true to find out only whether there would be
    // one.
    made = library->loadUnitWidget(typeXmlId().c_str(), kind.c_str(), handle->del(), false);
  } catch (const std::exception& error) {
    // A plug-in's failure must not reach the event loop that asked for the widget.
    tessil::Log::singleton() << tessil::Log::Error << "Unable to create the \"" << kind
                             << "\" widget of actor \"" << _actor->getName().toStdString()
                             << "\": " << error.what() << '\n';
    return nullptr;
  }
  if (!made) {
    return nullptr;
  }
  // From here on the handle has a widget. Entries enter _widgets only after this step, so
  // translate(), setData and the destructor use the pointer unchecked.
  handle->setWidget(made);
  made->translate();
  // A widget may be deleted from outside, for instance along with its parent window. This
  // connection then removes the handle, and the next widget() call makes a new one.
  connect(made, &QObject::destroyed, this, &ActorItem::on_widgetDestroyed);
  _widgets[kind] = std::move(handle);
  return made;
}

// Called from the QObject part of the widget's destructor, when its derived parts are already
// gone, so the pointer may be compared but not used. Erasing the entry releases the delegate.
void ActorItem::on_widgetDestroyed(QObject* widget) {
  for (auto entry = _widgets.begin(); entry != _widgets.end(); ++entry) {
    if (entry->second->widget() == widget) {
      _widgets.erase(entry);
      // The erase has invalidated the iterator, and a widget is stored under one kind only.
      return;
    }
  }
}

void ActorItem::translate() {
  for (const auto& entry : _widgets) {
    entry.second->widget()->translate();
  }
}

ActorItemPtr ActorItem::create(Model* model, ModelItem* parent,
                               const boost::shared_ptr<morlin::sdf::Actor>& actor, const QPointF& position,
                               const QSize& size, bool nameDisplay, bool temporary) {
  ActorItemPtr item(new ActorItem(model, parent, actor, position, size, nameDisplay, temporary));
  // Runs before registerItem, so that the item enters the model with its connectors, state
  // variables and any default name in place. It cannot move into the constructor's place in the
  // initialiser list, as the children take this item as their owner.
  item->build();
  registerItem(model, item, parent, nullptr);
  return item;
}

// Makes the two containers and fills them from the actor. The name tables _inputs, _outputs and
// _stateVariables built here are what variable() later uses to turn a plug-in's name into an item;
// inputs and outputs have separate tables but share one container.
void ActorItem::build() {
  _connectorContainer = ModelItem::create(model(), this, ConnectorContainerType);
  _stateVariableContainer = ModelItem::create(model(), this, StateVariableContainerType);
  for (auto it = _actor->getInConnectorsBegin(); it != _actor->getInConnectorsEnd(); ++it) {
    const auto connector =
        ConnectorItem::create(model(), _connectorContainer.get(), this,
                              morlin::sdf::Actor::ConnectorContainer::connectorFromIterator(it));
    _inputs.insert(morlin::sdf::Actor::ConnectorContainer::nameFromIterator(it), connector->index());
  }
  for (auto it = _actor->getOutConnectorsBegin(); it != _actor->getOutConnectorsEnd(); ++it) {
    const auto connector =
        ConnectorItem::create(model(), _connectorContainer.get(), this,
                              morlin::sdf::Actor::ConnectorContainer::connectorFromIterator(it));
    _outputs.insert(morlin::sdf::Actor::ConnectorContainer::nameFromIterator(it), connector->index());
  }
  for (auto it = _actor->getStateVariablesBegin(); it != _actor->getStateVariablesEnd(); ++it) {
    const auto& variable = morlin::sdf::Actor::StateVariableContainer::stateVariableFromIterator(it);
    const auto item = StateVariableItem::create(model(), _stateVariableContainer.get(), variable);
    _stateVariables.insert(variable->getVarName(), item->index());
  }
  // Must precede the test below, which depends on _nameEditable. Without a variant the flag keeps
  // its initial value.
  if (const auto variant = variantOf(*_actor)) {
    _nameEditable = variant->allowsRename();
  }
  // An unnamed block gets a default name derived from its variant; one whose name may not be
  // changed stays unnamed.
  if (_actor->getName().toStdString().empty() && _nameEditable) {
    rename(QString());
  }
}

// Takes the children out of the model before the container that holds them. Only the registrations
// end: the items remain in their containers, and this item itself stays registered.
void ActorItem::unregisterConnectorsAndStateVariables() {
  for (const ModelItemPtr& connector : _connectorContainer->children()) {
    model()->unregisterItem(connector->index());
  }
  model()->unregisterItem(_connectorContainer->index());
  for (const ModelItemPtr& variable : _stateVariableContainer->children()) {
    model()->unregisterItem(variable->index());
  }
  model()->unregisterItem(_stateVariableContainer->index());
}

// Returns the counter at the end of a name, or 0 for none. "Timer (12)" has its bracket at 6 and a
// size of 10, so 10 - 6 - 2 = 2 digits are read, giving 12. "Timer (02)" and "Timer (0)" give 0.
qint64 ActorItem::suffixNumber(const QString& text) {
  if (!text.endsWith(QLatin1Char(')'))) {
    return 0;
  }
  const int open = text.lastIndexOf(QLatin1Char('('));
  // Covers a missing bracket (-1) and demands at least two characters before it: "A(2)" has no
  // counter, "AB(2)" and "A (2)" have one.
  if (open <= 1) {
    return 0;
  }
  const QStringRef digits = text.midRef(open + 1, text.size() - open - 2);
  // Plain decimal digits without a leading zero, so that the suffix reads back exactly as written.
  if (digits.isEmpty() || digits.size() > 10 || digits.at(0) == QLatin1Char('0')) {
    // The limit of ten digits also means that the conversion below cannot overflow a 64-bit
    // integer.
    return 0;
  }
  for (const QChar c : digits) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
      return 0;
    }
  }
  const qint64 number = digits.toLongLong();
  // The top value is 2147483646, so that the next number, which rename() tries, is still within
  // the 32-bit limit checked there.
  return number >= 1 && number <= std::numeric_limits<qint32>::max() - 1 ? number : 0;
}

// Removes the counter and at most one blank before it: "Timer (12)" and "Timer(12)" both become
// "Timer". Text that does not end in exactly this number is returned unchanged.
QString ActorItem::withoutSuffix(const QString& text, qint64 number) {
  const QString suffix = QStringLiteral("(%1)").arg(number);
  if (!text.endsWith(suffix)) {
    return text;
  }
  int cut = suffix.size();
  if (text.size() > cut && text.at(text.size() - cut - 1) == QLatin1Char(' ')) {
    ++cut;
  }
  return text.left(text.size() - cut);
}

// Gives the block the wanted name, or the nearest free one with a higher counter. If "Timer" is
// taken, "Timer (2)" is tried next; if "Timer (5)" is taken, "Timer (6)"; if "Timer(5)" is taken,
// "Timer(6)". An empty name asks for the variant's default. The loop ends when setName succeeds or
// the counters run out.
void ActorItem::rename(const QString& name) {
  // A stored name ends at its first NUL: the name is checked for uniqueness as it will be stored.
  QString text = name;
  const int nul = text.indexOf(QChar(0));
  if (nul >= 0) {
    text.truncate(nul);
  }
  bool numbered = false;
  // The name without a counter stands for the first block, so counting starts at 2. Whenever
  // `numbered` is set, the text ends in counter - 1; the stripping below relies on that.
  qint64 counter = 2;
  if (text.isEmpty()) {
    const auto variant = variantOf(*_actor);
    if (variant) {
      const morlin::sdf::ActorVariantRegistry* const registry = variantRegistryOf(*_actor);
      if (registry && device::DeviceTypeRegistry::initialized()) {
        text = device::DeviceTypeRegistry::singleton()->getActorVariantName(*registry, variant->id());
      }
      // Reached without a registry or when it has no name to offer; the variant's own name is used
      // then.
      if (text.isEmpty()) {
        text = toQString(variant->variantName());
      }
      morlin::device::model::DeviceInstance* const device = variant->deviceInstance();
      // Such a device's blocks are numbered from the first one on. The suffix 1 fits the counter
      // of 2 set above.
      if (device && device->getRemainingQuantity(variant) != 0) {
        text += QStringLiteral(" (1)");
        numbered = true;
      }
    }
  } else if (const qint64 number = suffixNumber(text)) {
    // "Timer (5)" leads to 6 as the next candidate, should 5 be taken.
    counter = number + 1;
    numbered = true;
  }
  morlin::sdf::SDFGraph* const graph = _actor->getGraph();
  // Once the first candidate is taken, every further one is `prefix` + "(<counter>)". Runs of
  // taken numbers met by earlier renames are jumped over, so that naming many blocks of one kind
  // does not try every taken number again for each block.
  QString prefix;
  bool searching = false;
  qint64 from = 0;
  qint64 own = 0;
  for (;;) {
    const util::XmlString candidate(text.toStdString());
    // Taken names are passed over by the graph's name index, without a failed rename each.
    if (!graph || !graph->hasActor(_actor) || graph->isUniqueActorName(candidate, _actor)) {
      // The graph may still refuse the name; that exception is swallowed and the search goes on.
      // Other exceptions leave the method, and setData logs those derived from util::Exception.
      try {
        _actor->setName(candidate);
        // If the first candidate was free there was no search and no run to record. The counter
        // was raised after the text was built, so it is one past the number just taken.
        if (searching && graph) {
          // Every number from the start of the search up to the one just taken is taken now.
          model()->blockNameRuns().record(*graph, prefix, from, counter);
        }
        return;
      } catch (const morlin::NameIsNotUniqueException&) {
      }
    }
    // Done once, at the first refusal: the prefix then stays fixed and only the number changes.
    if (!searching) {
      // The space before a counter suffix is kept as the name had it.
      bool space = true;
      QString stem = text;
      if (numbered) {
        stem = withoutSuffix(text, counter - 1);
        // If the stem and the bare suffix together are shorter than the text, a blank was cut as
        // well. "Timer (5)" has 9 characters against 5 + 3, so the blank is kept; "Timer(5)" has
        // exactly 8, so none is added.
        space = stem.size() + QStringLiteral("(%1)").arg(counter - 1).size() < text.size();
      }
      prefix = space ? stem + QLatin1Char(' ') : stem;
      searching = true;
      from = counter;
      const QString current = toQString(_actor->getName());
      // Finds the number this block bears now in the same series. With the prefix "Timer " and the
      // current name "Timer (3)", own becomes 3.
      if (current.startsWith(prefix) && current.size() > prefix.size() && current.at(prefix.size()) == '(') {
        own = suffixNumber(current);
        // The number must follow the prefix directly. "Timer (x) (3)" also starts with the prefix
        // and ends in a counter, but is longer than prefix plus "(3)" and belongs to another
        // series.
        if (own && current.size() != prefix.size() + QStringLiteral("(%1)").arg(own).size()) {
          own = 0;
        }
      }
    }
    if (graph) {
      counter = model()->blockNameRuns().skip(*graph, prefix, counter, own, &from);
    }
    // The search gives up here, and the block keeps the name it had.
    if (counter > std::numeric_limits<qint32>::max()) {
      tessil::Log::singleton() << tessil::Log::Error << "Cannot find a free name for actor \""
                               << text.toStdString() << "\"." << '\n';
      return;
    }
    text = prefix + QStringLiteral("(%1)").arg(counter);
    // Restores the rule that the text ends in counter - 1.
    ++counter;
  }
}

// Changes one property by role; roles without a case are ignored. No util::Exception from a rename
// gets out: it is logged and the old name remains.
void ActorItem::setData(const QVariant& value, DataRole role) {
  switch (role) {
  case NameRole:
    if (_nameEditable) {
      try {
        rename(value.toString());
      } catch (const util::Exception& error) {
        tessil::Log::singleton() << tessil::Log::Error << error.what() << '\n';
      }
    }
    break;
  case NameDisplayRole:
    _nameDisplay = value.toBool();
    break;
  case PositionRole:
    // The grid size is read from the model at each move, so a changed grid applies to the next
    // position set.
    _position = onGrid(value.toPointF(), model()->data(ModelIndex::null, GridSizeRole).toDouble());
    break;
  case SizeRole:
    _size = value.toSize();
    break;
  case DialogVisibleRole:
    // Visibility and object name are kept in step: hiding the dialog clears its name, and setting
    // a name below makes it visible exactly when the name is not empty. Only this role passes the
    // state on to the actor.
    _dialogVisible = value.toBool();
    if (!_dialogVisible) {
      _dialogObjectName.clear();
    }
    _actor->setGuiVisible(_dialogVisible);
    break;
  case DialogObjectNameRole:
    _dialogObjectName = value.toString();
    _dialogVisible = !_dialogObjectName.isEmpty();
    break;
  case TemporaryRole:
    _temporary = value.toBool();
    break;
  case ExecutionModeRole:
    // The mode is passed to the widgets that exist now and is not stored in this item.
    for (const auto& entry : _widgets) {
      entry.second->widget()->executionModeChanged(static_cast<plugin::gui::ExecutionMode_t>(value.toInt()));
    }
    break;
  default:
    break;
  }
}

// An empty result stands for a missing type, missing type information or a missing key alike.
std::string ActorItem::annotation(const char* key) const {
  const auto type = _actor->getActorType();
  const auto info = type ? type->info() : nullptr;
  return info ? info->annotations().getValue(key, std::string()) : std::string();
}

// Builds a short text showing the value of one state variable, if the type names the variable and
// a label for it. A label "Limit: %1" with the value 5 gives "Limit: 5". The label is translated
// before the value is inserted, as the translation is looked up by the unfilled text.
QString ActorItem::settingText() const {
  const std::string variable = annotation("setting");
  const std::string label = annotation("settingLabel");
  if (variable.empty() || label.empty()) {
    return QString();
  }
  QString value;
  try {
    value = QString::fromStdString(_actor->readStateVariable(variable.c_str()).toString());
  } catch (const std::exception&) {
    // A variable that cannot be read gives no text; the exception must not reach the view that
    // asked.
    return QString();
  }
  const QString text = QString::fromStdString(label);
  const QString shown =
      ActorTypeRegistry::initialized() ? ActorTypeRegistry::singleton()->tr(_actor->getTypeId(), text) : text;
  return shown.arg(value);
}

// Answers from the item's own fields where it keeps them and otherwise asks the actor afresh. An
// unknown role gives an invalid QVariant.
QVariant ActorItem::data(DataRole role) const {
  switch (role) {
  case IndexRole:
  case ItemTypeRole:
    return ModelItem::data(role);
  case NameRole:
    return toQString(_actor->getName());
  case NameDisplayRole:
    return _nameDisplay;
  case NameEditableRole:
    return _nameEditable;
  case SettingTextRole:
    return settingText();
  case DeviceNameRole: {
    morlin::device::model::DeviceInstance* const device = _actor->getDeviceInstance();
    // Blocks without a device, and those of a generic one, show no device name.
    if (!device || !device->deviceType() || device->deviceType()->isGeneric()) {
      return QVariant();
    }
    const QString name = toQString(device->instanceName());
    return device::DeviceTypeRegistry::initialized()
               ? device::DeviceTypeRegistry::singleton()->tr(device->deviceType()->getId(), name)
               : name;
  }
  case PositionRole:
    return _position;
  case SizeRole:
    return _size;
  case ToolTipRole:
    return QString(QLatin1String(""));
  case PixmapRole:
    return createPixmap();
  case DialogVisibleRole:
    return _dialogVisible;
  case DialogObjectNameRole:
    return _dialogObjectName;
  case GuiPluginLibraryRole:
  case PluginPathRole: {
    const auto type = _actor->getActorType();
    const auto info =
        type && type->info() ? type->info()->getPluginInfo() : boost::shared_ptr<util::PluginInfo>();
    if (!info) {
      return QString(QLatin1String(""));
    }
    // The library reported is the dialog's, even when the item itself is bound to the "schematic"
    // one.
    return role == GuiPluginLibraryRole ? toQString(info->getPluginLibraryName(util::XmlString("dialog")))
                                        : QString::fromStdString(info->getPath().string());
  }
  case TypeXmlIdRole: {
    const auto type = _actor->getActorType();
    return type ? toQString(type->getXmlId()) : QString();
  }
  case TypeIdRole:
    return _actor->getTypeId().toUnsignedInt();
  case HelpContextRole: {
    const auto type = _actor->getActorType();
    // The type's XML id and the variant name, joined by "|". helpId() builds on this text, so its
    // form must stay the same for help pages to be found.
    return (type ? toQString(type->getXmlId()) : QString()) + QLatin1Char('|') +
           QString::fromUtf8(_actor->getVariantName());
  }
  case HasPluginDialogRole: {
    if (!_interface) {
      return false;
    }
    // A probe builds nothing, so the scratch delegate needs no callbacks.
    plugin::gui::UnitDelegate probe(nullptr, nullptr);
    return _interface->loadUnitWidget(typeXmlId().c_str(), "dialog", probe, true) != nullptr;
  }
  case ChildIndexesRole:
  case InputConnectorsRole:
  case OutputConnectorsRole: {
    ModelIndexList indexes;
    for (const ModelItemPtr& child : _connectorContainer->children()) {
      const int direction = child->data(DirectionRole).toInt();
      // One loop serves three roles. Direction 0 is an input: the input role takes those, the
      // output role takes the others, and ChildIndexesRole takes both. State variables are not
      // among the children reported.
      if (role == ChildIndexesRole || (role == InputConnectorsRole) == (direction == 0)) {
        indexes.append(child->index());
      }
    }
    return QVariant::fromValue(indexes);
  }
  case StateVariablesRole: {
    ModelIndexList indexes;
    for (const ModelItemPtr& child : _stateVariableContainer->children()) {
      indexes.append(child->index());
    }
    return QVariant::fromValue(indexes);
  }
  case TemporaryRole:
    return _temporary;
  default:
    return QVariant();
  }
}

// The callback of the block's plug-in widgets.

ModelItemPtr ActorItem::variable(const char* kind, const char* name, const std::string& what) const {
  // A null name from a plug-in is treated as an empty one.
  const std::string key = name ? name : "";
  // Only the first letter of the kind is looked at; whatever is neither 'i' nor 'o' means a state
  // variable.
  const QMap<std::string, ModelIndex>& names = kind[0] == 'i'   ? _inputs
                                               : kind[0] == 'o' ? _outputs
                                                                : _stateVariables;
  const ModelItemPtr found = model()->item(names.value(key, ModelIndex::null));
  if (!found) {
    // Reads, for example: Attempt to write to nonexistent input connector "IN1" of actor "Timer
    // (2)"! The `what` part must therefore end in a blank. The caller gets null and has to cope
    // with it.
    tessil::Log::singleton() << tessil::Log::Warning << what << "nonexistent " << kind
                             << (kind[0] == 's' ? " \"" : " connector \"") << key << "\" of actor \""
                             << _actor->getName().toStdString() << "\"!" << '\n';
  }
  return found;
}

namespace {

// These serve both as words in the log message and as selectors in variable(), so their first
// letters must stay different.
const char* const Input = "input";
const char* const Output = "output";
const char* const State = "state variable";

std::string propertyWrite(const char* property) {
  return std::string("Attempt to write property \"") + (property ? property : "") + "\" of ";
}

// The cast of a null item is null too, so a name that variable() did not find ends here without
// effect.
void writeTo(const ModelItemPtr& item, const tyk::core::variant::Variant& value) {
  if (auto* const variable = dynamic_cast<VariableItem*>(item.get())) {
    variable->write(value);
  }
}

// False when there is no such variable; otherwise the item's own answer.
bool setPropertyOf(const ModelItemPtr& item, const char* property, const tyk::core::variant::Variant& value) {
  auto* const variable = dynamic_cast<VariableItem*>(item.get());
  return variable && variable->setVariableProperty(property ? property : "", value);
}

} // namespace

ActorItem::Variant ActorItem::readInput(const char* name) const { return _actor->readInput(name); }

// Writes go through the connector's item rather than straight to the actor, unlike readInput. The
// outputs and state variables below follow the same pattern.
void ActorItem::writeInput(const char* name, const Variant& value) {
  writeTo(variable(Input, name, "Attempt to write to "), value);
}

ActorItem::Variant ActorItem::getInputProperty(const char* name, const char* property) const {
  return _actor->getInputProperty(name, property);
}

bool ActorItem::setInputProperty(const char* name, const char* property, const Variant& value) {
  return setPropertyOf(variable(Input, name, propertyWrite(property)), property, value);
}

ActorItem::Variant ActorItem::readOutput(const char* name) const { return _actor->readOutput(name); }

void ActorItem::writeOutput(const char* name, const Variant& value) {
  writeTo(variable(Output, name, "Attempt to write to "), value);
}

ActorItem::Variant ActorItem::getOutputProperty(const char* name, const char* property) const {
  return _actor->getOutputProperty(name, property);
}

bool ActorItem::setOutputProperty(const char* name, const char* property, const Variant& value) {
  return setPropertyOf(variable(Output, name, propertyWrite(property)), property, value);
}

ActorItem::Variant ActorItem::readStateVariable(const char* name) const {
  return _actor->readStateVariable(name);
}

void ActorItem::writeStateVariable(const char* name, const Variant& value) {
  writeTo(variable(State, name, "Attempt to write to "), value);
}

ActorItem::Variant ActorItem::getStateVariableProperty(const char* name, const char* property) const {
  return _actor->getStateVariableProperty(name, property);
}

bool ActorItem::setStateVariableProperty(const char* name, const char* property, const Variant& value) {
  return setPropertyOf(variable(State, name, propertyWrite(property)), property, value);
}

// build() makes no items for configuration variables, so these four methods pass reads and writes
// alike to the actor.
ActorItem::Variant ActorItem::readConfigVariable(const char* name) const {
  return _actor->readConfigVariable(name);
}

void ActorItem::writeConfigVariable(const char* name, const Variant& value) {
  _actor->writeConfigVariable(name, value);
}

ActorItem::Variant ActorItem::getConfigVariableProperty(const char* name, const char* property) const {
  return _actor->getConfigVariableProperty(name, property);
}

bool ActorItem::setConfigVariableProperty(const char* name, const char* property, const Variant& value) {
  return _actor->setConfigVariableProperty(name, property, value);
}

// Groups what a plug-in changes until endTransaction() into one undo step. Without a description
// the step is named after the block, as in "Unit Timer (2): plugin transaction".
void ActorItem::beginTransaction(const QString& description) {
  model()->beginUndoMacro(description.isEmpty() ? QStringLiteral("Unit ") + toQString(_actor->getName()) +
                                                      QStringLiteral(": plugin transaction")
                                                : description);
}

// Closes the macro that beginTransaction() opened, so the two calls must come in pairs.
void ActorItem::endTransaction() { model()->endUndoMacro(true); }

void ActorItem::setValueChangedAsync() {}

// Translates by variant when the block's project has a variant registry, and by type otherwise.
// Before the type registry is set up the text comes back untranslated.
QString ActorItem::trans(const QString& text) const {
  if (!ActorTypeRegistry::initialized()) {
    return text;
  }
  const morlin::sdf::ActorVariantRegistry* const registry = variantRegistryOf(*_actor);
  return registry ? ActorTypeRegistry::singleton()->tr(*registry, _actor->getVariantId(), text)
                  : ActorTypeRegistry::singleton()->tr(_actor->getTypeId(), text);
}

// Extends the help context of the block: "T|V" becomes "T|V/dialog", and with the context "page"
// it becomes "T|V/dialog/page".
QString ActorItem::helpId(const QString& context) const {
  QString id = data(HelpContextRole).toString() + QStringLiteral("/dialog");
  if (!context.isEmpty()) {
    id += QLatin1Char('/') + context;
  }
  return id;
}

QAction* ActorItem::helpAction(const QString& context) const {
  HelpSystem* const help = HelpSystem::singleton();
  // Null when there is no help system, so callers must check the action before using it.
  return help ? help->helpAction(helpId(context)) : nullptr;
}

QPixmap ActorItem::createPixmap() const {
  if (!ActorTypeRegistry::initialized()) {
    return QPixmap();
  }
  ActorTypeRegistry* const types = ActorTypeRegistry::singleton();
  const morlin::sdf::ActorVariantRegistry* const registry = variantRegistryOf(*_actor);
  // A type without a picture yields the registry's default one. That is recognised below by its
  // cacheKey, which copies of a pixmap share, so no pixels need to be compared.
  const QPixmap& pixmap = registry ? types->getSchematicPixmap(*registry, _actor->getVariantId())
                                   : types->getSchematicPixmap(_actor->getTypeId());
  // Without a picture of its own a block says what it is.
  return pixmap.cacheKey() == types->defaultPixmap().cacheKey() ? types->namedPixmap(_actor->getTypeId())
                                                                : pixmap;
}

QIcon ActorItem::icon() const { return QIcon(createPixmap()); }

QString ActorItem::currentLanguage() const {
  return tyk::qt::translation::Manager::singleton().currentLanguageString();
}

QString ActorItem::basePath() const { return QString::fromUtf8(_actor->basePath()); }

// Appends one element for this block to `parent`, which must belong to a document, since DOM nodes
// can only be inserted into the document that created them. Coordinates are cut to whole numbers,
// 12.7 becoming 12. Without a session the unit reference is written empty.
void ActorItem::toXml(DOMElement* parent,
                      const boost::shared_ptr<morlin::gen::session::SerializationIdSession>& session) {
  DOMElement* const unit = parent->getOwnerDocument()->createElementNS(util::XmlString(ActorModelNamespace),
                                                                       util::XmlString("md:unit"));
  parent->appendChild(unit);
  const auto set = [unit](const char* name, const std::string& value) {
    unit->setAttributeNS(util::XmlString(ActorModelNamespace), util::XmlString(name), util::XmlString(value));
  };
  set("md:x", std::to_string(static_cast<long long>(_position.x())));
  set("md:y", std::to_string(static_cast<long long>(_position.y())));
  set("md:width", std::to_string(_size.width()));
  set("md:height", std::to_string(_size.height()));
  set("md:unit", session ? session->getActorId(_actor.get()) : std::string());
  set("md:nameDisplay", _nameDisplay ? "visible" : "hidden");
  // Hiding the dialog clears the object name, so a layout element is written only for a dialog
  // that counts as visible.
  if (!_dialogObjectName.isEmpty()) {
    DOMElement* const layout = parent->getOwnerDocument()->createElementNS(
        util::XmlString(ActorModelNamespace), util::XmlString("md:unitDialogLayout"));
    layout->setAttributeNS(util::XmlString(ActorModelNamespace), util::XmlString("md:objectName"),
                           util::XmlString(_dialogObjectName.toStdString()));
    unit->appendChild(layout);
  }
}

} // namespace model
} // namespace sdf
} // namespace canvo
