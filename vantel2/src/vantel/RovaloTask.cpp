/*
 * Runs the panel that holds the robot's address and hands it to the upload view. The end of
 * editing, seen through the line edit's own signal or the event filter, leads to one slot, which
 * emits either ipAddressChanged or invalidIPAddress; the upload view listens to both. The first
 * tab is an empty page that serves as a way back: choosing it unchecks the upload action and emits
 * back. When the panel is shown, an empty address field is filled from the active project's
 * devices.
 */
#include "vantel/RovaloTask.h"

#include <QAction>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QVBoxLayout>

#include "canvo/project/Device.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "tyk/qt/translation/Manager.h"
#include "vantel/Actions.h"
#include "vantel/uploader/View.h"

namespace vantel {

// White space gives Intermediate and not Invalid, because a line edit refuses Invalid input as it
// is typed. "10.0.0 1" can thus stand in the field but does not count as acceptable input, while
// "robot:80" does.
QValidator::State IpValidator::validate(QString& input, int& /*pos*/) const {
  static const QRegularExpression whiteSpace(QStringLiteral("\\s"));
  return input.contains(whiteSpace) ? Intermediate : Acceptable;
}

void validateIp(QLineEdit* lineEdit) {
  QPalette palette = lineEdit->palette();
  // Only the Active colour group changes; the field's colours for the inactive and disabled states
  // stay as they were.
  palette.setColor(QPalette::Active, QPalette::Base,
                   lineEdit->hasAcceptableInput() ? QColor(Qt::white) : QColor(255, 128, 128));
  lineEdit->setPalette(palette);
}

void RovaloTaskTabWidget::setComponentEnabled(bool enabled) { tabBar()->setEnabled(enabled); }

RovaloTask::RovaloTask(QWidget* parent)
    : QWidget(parent), _ipAddressLabel(new QLabel(this)), _ipAddressLineEdit(new QLineEdit(this)),
      _tabWidget(new RovaloTaskTabWidget(this)), _uploadView(new uploader::View(nullptr)) {
  setObjectName(QStringLiteral("RovaloTask"));
  _ipAddressLineEdit->setObjectName(QStringLiteral("ipAddressLineEdit"));
  _ipAddressLineEdit->setValidator(new IpValidator(_ipAddressLineEdit));
  _ipAddressLineEdit->installEventFilter(this);
  auto* const form = new QFormLayout;
  form->addRow(_ipAddressLabel, _ipAddressLineEdit);
  auto* const layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(_tabWidget);
  _tabWidget->addTab(new QWidget, QString());
  _tabWidget->addTab(_uploadView, QString());
  // The upload tab is selected before currentChanged is connected. Adding the first page makes
  // index 0 current, and with the connection in place that would already uncheck the action and
  // emit back during construction.
  _tabWidget->setCurrentIndex(1);

  connect(Actions::singleton()->uploadProjectAction, &QAction::triggered, this,
          &RovaloTask::on_uploadCurProj_triggered);
  connect(_ipAddressLineEdit, &QLineEdit::editingFinished, this,
          &RovaloTask::on_ipAddressLineEdit_editingFinished);
  connect(this, &RovaloTask::invalidIPAddress, _uploadView, &uploader::View::on_invalidIPAddress);
  connect(this, &RovaloTask::ipAddressChanged, _uploadView, &uploader::View::on_ipAddressChanged);
  connect(_tabWidget, &QTabWidget::currentChanged, this, &RovaloTask::on_tabWidget_currentChanged);
  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          &RovaloTask::translate);
  translate();
}

RovaloTask::~RovaloTask() {
  // A focused field loses its focus while the panel goes: that end of editing is no address change.
  disconnect(_ipAddressLineEdit, nullptr, this, nullptr);
  // The filter reaches the slot by a direct call, not through a connection, so the disconnect
  // above does not cover it.
  _ipAddressLineEdit->removeEventFilter(this);
}

// Acceptable input is left to the line edit's own editingFinished; handling it here too would
// report the same address twice. The event is only observed and still goes on to the field.
bool RovaloTask::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _ipAddressLineEdit && !_ipAddressLineEdit->hasAcceptableInput()) {
    const bool returnKey =
        event->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                                              static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
    if (returnKey || event->type() == QEvent::FocusOut) {
      on_ipAddressLineEdit_editingFinished();
    }
  }
  return QWidget::eventFilter(watched, event);
}

void RovaloTask::translate() {
  _ipAddressLabel->setText(tr("Rovalo IP address:"));
  // The indices follow the order of the addTab calls in the constructor, which leaves the titles
  // empty until this runs.
  _tabWidget->setTabText(0, tr("Project"));
  _tabWidget->setTabText(1, tr("Upload"));
}

void RovaloTask::on_uploadCurProj_triggered(bool checked) {
  if (checked) {
    _tabWidget->setCurrentIndex(1);
  } else {
    emit back();
  }
}

void RovaloTask::on_tabWidget_currentChanged(int index) {
  if (index == 0) {
    // setChecked emits toggled but not triggered, so on_uploadCurProj_triggered does not run from
    // here and back has to be emitted separately.
    Actions::singleton()->uploadProjectAction->setChecked(false);
    emit back();
  }
}

void RovaloTask::on_ipAddressLineEdit_editingFinished() {
  const QString text = _ipAddressLineEdit->text();
  if (_ipAddressLineEdit->hasAcceptableInput()) {
    emit ipAddressChanged(text);
  } else {
    emit invalidIPAddress(text);
  }
}

void RovaloTask::setIpAddressLineEditEnabled(bool enabled) { _ipAddressLineEdit->setEnabled(enabled); }

void RovaloTask::setComponentEnabled(bool enabled) {
  _tabWidget->setComponentEnabled(enabled);
  _ipAddressLineEdit->setEnabled(enabled);
  // The tab widget's own call reaches only its tab bar, so the upload page is switched separately.
  _uploadView->setEnabled(enabled);
}

void RovaloTask::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  fillIpAddress();
}

void RovaloTask::fillIpAddress() {
  // Text already in the field wins over the project's address, and a disabled field is not
  // changed.
  if (!_ipAddressLineEdit->text().isEmpty() || !_ipAddressLineEdit->isEnabled()) {
    return;
  }
  canvo::project::Manager* const manager = canvo::project::Manager::singleton();
  canvo::project::Project* const project = manager ? manager->activeProject() : nullptr;
  if (!project) {
    return;
  }
  for (const canvo::project::DevicePtr& device : project->devices()) {
    const auto instance = device->deviceInstance();
    const auto type = instance ? instance->deviceType() : nullptr;
    if (!type || type->getXmlId().toStdString() != "TYK GmbH Rovalo") {
      continue;
    }
    const QString address = QString::fromStdString(instance->readConfigVariable("ipAddress").toString());
    const QStringList parts = address.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (!parts.isEmpty()) {
      _ipAddressLineEdit->setText(parts.first());
      // setText does not emit editingFinished, so the upload view has to be told here.
      emit ipAddressChanged(parts.first());
    }
    // The search ends at the first robot device even when its address is empty; later ones are not
    // looked at.
    return;
  }
}

} // namespace vantel
