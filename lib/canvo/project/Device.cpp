/*
 * Ties one device instance to the editor. It turns the instance's notifications into Qt signals
 * and queued slots, makes the plug-in's widgets by kind, and is the callback through which those
 * widgets read and change variables and variants. _widgets keeps a widget with its bridge for each
 * kind, and the slots pass events on to the bridges. Variable access goes to the instance and the
 * undo stack in edit mode and to the project's execution otherwise; structural changes are refused
 * while an execution runs. Devices come from create(), which registers the observers that the
 * destructor takes off again.
 */
#include "canvo/project/Device.h"

#include <typeinfo>
#include <utility>

#include <QAction>
#include <QCoreApplication>
#include <QPixmap>
#include <QUndoStack>

#include "canvo/Actions.h"
#include "canvo/HelpSystem.h"
#include "canvo/device/DeviceTypeRegistry.h"
#include "canvo/project/DialogWrapper.h"
#include "canvo/project/Execution.h"
#include "canvo/project/Project.h"
#include "canvo/project/actions/Action.h"
#include "canvo/project/actions/AddDeviceDynamicActorVariant.h"
#include "canvo/project/actions/AddDeviceDynamicVariable.h"
#include "canvo/project/actions/RemoveDeviceDynamicActorVariant.h"
#include "canvo/project/actions/RemoveDeviceDynamicVariable.h"
#include "canvo/project/actions/RenameDeviceDynamicVariable.h"
#include "canvo/project/actions/SetDeviceDynamicActorVariantDisplayName.h"
#include "canvo/project/actions/SetDeviceVariableProperty.h"
#include "canvo/project/actions/SetDeviceVariableValue.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/VariableDevice.h"
#include "morlin/model/Variable.h"
#include "tessil/Exception.h"
#include "tessil/Log.h"
#include "tessil/XmlString.h"
#include "tyk/core/variant/VariantText.h"
#include "tyk/qt/translation/Manager.h"
// Last: its namespace morlin::device::plugin would hide the plug-in contract's for headers after it.
#include "morlin/device/plugin/DeviceDelegateImpl.h"

namespace canvo {
namespace project {

using morlin::device::model::DeviceInstance;

/// One widget of the device and the bridge it talks through; destroying the handle destroys the
/// bridge, not the widget.
class Device::WidgetHandle {
public:
  // The callback is set before the bridge is handed to the plug-in, so a widget that calls back
  // while it is still being loaded already reaches the device.
  WidgetHandle(const boost::shared_ptr<DeviceInstance>& instance, ::plugin::gui::DeviceCallback* callback)
      : _bridge(new morlin::device::plugin::DeviceDelegateImpl(instance)) {
    _bridge->setGuiCallback(callback);
  }

