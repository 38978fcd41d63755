// The GUI side of the test devices "Test Recorder" and "Test Threaded" for the editor's tests: a
// dialog whose buttons make one host call each, with the call's arguments taken from the dialog's
// properties "name", "newName", "type", "text" and "value" (an integer) and a result left in
// "result"; and, for "Test Recorder" only, a toolbar. Both register history depths for the type's
// variables and the dynamic input "level", and leave what each update brought in "lastUpdate"
// ("key=v1,v2;..." with "-" for an empty value), every update in that form in "updates" (a string
// list, oldest first), the number of updates in "updateCount" and the number of retranslations in
// "translations".
#include <cstring>
#include <string>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <functional>
#include <map>

#include "plugin/gui/DeviceDelegate.h"
#include "plugin/gui/DeviceDialog.h"
#include "plugin/gui/DeviceToolbar.h"
#include "plugin/gui/Interface.h"
#include "plugin/plugin/Creation.h"
#include "plugin/plugin/Entry.h"
#include "plugin/plugin/PluginInfo.h"

using namespace plugin::gui;
using tyk::core::variant::Variant;

namespace {

QString text(const VariableHistoryBuffer* history) {
  QString values;
  for (const Variant& value : *history) {
    values += (values.isEmpty() ? "" : ",") +
              (value.isEmpty() ? QStringLiteral("-") : QString::fromStdString(value.toString()));
  }
  return values;
}

// Records an update in the widget's properties.
void record(QWidget* widget, const DeviceHistoryBundle& bundle) {
  QString summary;
  auto add = [&summary](const char* key, const VariableHistoryBuffer* history) {
    if (history) {
      summary += QString::fromLatin1(key) + "=" + text(history) + ";";
    }
  };
  add("in:speed", bundle.getInputHistory("speed"));
  add("in:level", bundle.getInputHistory("level"));
  add("in:channel", bundle.getInputHistory("channel"));
  add("out:command", bundle.getOutputHistory("command"));
  add("state:count", bundle.getStateVariableHistory("count"));
  add("config:port", bundle.getConfigVariableHistory("port"));
  widget->setProperty("lastUpdate", summary);
  widget->setProperty("updates", widget->property("updates").toStringList() << summary);
  widget->setProperty("updateCount", widget->property("updateCount").toInt() + 1);
}

void registerDepths(DeviceDelegate& delegate) {
  delegate.registerInput("speed", 10);
  delegate.registerInput("level", 10);
  delegate.registerOutput("command", 10);
  delegate.registerStateVariable("count", 10);
  delegate.registerConfigVariable("port", 1);
}

// The widgets of this library alive now; each de-initialisation of the interface leaves that
// number in the application's property "deviceTestGuiLiveAtDeinit".
int liveWidgets = 0;

class TestDialog : public DeviceDialog {
public:
  ~TestDialog() override { --liveWidgets; }
  explicit TestDialog(DeviceDelegate& delegate) : DeviceDialog(delegate) {
    ++liveWidgets;
    setObjectName("TestDeviceDialog");
    registerDepths(delegate);
    auto* const layout = new QVBoxLayout(this);
    auto button = [this, layout](const char* name, std::function<QVariant()> call) {
      auto* const pushButton = new QPushButton(QString::fromLatin1(name), this);
      pushButton->setObjectName(QString::fromLatin1(name));
      layout->addWidget(pushButton);
      connect(pushButton, &QPushButton::clicked, this, [this, call] { setProperty("result", call()); });
    };
    button("writeInput", [this] { return writeWith(&DeviceInterface::writeInput); });
    button("writeOutput", [this] { return writeWith(&DeviceInterface::writeOutput); });
    button("writeState", [this] { return writeWith(&DeviceInterface::writeStateVariable); });
    button("writeConfig", [this] { return writeWith(&DeviceInterface::writeConfigVariable); });
    button("setOutputProperty", [this] {
      return setOutputProperty(arg("name"), arg("text"), Variant::fromInt(property("value").toInt()));
    });
    button("addInput", [this] { return addInput(arg("name"), arg("type")); });
    button("removeInput", [this] {
      removeInput(arg("name"));
      return QVariant();
    });
    button("renameInput", [this] {
      renameInput(arg("name"), arg("newName"));
      return QVariant();
    });
    button("addOutput", [this] { return addOutput(arg("name"), arg("type")); });
    button("removeOutput", [this] {
      removeOutput(arg("name"));
      return QVariant();
    });
    button("renameOutput", [this] {
      renameOutput(arg("name"), arg("newName"));
      return QVariant();
    });
    button("addVariant", [this] {
      return addActorVariant(arg("name"), arg("type"), true, true, property("text").toString(),
                             property("text").toString());
    });
    button("removeVariant", [this] {
      removeActorVariant(arg("name"));
      return QVariant();
    });
    button("renameVariant", [this] {
      setActorVariantDisplayName(arg("name"), property("newName").toString(), true);
      return QVariant();
    });
    button("begin", [this] {
      beginTransaction(property("text").toString());
      return QVariant();
    });
    button("end", [this] {
      endTransaction();
      return QVariant();
    });
  }

