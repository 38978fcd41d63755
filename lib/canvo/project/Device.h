#ifndef CANVO_PROJECT_DEVICE_H
#define CANVO_PROJECT_DEVICE_H

#include <map>
#include <memory>
#include <string>

#include <QIcon>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <boost/shared_ptr.hpp>

#include "morlin/observer/DataRole.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "plugin/gui/DeviceCallback.h"
#include "plugin/gui/DeviceWidget.h"
#include "plugin/gui/Interface.h"
#include "plugin/plugin/DataRole.h"
#include "tessil/SharedForThisEnabled.h"
#include "tessil/UniqueId.h"
#include "tessil/pluginloader/Plugin.h"
#include "tyk/core/Message.h"
#include "tyk/core/variant/VariantMetaType.h"

class QAction;
class QUndoCommand;
class QWidget;

namespace morlin {
namespace device {
namespace model {
class DeviceInstance;
class DeviceType;
} // namespace model
} // namespace device
namespace model {
class Variable;
}
} // namespace morlin

namespace plugin {
namespace gui {
class DeviceDelegate;
}
} // namespace plugin

namespace canvo {
namespace project {

class Device;
class Execution;
class Project;
typedef boost::shared_ptr<Device> DevicePtr;

/// The editor's side of one device instance of the project: its display name and icon, its
/// notifications as Qt signals, the binding of its type's GUI plug-in with the widgets made from
/// it, and the host callback those widgets call. While the project is edited every change a widget
/// asks for becomes an undo command; while a program runs, writes go to the run and structural
/// changes are refused. What touches the widgets (connection state, plug-in messages) is queued
/// into the device's thread, since the instance may notify from any thread.
class Device : public QObject,
               public morlin::observer::Observer,
               public util::SharedForThisEnabled<Device>,
               public ::plugin::gui::DeviceCallback,
               public util::Plugin<::plugin::gui::Interface, ::plugin::gui::DeviceWidget, util::NoDestroy> {
  Q_OBJECT
public:
  typedef util::UniqueId<morlin::sdf::ActorVariantDescriptor> ActorVariantId;
  /// One widget made by the plug-in and the bridge it talks through; defined beside the device.
  class WidgetHandle;

  static DevicePtr create(const boost::shared_ptr<morlin::device::model::DeviceInstance>& instance,
                          Project* project);
  ~Device() override;

  /// Widgets are made per kind by widget(); the binding itself makes none.
  void loadPlugin() override;

  boost::shared_ptr<morlin::device::model::DeviceInstance> deviceInstance() const { return _instance; }
  Project* project() const { return _project; }
  /// "Variables" for the global-variables device, the translated type word for "Generic" and
  /// "MyFuncBlocks", else the instance name.
  QString name() const;
  /// The type's icon; an icon of an empty pixmap without a type.
  QIcon icon() const override;
  /// The null id without a type.
  util::UniqueId<morlin::device::model::DeviceType> deviceTypeId() const;
  /// Whether the type's GUI plug-in is bound.
  bool hasPluginInterface() const { return _interface != nullptr; }

  /// Hands the buffered value histories to the device's widgets; the project's device timer calls
  /// it every 200 ms.
  void updateGui();

  /// The widget of the kind ("dialog", "toolbar"); made hidden on the first request with `create`.
  /// Null without a type, without a bound plug-in, or when the plug-in has no such widget.
  QWidget* widget(const std::string& kind, bool create);
  /// The context actions of the device (`isDevice`) or of one of its unit variants.
  QList<QAction*> libraryActions(const QString& variantName, const QString& xmlId, bool isDevice);
  /// The bridge of the kind's widget; null when there is none.
  ::plugin::gui::DeviceDelegate* bridge(const std::string& kind) const;
  /// The editor added, removed or renamed a dynamic input or output: the bridges follow.
  void variablesChanged();

  // The host callback of the device's widgets.
  Variant readInput(const char* name) const override;
  void writeInput(const char* name, const Variant& value) override;
  Variant getInputProperty(const char* name, const char* property) const override;
  bool setInputProperty(const char* name, const char* property, const Variant& value) override;
  Variant readOutput(const char* name) const override;
  void writeOutput(const char* name, const Variant& value) override;
  Variant getOutputProperty(const char* name, const char* property) const override;
  bool setOutputProperty(const char* name, const char* property, const Variant& value) override;
  Variant readStateVariable(const char* name) const override;
  void writeStateVariable(const char* name, const Variant& value) override;
  Variant getStateVariableProperty(const char* name, const char* property) const override;
  bool setStateVariableProperty(const char* name, const char* property, const Variant& value) override;
  Variant readConfigVariable(const char* name) const override;
  void writeConfigVariable(const char* name, const Variant& value) override;
  Variant getConfigVariableProperty(const char* name, const char* property) const override;
  bool setConfigVariableProperty(const char* name, const char* property, const Variant& value) override;
  /// Opens an undo macro; an empty text names the device's plug-in transaction.
  void beginTransaction(const QString& text) override;
  void endTransaction() override;
  void setValueChangedAsync() override;
  QString trans(const QString& text) const override;
  /// The help action for "<type XML id>/dialog", with "/" and the context appended when given.
  QAction* helpAction(const QString& context) const override;
  QString currentLanguage() const override;
  QString basePath() const override;
  /// The answer of the device's run-time connection to a direct request; empty without one.
  Variant simulationDirectExec(const Variant& command, const Variant& argument) override;
  bool isConnected() const override;
  /// True while the project has a run that has not terminated (a suspended one included).
  bool isExecutionRunning() const override;
  bool addActorVariant(const char* name, const char* unitTypeId, bool displayName, bool allowRename,
                       const QString& unitName, const QString& guiName) override;
  void removeActorVariant(const char* name) override;
  void setActorVariantDisplayName(const char* name, const QString& displayName, bool undoable) override;
  bool hasActorVariant(const char* name) const override;
  void getActorVariants(char*** names, char*** typeIds, int* count) const override;
  int getActorVariantGlobalUseCount(const char* name) const override;
  bool addInput(const char* name, const char* typeId) override;
  void removeInput(const char* name) override;
  void renameInput(const char* oldName, const char* newName) override;
  bool hasInput(const char* name) const override;
  void getInputs(char*** names, int* count) const override;
  bool addOutput(const char* name, const char* typeId) override;
  void removeOutput(const char* name) override;
  void renameOutput(const char* oldName, const char* newName) override;
  bool hasOutput(const char* name) const override;
  void getOutputs(char*** names, int* count) const override;

  /// Pushes the command onto the project's undo stack, which runs it at once.
  void pushUndoAction(QUndoCommand* command);
  void beginUndoMacro(const QString& text);
  void endUndoMacro(bool update);
  /// How many transactions a widget opened and has not closed yet.
  int openTransactions() const { return _openTransactions; }

  void on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;

signals:
  void connected();
  void disconnected();
  void messageReceived(plugin::plugin::DataRole role, tyk::core::variant::Variant value);
  void nameChanged(canvo::project::DevicePtr device);
  void variantInserted(canvo::project::DevicePtr device, canvo::project::Device::ActorVariantId id);
  void variantRemoved(canvo::project::DevicePtr device, canvo::project::Device::ActorVariantId id);
  void variantRenamed(canvo::project::DevicePtr device, canvo::project::Device::ActorVariantId id);
  void useCountChanged(canvo::project::DevicePtr device, int count);

public slots:
  void translate();

private slots:
  void on_widgetDestroyed(QObject* object);

private:
  Device(const boost::shared_ptr<morlin::device::model::DeviceInstance>& instance, Project* project);

  Q_INVOKABLE void on_connected();
  Q_INVOKABLE void on_disconnected();
  Q_INVOKABLE void on_messageReceived(plugin::plugin::DataRole dataRole, tyk::core::variant::Variant value);

  /// The kind's variable of the name; null (with an Error naming it when `what` is given) when the
  /// instance has none.
  boost::shared_ptr<morlin::model::Variable> variable(int kind, const char* name, const char* what) const;
  /// The project's run while it is not being edited; null in the editing mode.
  Execution* runningExecution() const;
  Variant read(int kind, const char* name, const char* what) const;
  void write(int kind, const char* name, const Variant& value, const char* what);
  Variant getProperty(int kind, const char* name, const char* property, const char* what) const;
  bool setProperty(int kind, const char* name, const char* property, const Variant& value, const char* what);
  /// Refuses a structural change while a program runs, with an Error line.
  bool refusedWhileRunning() const;
  /// Pushes the command; a framework error is logged and answers false.
  bool pushStructural(QUndoCommand* command);

  boost::shared_ptr<morlin::device::model::DeviceInstance> _instance;
  Project* _project;
  std::map<std::string, std::unique_ptr<WidgetHandle>> _widgets;
  int _openTransactions = 0;
  /// The device reported its connection since it was last disconnected.
  bool _connected = false;
  /// The last text the device's libraries sent for the user since then: the reason, when the
  /// device disconnects without having connected.
  tyk::core::Message _lastMessage;
};

} // namespace project
} // namespace canvo

Q_DECLARE_METATYPE(canvo::project::DevicePtr)
Q_DECLARE_METATYPE(plugin::plugin::DataRole)
Q_DECLARE_METATYPE(canvo::project::Device::ActorVariantId)

#endif