  QWidget* widget() const { return _widget; }
  void setWidget(QWidget* widget) { _widget = widget; }
  morlin::device::plugin::DeviceDelegateImpl& del() const { return *_bridge; }

private:
  // Not owned, and null until setWidget(). The device deletes the widgets that are left in its
  // destructor; one that goes earlier is dropped from the map by on_widgetDestroyed().
  QWidget* _widget = nullptr;
  std::unique_ptr<morlin::device::plugin::DeviceDelegateImpl> _bridge;
};

namespace {

// The meta types the queued calls carry, registered once before the first device exists.
void registerMetaTypes() {
  // A queued call copies its arguments, and Qt can do that only for types it knows by name. The
  // names must be spelled as in the signals, the slots and Q_ARG, or the call is not delivered.
  static const bool registered = [] {
    qRegisterMetaType<plugin::plugin::DataRole>("plugin::plugin::DataRole");
    qRegisterMetaType<tyk::core::variant::Variant>("tyk::core::variant::Variant");
    qRegisterMetaType<DevicePtr>("canvo::project::DevicePtr");
    qRegisterMetaType<Device::ActorVariantId>("canvo::project::Device::ActorVariantId");
    return true;
  }();
  (void)registered;
}

// Indexed by variable kind, so the order must follow INPUT, OUTPUT, STATE_VAR and CONFIG_VAR of
// DeviceInstance.
const char* const VariableWhat[] = {"Input", "Output", "State variable", "Config variable"};

// Names come from plug-ins as C strings and may be null, which std::string and the log stream do
// not accept.
std::string text(const char* value) { return value ? value : ""; }

// What a device hears of its instance.
const morlin::observer::DataRole DeviceRoles[] = {
    morlin::observer::DEVICE_CONNECTED, morlin::observer::DEVICE_DISCONNECTED,
    morlin::observer::DEVICE_MESSAGE,   morlin::observer::DEVICE_RENAMED,
    morlin::observer::VARIANT_ADDED,    morlin::observer::VARIANT_REMOVED,
    morlin::observer::VARIANT_RENAMED,  morlin::observer::VARIANT_USE_COUNT_CHANGED};

} // namespace

DevicePtr Device::create(const boost::shared_ptr<DeviceInstance>& instance, Project* project) {
  registerMetaTypes();
  // Registration waits until a DevicePtr owns the device, because on_notify() hands out getPtr().
  // The destructor goes through the same list of roles, so a role added there is covered at both
  // ends.
  DevicePtr device(new Device(instance, project));
  // Everything the device hears the instance notifies itself: local registrations reach none of the
  // instance's units, where registrations that descend would be entered on each of them and on
  // their connectors.
  for (const morlin::observer::DataRole role : DeviceRoles) {
    instance->registerLocalObserver(role, device.get());
  }
  return device;
}

// The plug-in base is built before _instance is set, so its arguments are taken from the
// parameter.
Device::Device(const boost::shared_ptr<DeviceInstance>& instance, Project* project)
    : QObject(nullptr), util::Plugin<::plugin::gui::Interface, ::plugin::gui::DeviceWidget, util::NoDestroy>(
                            DeviceInstance::getPluginId(instance.get()),
                            DeviceInstance::getPluginInfo(instance.get()), "pluginGuiInterface", "dialog"),
      _instance(instance), _project(project) {
  const auto type = _instance->deviceType();
  if (type && type->getXmlId().toStdString() == "TYK GmbH Rovalo") {
    // The upload needs a connected robot; the switching runs in the device's thread.
    QAction* const upload = &Actions::singleton()->uploadCurrentProgramAction;
    upload->setEnabled(false);
    // With this device as the context, the lambdas are queued to its thread when the signal comes
    // from another one, and the connection ends with the device.
    connect(this, &Device::connected, this, [upload] { upload->setEnabled(true); });
    connect(this, &Device::disconnected, this, [upload] { upload->setEnabled(false); });
  }
  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          &Device::translate);
  translate();
}

Device::~Device() {
  // The widgets go before the plug-in interface is de-initialised (the binding's destructor).
  while (!_widgets.empty()) {
    // The entry leaves the map before the widget is deleted, so a call made from the widget's
    // destructor finds no half-dead entry. The bridge lives on in the local handle until the end
    // of this pass and thus outlasts the widget that talks through it.
    auto entry = _widgets.begin();
    std::unique_ptr<WidgetHandle> handle = std::move(entry->second);
    _widgets.erase(entry);
    if (QWidget* widget = handle->widget()) {
      // Without this, deleting the widget would run on_widgetDestroyed() in the middle of the
      // teardown.
      disconnect(widget, &QObject::destroyed, this, &Device::on_widgetDestroyed);
      delete widget;
    }
  }
  disconnect(this, nullptr, this, nullptr);
  // The instance may notify from other threads: no call may reach the members that go now.
  for (const morlin::observer::DataRole role : DeviceRoles) {
    _instance->deregisterLocalObserver(role, this);
  }
  _instance.reset();
}

void Device::loadPlugin() {}

QString Device::name() const {
  // Compares the exact dynamic type: a class derived from VariableDevice would go on to the names
  // below.
  if (typeid(*_instance) == typeid(morlin::device::model::VariableDevice)) {
    return QCoreApplication::translate("canvo::project::Device", "Variables");
  }
  if (const auto type = _instance->deviceType()) {
    const std::string xmlId = type->getXmlId().toStdString();
    // These two types have a fixed name that follows the language; the others show the name of the
    // instance, which can be changed.
    if (xmlId == "Generic" || xmlId == "MyFuncBlocks") {
      return canvo::device::DeviceTypeRegistry::singleton()->tr(type->getId(), QString::fromStdString(xmlId));
    }
  }
  return QString::fromStdString(_instance->instanceName().toStdString());
}

QIcon Device::icon() const {
  const auto type = _instance->deviceType();
  if (!type) {
    return QIcon(QPixmap());
  }
  // The icon's path is relative to the folder of the device type. A picture that cannot be loaded
  // gives an empty icon, as a missing type does.
  const boost::filesystem::path file = type->path() / type->guiInfo().icon();
  return QIcon(QPixmap(QString::fromStdString(file.string())));
}

util::UniqueId<morlin::device::model::DeviceType> Device::deviceTypeId() const {
  const auto type = _instance->deviceType();
  return type ? type->getId() : util::UniqueId<morlin::device::model::DeviceType>::null;
}

void Device::on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable*,
                       const tyk::core::variant::Variant& value) {
  // This may run in the thread that notifies. Connection and message events therefore go out
  // twice: as a queued call, whose slot runs in the device's own thread and works on _widgets,
  // _connected and _lastMessage there, and as a signal emitted right here. A directly connected
  // receiver can hear connected() before on_connected() has set _connected.
  switch (role) {
  case morlin::observer::DEVICE_CONNECTED:
    QMetaObject::invokeMethod(this, "on_connected", Qt::QueuedConnection);
    emit connected();
    break;
  case morlin::observer::DEVICE_DISCONNECTED:
    QMetaObject::invokeMethod(this, "on_disconnected", Qt::QueuedConnection);
    emit disconnected();
    break;
  case morlin::observer::DEVICE_MESSAGE: {
    bool ok = false;
    const auto message = value.get<std::pair<plugin::plugin::DataRole, tyk::core::variant::Variant>>(&ok);
    // A payload of another type is dropped without a word; the variant events below do the same.
    if (!ok) {
      break;
    }
    QMetaObject::invokeMethod(this, "on_messageReceived", Qt::QueuedConnection,
                              Q_ARG(plugin::plugin::DataRole, message.first),
                              Q_ARG(tyk::core::variant::Variant, message.second));
    emit messageReceived(message.first, message.second);
    break;
  }
  case morlin::observer::DEVICE_RENAMED:
    emit nameChanged(getPtr());
    break;
  case morlin::observer::VARIANT_ADDED:
  case morlin::observer::VARIANT_REMOVED:
  case morlin::observer::VARIANT_RENAMED: {
    bool ok = false;
    const ActorVariantId id = value.get<ActorVariantId>(&ok);
    if (!ok || !id) {
      break;
    }
    if (role == morlin::observer::VARIANT_ADDED) {
      emit variantInserted(getPtr(), id);
    } else if (role == morlin::observer::VARIANT_REMOVED) {
      emit variantRemoved(getPtr(), id);
    } else {
      emit variantRenamed(getPtr(), id);
    }
    break;
  }
  case morlin::observer::VARIANT_USE_COUNT_CHANGED: {
    bool ok = false;
    const int count = value.get<int>(&ok);
    emit useCountChanged(getPtr(), ok ? count : 0);
    break;
  }
  default:
    break;
  }
}