  void update(const DeviceHistoryBundle& bundle) override { record(this, bundle); }
  using DeviceWidget::update;
  void translate() override { setProperty("translations", property("translations").toInt() + 1); }

  QList<QAction*> libraryActions(const QString& item, const QString&, bool isDevice) override {
    auto* const action =
        new QAction(QStringLiteral("Test action ") + (isDevice ? QStringLiteral("device") : item), this);
    return {action};
  }

private:
  /// The property's text as an argument that lives as long as the dialog; "(null)" gives null.
  const char* arg(const char* name) {
    std::string& kept = _arguments[name];
    kept = property(name).toString().toStdString();
    return kept == "(null)" ? nullptr : kept.c_str();
  }

  QVariant writeWith(void (DeviceInterface::*write)(const char*, const Variant&)) {
    (this->*write)(arg("name"), Variant::fromInt(property("value").toInt()));
    return QVariant();
  }

  std::map<std::string, std::string> _arguments;
};

class TestToolbar : public DeviceToolbar {
public:
  ~TestToolbar() override { --liveWidgets; }
  explicit TestToolbar(DeviceDelegate& delegate) : DeviceToolbar(delegate) {
    ++liveWidgets;
    setObjectName("TestDeviceToolbar");
    registerDepths(delegate);
  }
  void translate() override { setProperty("translations", property("translations").toInt() + 1); }
  void update(const DeviceHistoryBundle& bundle) override { record(this, bundle); }
  using DeviceWidget::update;
};

bool is(const char* value, const char* expected) { return value && std::strcmp(value, expected) == 0; }

class DeviceTestGui : public Interface {
public:
  DeviceTestGui() : Interface(plugin::plugin::systemPluginInfo("Device Test GUI")) {}

  void deinit() const override {
    if (qApp) {
      qApp->setProperty("deviceTestGuiLiveAtDeinit", liveWidgets);
    }
  }

  DeviceWidget* loadDeviceWidget(const char* typeId, const char* kind, DeviceDelegate& delegate,
                                 bool probeOnly) const override {
    const bool served = is(typeId, "Test Recorder") || is(typeId, "Test Threaded");
    if (served && is(kind, "dialog")) {
      return probeOnly ? plugin::plugin::probeMarker<DeviceWidget>() : new TestDialog(delegate);
    }
    if (is(typeId, "Test Recorder") && is(kind, "toolbar")) {
      return probeOnly ? plugin::plugin::probeMarker<DeviceWidget>() : new TestToolbar(delegate);
    }
    return nullptr;
  }
};

} // namespace

PLUGIN_DEFINE_ENTRY(pluginGuiInterface, Interface, DeviceTestGui)
