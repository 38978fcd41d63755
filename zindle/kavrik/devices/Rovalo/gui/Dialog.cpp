/*
 * Builds the robot's dialog from three tabs and decides whether the third, "World", can be seen.
 * The constructor makes that choice from the stored address, and update() makes it again when a
 * bundle brings a new one. Tabs are addressed by position, so the order of the addTab calls is
 * shared by the constructor, translate() and update().
 */
#include "Dialog.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "BaseDialog.h"
#include "ManipulatorDialog.h"
#include "WorldPanel.h"

namespace rovalogui {

namespace {

const char WorldTabAddress[] = "ipAddress";

} // namespace

Dialog::Dialog(plugin::gui::DeviceDelegate& delegate) : DeviceDialog(delegate), _tabs(new QTabWidget(this)) {
  auto* const layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_tabs);
  _tabs->setTabPosition(QTabWidget::South);
  _tabs->setTabShape(QTabWidget::Triangular);
  _base = new BaseDialog(delegate, this);
  _manipulator = new ManipulatorDialog(delegate, this);
  _tabs->addTab(_base, QString());
  _tabs->addTab(_manipulator, QString());
  _world = new WorldPanel(delegate, this);
  _tabs->addTab(_world, QString());
  delegate.registerConfigVariable(WorldTabAddress, 1);
  // Hiding keeps the tab in place, so index 2 stays valid for translate() and update().
  _tabs->setTabVisible(
      2, namesSimulator(QString::fromStdString(readConfigVariable(WorldTabAddress).toString())));
}

// "sim" and "sim:2" match; "simulator" and "SIM" don't.
bool Dialog::namesSimulator(const QString& address) {
  return address == QLatin1String("sim") || address.startsWith(QLatin1String("sim:"));
}

Dialog::~Dialog() = default;

void Dialog::translate() {
  _tabs->setTabText(0, trans("Base"));
  _tabs->setTabText(1, trans("Manipulator"));
  _tabs->setTabText(2, trans("World"));
}

void Dialog::update(const plugin::gui::DeviceHistoryBundle& bundle) {
  const plugin::gui::VariableHistoryBuffer* address = bundle.getConfigVariableHistory(WorldTabAddress);
  if (address && !address->empty()) {
    _tabs->setTabVisible(2, namesSimulator(QString::fromStdString(address->last().toString())));
  }
}

void Dialog::connected() {}

void Dialog::disconnected() {}

void Dialog::on_messageReceived(::plugin::plugin::DataRole, const Variant&) {}

} // namespace rovalogui