void Device::translate() {
  for (const auto& entry : _widgets) {
    entry.second->del().translate();
  }
}

void Device::updateGui() {
  for (const auto& entry : _widgets) {
    entry.second->del().flush();
  }
}

void Device::variablesChanged() {
  for (const auto& entry : _widgets) {
    entry.second->del().followVariables();
  }
}

::plugin::gui::DeviceDelegate* Device::bridge(const std::string& kind) const {
  // Looks up only and makes no widget. The pointer is good until the widget of that kind is
  // destroyed, as the bridge goes with its entry.
  const auto entry = _widgets.find(kind);
  return entry == _widgets.end() ? nullptr : &entry->second->del();
}

void Device::on_connected() {
  for (const auto& entry : _widgets) {
    entry.second->del().connected();
  }
  // Forgetting the last message here keeps something logged during the attempt from being taken
  // for the reason of a later failure.
  _connected = true;
  _lastMessage = tyk::core::Message();
  tessil::Log::singleton() << tessil::Log::Note
                           << QCoreApplication::translate("canvo::project::Device",
                                                          "Connected to device \"%1\".")
                                  .arg(_instance->instanceName().toQString())
                                  .toStdString()
                           << '\n';
}

void Device::on_disconnected() {
  for (const auto& entry : _widgets) {
    entry.second->del().disconnected();
  }
  const std::string name = _instance->instanceName().toStdString();
  // A disconnect without a connection before it is a failed attempt, provided that a reason was
  // logged: "timeout" and then a disconnect gives a Warning with "timeout" in it. After a
  // successful connection, or with no message, the same event is a plain Note.
  if (!_connected && !_lastMessage.empty()) {
    // An attempt that failed, with the reason the device's libraries gave. A reason made as a
    // message travels whole inside this one and is shown in the language chosen where it is read;
    // a plain text (a device that hands over text) as it is.
    const tyk::core::Message& reason = _lastMessage;
    tessil::Log::singleton() << tessil::Log::Warning
                             << TYK_MESSAGE("canvo::project::Device",
                                            "Could not connect to device \"%1\": %2")
                                    .arg(name)
                                    .arg(reason)
                             << '\n';
  } else {
    tessil::Log::singleton() << tessil::Log::Note
                             << QCoreApplication::translate("canvo::project::Device",
                                                            "Disconnected from device \"%1\".")
                                    .arg(QString::fromStdString(name))
                                    .toStdString()
                             << '\n';
  }
  // Both are reset so that the next attempt is judged on its own.
  _connected = false;
  _lastMessage = tyk::core::Message();
}

