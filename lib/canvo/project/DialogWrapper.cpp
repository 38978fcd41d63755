/*
 * Shows a plug-in dialog under a header and keeps it in step with its device and the active
 * project. The constructor adopts the dialog as a child, fills the header, then connects the slots
 * that later refresh the name or hide and show the window. The device is a raw pointer read again
 * on project switches, so it must outlive the window.
 */
#include "canvo/project/DialogWrapper.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "plugin/gui/DeviceWidget.h"
#include "tyk/qt/ToolWindow.h"
#include "tyk/qt/WindowPlace.h"

namespace canvo {
namespace project {

DialogWrapper::DialogWrapper(Device* device, ::plugin::gui::DeviceWidget* dialog)
    : QWidget(nullptr), _device(device), _dialog(dialog), _iconLabel(new QLabel(this)),
      _nameLabel(new QLabel(this)) {
  tyk::qt::ownToolWindow(this);
  _dialog->setParent(this);
  QFont font = _nameLabel->font();
  font.setBold(true);
  font.setPointSize(12);
  _nameLabel->setFont(font);

  auto* const layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* const header = new QHBoxLayout;
  header->addStretch();
  header->addWidget(_iconLabel);
  header->addWidget(_nameLabel);
  header->addStretch();
  layout->addLayout(header);
  layout->addWidget(_dialog);

  _iconLabel->setPixmap(_device->icon().pixmap(40, 40, QIcon::Normal, QIcon::Off));
  _nameLabel->setText(_device->name());
  setWindowTitle(_device->name());

  connect(_device, &Device::nameChanged, this, &DialogWrapper::on_nameChanged);
  if (Manager* const manager = Manager::singleton()) {
    connect(manager, &Manager::activeProjectChanged, this, &DialogWrapper::on_activeProjectChanged);
  }
}

DialogWrapper::~DialogWrapper() {
  // Deleting a child also takes it off this widget's child list, so the QWidget destructor does
  // not delete it again.
  delete _dialog;
  _dialog = nullptr;
}

void DialogWrapper::showEvent(QShowEvent* event) {
  // The first showing places the dialog beside or inside the main window's work area; later
  // ones keep the place where the user left it.
  if (!_placed && parentWidget()) {
    tyk::qt::placeToolWindow(this, parentWidget());
  }
  // Set even without a parent, so one gained later does not move the window.
  _placed = true;
  QWidget::showEvent(event);
}

void DialogWrapper::on_nameChanged(DevicePtr device) {
  if (!device) {
    return;
  }
  _nameLabel->setText(device->name());
  setWindowTitle(device->name());
}

void DialogWrapper::on_activeProjectChanged(Project* project) {
  if (project == _device->project()) {
    if (_restore) {
      _restore = false;
      show();
    }
  } else if (isVisible()) {
    // An already hidden window keeps its flag: going from project A to B to C and back to A still
    // shows it.
    _restore = true;
    hide();
  }
}

} // namespace project
} // namespace canvo
