#include "Dialog.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "BaseDialog.h"
#include "ManipulatorDialog.h"

namespace rovalogui {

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
}

Dialog::~Dialog() = default;

void Dialog::translate() {
  _tabs->setTabText(0, trans("Base"));
  _tabs->setTabText(1, trans("Manipulator"));
}

void Dialog::update(const plugin::gui::DeviceHistoryBundle&) {}

void Dialog::connected() {}

void Dialog::disconnected() {}

void Dialog::on_messageReceived(::plugin::plugin::DataRole, const Variant&) {}

} // namespace rovalogui