void Device::on_messageReceived(plugin::plugin::DataRole dataRole, tyk::core::variant::Variant value) {
  if (dataRole == plugin::plugin::LOG_MESSAGE) {
    // Only the latest log message is kept. Queued calls to one object run in the order they were
    // posted, so a reason sent before the disconnect is stored by the time on_disconnected() looks
    // for it.
    _lastMessage = tyk::core::variant::variantMessage(value);
  }
  for (const auto& entry : _widgets) {
    entry.second->del().messageReceived(dataRole, value);
  }
}

// ---------------------------------------------------------------------------------------------
// Widgets

QWidget* Device::widget(const std::string& kind, bool create) {
  const auto type = _instance->deviceType();
  if (!type) {
    return nullptr;
  }
  // There is one widget per kind; later calls get the same one, whatever create says.
  const auto found = _widgets.find(kind);
  if (found != _widgets.end()) {
    return found->second->widget();
  }
  if (!create || !_interface) {
    return nullptr;
  }
  // The handle stays local until the plug-in has delivered. If it returns null, handle and bridge
  // go away, nothing is remembered, and the next call tries again.
  std::unique_ptr<WidgetHandle> handle(new WidgetHandle(_instance, this));
  ::plugin::gui::DeviceWidget* const made = _interface->loadDeviceWidget(
      type->getXmlId().toStdString().c_str(), kind.c_str(), handle->del(), false);
  if (!made) {
    return nullptr;
  }
  // The "dialog" kind is wrapped and the others are handed out bare; libraryActions() counts on
  // this when it casts the widget to DialogWrapper.
  QWidget* const shown = kind == "dialog" ? static_cast<QWidget*>(new DialogWrapper(this, made)) : made;
  handle->setWidget(shown);
  handle->del().translate();
  // Up to this line bridge() finds nothing for the kind and events pass the new widget by, which
  // is why its texts are set through the handle just before.
  _widgets[kind] = std::move(handle);
  connect(shown, &QObject::destroyed, this, &Device::on_widgetDestroyed);
  return shown;
}

void Device::on_widgetDestroyed(QObject* object) {
  // destroyed() is sent from QObject's destructor, when the widget part is already gone: the
  // pointer serves for comparison and is not used otherwise. Erasing the entry destroys the bridge
  // as well.
  for (auto entry = _widgets.begin(); entry != _widgets.end(); ++entry) {
    if (entry->second->widget() == object) {
      _widgets.erase(entry);
      break;
    }
  }
  // A widget that went inside a transaction cannot close it any more.
  if (_openTransactions > 0) {
    tessil::Log::singleton() << tessil::Log::Warning
                             << TYK_MESSAGE(
                                    "canvo::project::Device",
                                    "Device \"%1\": a plugin transaction was left open and is closed now.")
                                    .arg(name().toStdString())
                             << '\n';
    // Each pass lowers the count by one, so nested transactions are closed from the innermost
    // outwards.
    while (_openTransactions > 0) {
      endTransaction();
    }
  }
}

QList<QAction*> Device::libraryActions(const QString& variantName, const QString& xmlId, bool isDevice) {
  if (typeid(*_instance) == typeid(morlin::device::model::VariableDevice)) {
    if (isDevice) {
      return {_project->addGlobalVariableAction()};
    }
    // The variable device names its variants after the variable and " reader" or " writer".
    const GlobalVariablePtr variable = _project->getGlobalVariable(variantName.left(variantName.size() - 7));
    // The 7 characters cut off are the ending with its space: "speed reader" gives "speed".
    // Without such a variable there is nothing to remove or rename.
    if (!variable) {
      return {};
    }
    // The actions are the project's and are shared by all variables; their data names the variable
    // they will work on, and the next call here replaces it.
    _project->removeGlobalVariableAction()->setData(QVariant::fromValue(variable));
    _project->renameGlobalVariableAction()->setData(QVariant::fromValue(variable));
    return {_project->removeGlobalVariableAction(), _project->renameGlobalVariableAction()};
  }
  // Makes the dialog if there is none yet, since the actions are supplied by the plug-in's own
  // dialog.
  auto* const wrapper = qobject_cast<DialogWrapper*>(widget("dialog", true));
  if (!wrapper || !wrapper->deviceDialog()) {
    return {};
  }
  return wrapper->deviceDialog()->libraryActions(variantName, xmlId, isDevice);
}

// ---------------------------------------------------------------------------------------------
// Host callback: variables

Execution* Device::runningExecution() const {
  // In edit mode the answer is null even if the project still has an execution, which sends the
  // callers to the instance. isExecutionRunning() asks something else: it ignores the mode and
  // looks at the execution's state.
  if (_project->getMode() == Project::EditMode) {
    return nullptr;
  }
  return _project->execution();
}

boost::shared_ptr<morlin::model::Variable> Device::variable(int kind, const char* name,
                                                            const char* what) const {
  // Here what is just a switch: if it is not null, a variable that is not found gets an Error
  // line, worded by kind. read() and getProperty() pass null and write a Warning of their own, so
  // one miss gives one line.
  boost::shared_ptr<morlin::model::Variable> found;
  if (name) {
    switch (kind) {
    case DeviceInstance::INPUT:
      found = _instance->getInput(name);
      break;
    case DeviceInstance::OUTPUT:
      found = _instance->getOutput(name);
      break;
    case DeviceInstance::STATE_VAR:
      found = _instance->getStateVar(name);
      break;
    default:
      found = _instance->getConfigVar(name);
      break;
    }
  }
  if (!found && what) {
    tessil::Log::singleton() << tessil::Log::Error << VariableWhat[kind] << " with name \"" << text(name)
                             << "\" is not defined" << '\n';
  }
  return found;
}

Device::Variant Device::read(int kind, const char* name, const char* what) const {
  // Without an execution the instance answers by name. With one, the variable is looked up first,
  // because the execution is asked by variable and instance; an unknown name then gives a Warning
  // and an empty Variant.
  Execution* const execution = runningExecution();
  if (!execution) {
    switch (kind) {
    case DeviceInstance::INPUT:
      return _instance->readInput(name);
    case DeviceInstance::OUTPUT:
      return _instance->readOutput(name);
    case DeviceInstance::STATE_VAR:
      return _instance->readStateVariable(name);
    default:
      return _instance->readConfigVariable(name);
    }
  }
  const auto found = variable(kind, name, nullptr);
  if (!found) {
    tessil::Log::singleton() << tessil::Log::Warning << what << " with name \"" << text(name)
                             << "\" is not defined" << '\n';
    return Variant();
  }
  return execution->read(found, _instance.get());
}

void Device::write(int kind, const char* name, const Variant& value, const char* what) {
  const auto found = variable(kind, name, what);
  if (!found) {
    return;
  }
  Execution* const execution = runningExecution();
  if (execution) {
    // During an execution a config variable is written twice: into the execution and, by going on
    // to the undo action below, into the project. Output and state values go to the execution
    // alone and leave no undo entry. Writes to inputs are dropped silently.
    if (kind == DeviceInstance::CONFIG_VAR) {
      execution->write(found, value, _instance.get());
    } else {
      if (kind != DeviceInstance::INPUT) {
        execution->write(found, value, _instance.get());
      }
      return;
    }
  }
  // A refusal by the undo action becomes an Error line, so that a util::Exception does not run on
  // into the plug-in that called.
  try {
    pushUndoAction(new actions::SetDeviceVariableValue(_instance, found, value));
  } catch (const util::Exception& error) {
    tessil::Log::singleton() << tessil::Log::Error << error.what() << '\n';
  }
}

Device::Variant Device::getProperty(int kind, const char* name, const char* property,
                                    const char* what) const {
  // Chooses between instance and execution just as read() does.
  Execution* const execution = runningExecution();
  if (!execution) {
    switch (kind) {
    case DeviceInstance::INPUT:
      return _instance->getInputProperty(name, property);
    case DeviceInstance::OUTPUT:
      return _instance->getOutputProperty(name, property);
    case DeviceInstance::STATE_VAR:
      return _instance->getStateVariableProperty(name, property);
    default:
      return _instance->getConfigVariableProperty(name, property);
    }
  }
  const auto found = variable(kind, name, nullptr);
  if (!found) {
    tessil::Log::singleton() << tessil::Log::Warning << what << " with name \"" << text(name)
                             << "\" is not defined" << '\n';
    return Variant();
  }
  return execution->getProperty(found, text(property), _instance.get());
}

bool Device::setProperty(int kind, const char* name, const char* property, const Variant& value,
                         const char* what) {
  // A null name finds no variable, so from here on name can go into the log as it is.
  const auto found = variable(kind, name, what);
  if (!found) {
    return false;
  }
  if (!property || !*property) {
    tessil::Log::singleton() << tessil::Log::Error << what << " \"" << name
                             << "\": a property write needs a property name." << '\n';
    return false;
  }
  // The execution's answer is final: unlike write(), this makes no undo entry during an execution,
  // not even for a config variable.
  if (Execution* const execution = runningExecution()) {
    return execution->setProperty(found, property, value, _instance.get());
  }
  // A property the variable does not hold would leave an undo entry that changes nothing.
  if (!found->getProperties()->containsProperty(property)) {
    tessil::Log::singleton() << tessil::Log::Error << what << " \"" << name << "\" has no property \""
                             << property << "\"" << '\n';
    return false;
  }
  try {
    pushUndoAction(new actions::SetDeviceVariableProperty(_instance, found, property, value));
  } catch (const util::Exception& error) {
    tessil::Log::singleton() << tessil::Log::Error << error.what() << '\n';
    return false;
  }
  return true;
}

// Defines the four public operations of one kind on top of read(), write(), getProperty() and
// setProperty(). With DeviceInstance::INPUT, readInput("x") becomes read(INPUT, "x", "Input"). The
// text passed along is not null, so writes to an unknown variable are logged.
#define CANVO_DEVICE_VARIABLE_OPERATIONS(read_, write_, get_, set_, kind)                                    \
  Device::Variant Device::read_(const char* name) const { return read(kind, name, VariableWhat[kind]); }     \
  void Device::write_(const char* name, const Variant& value) {                                              \
    write(kind, name, value, VariableWhat[kind]);                                                            \
  }                                                                                                          \
  Device::Variant Device::get_(const char* name, const char* property) const {                               \
    return getProperty(kind, name, property, VariableWhat[kind]);                                            \
  }                                                                                                          \
  bool Device::set_(const char* name, const char* property, const Variant& value) {                          \
    return setProperty(kind, name, property, value, VariableWhat[kind]);                                     \
  }

CANVO_DEVICE_VARIABLE_OPERATIONS(readInput, writeInput, getInputProperty, setInputProperty,
                                 DeviceInstance::INPUT)
CANVO_DEVICE_VARIABLE_OPERATIONS(readOutput, writeOutput, getOutputProperty, setOutputProperty,
                                 DeviceInstance::OUTPUT)
CANVO_DEVICE_VARIABLE_OPERATIONS(readStateVariable, writeStateVariable, getStateVariableProperty,
                                 setStateVariableProperty, DeviceInstance::STATE_VAR)
CANVO_DEVICE_VARIABLE_OPERATIONS(readConfigVariable, writeConfigVariable, getConfigVariableProperty,
                                 setConfigVariableProperty, DeviceInstance::CONFIG_VAR)

#undef CANVO_DEVICE_VARIABLE_OPERATIONS

// ---------------------------------------------------------------------------------------------
// Host callback: transactions, questions, structure

void Device::pushUndoAction(QUndoCommand* command) { _project->push(command); }

void Device::beginUndoMacro(const QString& text) { _project->beginUndoMacro(nullptr, text); }

void Device::endUndoMacro(bool update) { _project->endUndoMacro(nullptr, update); }

void Device::beginTransaction(const QString& text) {
  // Without a text the entry is named after the device, for instance "Device Arm: plugin
  // transaction". Transactions may nest: each one opens a macro of its own and is counted, and
  // needs its own endTransaction().
  beginUndoMacro(text.isEmpty() ? QStringLiteral("Device ") + name() + QStringLiteral(": plugin transaction")
                                : text);
  ++_openTransactions;
}

void Device::endTransaction() {
  // A close too many must not get through to the project, where it would end a macro that this
  // device did not open.
  if (_openTransactions == 0) {
    tessil::Log::singleton() << tessil::Log::Warning
                             << TYK_MESSAGE(
                                    "canvo::project::Device",
                                    "Device \"%1\": a plugin transaction was closed that was never opened.")
                                    .arg(name().toStdString())
                             << '\n';
    return;
  }
  --_openTransactions;
  endUndoMacro(true);
  // A transaction whose changes were all refused leaves no entry behind.
  QUndoStack* const stack = _project->undoStack();
  // index() is the position after the last command done, so top is that command, or -1 on an empty
  // stack. The check below waits for the outermost transaction and wants top to be the newest
  // entry: with 5 commands, all done, top is 4 and equals 5 - 1.
  const int top = stack->index() - 1;
  if (_openTransactions == 0 && top >= 0 && top == stack->count() - 1) {
    const QUndoCommand* const macro = stack->command(top);
    // A command without children is no macro of this kind and stays. Otherwise the loop looks for
    // a child that is not a begin or end marker: Begin, End counts as empty, while Begin, a value
    // change, End stops at the second child and is kept.
    bool empty = macro->childCount() > 0;
    for (int i = 0; i < macro->childCount() && empty; ++i) {
      const int id = macro->child(i)->id();
      empty = id == actions::Action::BeginUndoMacroId || id == actions::Action::EndUndoMacroId;
    }
    if (empty) {
      // Qt deletes an obsolete command when undo() or redo() gets to it. Undoing first puts the
      // macro next in line for redo(), which then removes it instead of running it. The cast is
      // needed because command() returns a const pointer.
      stack->undo();
      const_cast<QUndoCommand*>(stack->command(top))->setObsolete(true);
      stack->redo();
    }
  }
}

void Device::setValueChangedAsync() {}

QString Device::trans(const QString& text) const {
  return canvo::device::DeviceTypeRegistry::singleton()->tr(deviceTypeId(), text);
}

QAction* Device::helpAction(const QString& context) const {
  // The help key is the type's XML id, "/dialog" and the context, if given:
  // "Generic/dialog/speed". Callers must expect null, which is the answer without a help system.
  QString help =
      canvo::device::DeviceTypeRegistry::singleton()->getXmlId(deviceTypeId()) + QStringLiteral("/dialog");
  if (!context.isEmpty()) {
    help += QLatin1Char('/') + context;
  }
  HelpSystem* const system = HelpSystem::singleton();
  return system ? system->helpAction(help) : nullptr;
}

QString Device::currentLanguage() const {
  return tyk::qt::translation::Manager::singleton().currentLanguageString();
}

QString Device::basePath() const { return QString::fromStdString(text(_instance->basePath())); }

Device::Variant Device::simulationDirectExec(const Variant& command, const Variant& argument) {
  return _instance->simulationDirectExec(command, argument);
}

bool Device::isConnected() const { return _instance->isConnected(); }

bool Device::isExecutionRunning() const {
  const Execution* const execution = _project->execution();
  // Every state but TERMINATED counts as running, so structural changes stay locked until the
  // execution has really ended.
  return execution && execution->getState() != morlin::sim::ExecutionState::TERMINATED;
}

// Asks and reports in one: when the answer is true, the Error line has been written and the caller
// just returns.
bool Device::refusedWhileRunning() const {
  if (!isExecutionRunning()) {
    return false;
  }
  tessil::Log::singleton() << tessil::Log::Error
                           << QCoreApplication::translate(
                                  "canvo::project::Device",
                                  "This is not permitted when the program is running!")
                                  .toStdString()
                           << '\n';
  return true;
}

// False means that the push threw a util::Exception, which has been logged; addActorVariant(),
// addInput() and addOutput() hand this answer to the plug-in.
bool Device::pushStructural(QUndoCommand* command) {
  try {
    pushUndoAction(command);
  } catch (const util::Exception& error) {
    tessil::Log::singleton() << tessil::Log::Error << error.what() << '\n';
    return false;
  }
  return true;
}

namespace {

// A null name is refused like a taken one: with an Error line and nothing changed.
bool named(const char* name, const char* what) {
  // An empty name counts as missing too.
  if (name && *name) {
    return true;
  }
  tessil::Log::singleton() << tessil::Log::Error << what << " needs a name." << '\n';
  return false;
}

} // namespace

bool Device::addActorVariant(const char* name, const char* unitTypeId, bool displayName, bool allowRename,
                             const QString& unitName, const QString& guiName) {
  // The checks stop at the first refusal, so one Error line is written even if several things are
  // wrong, and no command is made.
  if (refusedWhileRunning() || !named(name, "A unit variant") || !named(unitTypeId, "A unit type")) {
    return false;
  }
  return pushStructural(new actions::AddDeviceDynamicActorVariant(getPtr(), QString::fromUtf8(name),
                                                                  QString::fromUtf8(unitTypeId), displayName,
                                                                  allowRename, unitName, guiName));
}

void Device::removeActorVariant(const char* name) {
  if (refusedWhileRunning() || !named(name, "A unit variant")) {
    return;
  }
  pushStructural(new actions::RemoveDeviceDynamicActorVariant(getPtr(), QString::fromUtf8(name)));
}

void Device::setActorVariantDisplayName(const char* name, const QString& displayName, bool undoable) {
  // There is no check for a running program here, as a display name may change at any time. Only
  // the undoable way leaves an entry on the undo stack; the other sets the name in the instance
  // directly and cannot be taken back by the user.
  if (!named(name, "A unit variant")) {
    return;
  }
  try {
    if (undoable) {
      pushUndoAction(new actions::SetDeviceDynamicActorVariantDisplayName(getPtr(), QString::fromUtf8(name),
                                                                          displayName));
    } else {
      _instance->setDynamicActorVariantDisplayName(util::XmlString(name),
                                                   util::XmlString(displayName.toStdString()), nullptr);
    }
  } catch (const util::Exception& error) {
    tessil::Log::singleton() << tessil::Log::Error << error.what() << '\n';
  }
}

bool Device::hasActorVariant(const char* name) const { return _instance->hasActorVariant(name); }

// The arrays are passed through as the instance fills them; the device neither copies nor frees
// them.
void Device::getActorVariants(char*** names, char*** typeIds, int* count) const {
  _instance->getActorVariants(names, typeIds, count);
}

int Device::getActorVariantGlobalUseCount(const char* name) const {
  return _instance->getActorVariantGlobalUseCount(name);
}

// Inputs and outputs share the same three undo commands for adding, removing and renaming; the
// kind given last tells them apart. A change to one of these methods usually belongs in its twin
// for outputs too.
bool Device::addInput(const char* name, const char* typeId) {
  if (refusedWhileRunning() || !named(name, "An input") || !named(typeId, "The input's data type")) {
    return false;
  }
  return pushStructural(new actions::AddDeviceDynamicVariable(
      getPtr(), QString::fromUtf8(name), QString::fromUtf8(typeId), DeviceInstance::INPUT));
}

void Device::removeInput(const char* name) {
  if (refusedWhileRunning() || !named(name, "An input")) {
    return;
  }
  pushStructural(
      new actions::RemoveDeviceDynamicVariable(getPtr(), QString::fromUtf8(name), DeviceInstance::INPUT));
}

// Both names are checked before the command is made, so a missing new name leaves the input as it
// was.
void Device::renameInput(const char* oldName, const char* newName) {
  if (refusedWhileRunning() || !named(oldName, "An input") || !named(newName, "An input")) {
    return;
  }
  pushStructural(new actions::RenameDeviceDynamicVariable(getPtr(), QString::fromUtf8(oldName),
                                                          QString::fromUtf8(newName), DeviceInstance::INPUT));
}

bool Device::hasInput(const char* name) const { return _instance->hasInput(name); }

void Device::getInputs(char*** names, int* count) const { _instance->getInputs(names, count); }

bool Device::addOutput(const char* name, const char* typeId) {
  if (refusedWhileRunning() || !named(name, "An output") || !named(typeId, "The output's data type")) {
    return false;
  }
  return pushStructural(new actions::AddDeviceDynamicVariable(
      getPtr(), QString::fromUtf8(name), QString::fromUtf8(typeId), DeviceInstance::OUTPUT));
}

// Nothing is returned: a refusal, or a failure in the command, shows in the log alone.
void Device::removeOutput(const char* name) {
  if (refusedWhileRunning() || !named(name, "An output")) {
    return;
  }
  pushStructural(
      new actions::RemoveDeviceDynamicVariable(getPtr(), QString::fromUtf8(name), DeviceInstance::OUTPUT));
}

void Device::renameOutput(const char* oldName, const char* newName) {
  if (refusedWhileRunning() || !named(oldName, "An output") || !named(newName, "An output")) {
    return;
  }
  pushStructural(new actions::RenameDeviceDynamicVariable(
      getPtr(), QString::fromUtf8(oldName), QString::fromUtf8(newName), DeviceInstance::OUTPUT));
}

bool Device::hasOutput(const char* name) const { return _instance->hasOutput(name); }

void Device::getOutputs(char*** names, int* count) const { _instance->getOutputs(names, count); }

} // namespace project
} // namespace canvo
