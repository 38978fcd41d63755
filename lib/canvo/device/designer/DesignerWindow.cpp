/*
 * Builds the device designer's window and links its three panes. A click in either tree hands the
 * chosen type to the one properties model, while the buttons copy registered types into the
 * new-device model, remove them there, or write its first type to an XML file. The window deletes
 * itself on closing, so getInstance() may return a different object later. An XML id edited in the
 * properties pane comes back through a callback to renameDesignerType(), which refuses ids already
 * in use.
 */
#include "canvo/device/designer/DesignerWindow.h"

#include <QDockWidget>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "canvo/device/designer/NewDeviceDelegate.h"
#include "canvo/device/designer/NewDeviceTreeModel.h"
#include "canvo/device/designer/PropertiesDelegate.h"
#include "canvo/device/designer/PropertiesTreeModel.h"
#include "canvo/device/designer/PropertiesTreeView.h"
#include "canvo/device/designer/TreeModel.h"
#include "canvo/gui/FileDialogs.h"
#include "morlin/device/gen/XMLGenerator.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "tessil/Exception.h"
#include "tessil/Log.h"
#include "tessil/PathConversions.h"
#include "tessil/xercesc/XmlSerializer.h"

using morlin::device::model::DeviceTypePtr;

namespace canvo {
namespace device {
namespace designer {

namespace {

// Set by getInstance() and cleared by the destructor, so it does not dangle after the window has
// deleted itself on closing.
DesignerWindow* instance = nullptr;

void note(const QString& text) {
  tessil::Log::singleton() << tessil::Log::Note << text.toStdString() << '\n';
}

} // namespace

// The pointer is good only until the window closes. Callers should ask again rather than keep it.
DesignerWindow* DesignerWindow::getInstance() {
  if (!instance) {
    instance = new DesignerWindow;
  }
  return instance;
}

DesignerWindow::DesignerWindow()
    : QMainWindow(nullptr), _closeButton(new QPushButton(tr("Close"), this)),
      _addDeviceButton(new QPushButton(tr("Add Device"), this)),
      _removeDeviceButton(new QPushButton(tr("Remove Device"), this)),
      _saveDeviceButton(new QPushButton(tr("Save Device"), this)) {
  setWindowTitle(tr("Device Designer"));
  connect(_closeButton, &QPushButton::clicked, this, &QWidget::close);
  connect(_addDeviceButton, &QPushButton::clicked, this, &DesignerWindow::on_addDeviceButton_clicked);
  connect(_removeDeviceButton, &QPushButton::clicked, this, &DesignerWindow::on_removeDeviceButton_clicked);
  connect(_saveDeviceButton, &QPushButton::clicked, this, &DesignerWindow::on_saveDeviceButton_clicked);
  // Closing destroys the window together with its new-device model, so a type under construction
  // that was not saved is lost. The next getInstance() starts afresh.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* const central = new QWidget(this);
  auto* const layout = new QVBoxLayout(central);
  layout->setSpacing(30);
  layout->addWidget(_addDeviceButton);
  layout->addWidget(_removeDeviceButton);
  layout->addWidget(_saveDeviceButton);
  layout->addStretch();
  layout->addWidget(_closeButton);
  // The buttons were created as children of the window; with the layout they now belong to the
  // central widget, and they are deleted along with it.
  setCentralWidget(central);
  buildDocks();
}

DesignerWindow::~DesignerWindow() {
  if (instance == this) {
    instance = nullptr;
  }
  // The view goes with the window; the model and delegate made without parent go here.
  _propertiesView->setModel(nullptr);
  // The view is still alive here, since child objects are deleted only after this body has run.
  // Detaching first means it holds no pointer to the model or delegate when they are deleted.
  _propertiesView->setItemDelegate(nullptr);
  delete _propertiesModel;
  delete _propertiesDelegate;
}

// The order matters. Both type trees need their models before a selection model for them exists,
// and the properties model is created last because its first content comes from the devices model.
void DesignerWindow::buildDocks() {
  auto* const existing = new QDockWidget(tr("Existing Devices"), this);
  existing->setAllowedAreas(Qt::RightDockWidgetArea);
  _devicesModel = new TreeModel(this);
  _devicesView = new QTreeView(existing);
  _devicesView->setModel(_devicesModel);
  _devicesView->setHeaderHidden(true);
  existing->setWidget(_devicesView);
  addDockWidget(Qt::RightDockWidgetArea, existing);
  connect(_devicesView, &QTreeView::clicked, this, &DesignerWindow::on_devicesTreeView_clicked);

  auto* const created = new QDockWidget(tr("New Device"), this);
  created->setAllowedAreas(Qt::LeftDockWidgetArea);
  _newDevicesModel = new NewDeviceTreeModel(this);
  _newDevicesDelegate = new NewDeviceDelegate(this);
  _newDevicesView = new QTreeView(created);
  _newDevicesView->setModel(_newDevicesModel);
  _newDevicesView->setItemDelegate(_newDevicesDelegate);
  _newDevicesView->setSelectionMode(QAbstractItemView::SingleSelection);
  _newDevicesView->setHeaderHidden(true);
  created->setWidget(_newDevicesView);
  addDockWidget(Qt::LeftDockWidgetArea, created);
  connect(_newDevicesView, &QTreeView::clicked, this, &DesignerWindow::on_newDevicesTreeView_clicked);

  auto* const properties = new QDockWidget(tr("Properties"), this);
  properties->setAllowedAreas(Qt::BottomDockWidgetArea);
  _propertiesView = new PropertiesTreeView(properties);
  properties->setWidget(_propertiesView);

  // Selects the first row of each tree, if there is one, so that the buttons have something to act
  // on at once. select() leaves the current index alone and emits no clicked signal, so the
  // properties pane has to be given its first type separately below.
  for (QTreeView* view : {_devicesView, _newDevicesView}) {
    const QModelIndex first = view->model()->index(0, 0);
    if (first.isValid()) {
      view->selectionModel()->select(first, QItemSelectionModel::Select);
    }
  }
  // With no registered type at all the pane starts empty.
  _propertiesModel = new PropertiesTreeModel(_devicesModel->deviceType(_devicesModel->index(0, 0)));
  // The first callback tells whether a type's XML id may be edited, which holds only for types of
  // the new-device model; the second carries out the edit. Both capture this, which is sound
  // because the destructor deletes the properties model.
  _propertiesModel->setIdEditing(
      [this](const DeviceTypePtr& type) { return _newDevicesModel->owns(type); },
      [this](const DeviceTypePtr& type, const QString& xmlId) { return renameDesignerType(type, xmlId); });
  _propertiesDelegate = new PropertiesDelegate;
  _propertiesView->setItemDelegate(_propertiesDelegate);
  _propertiesView->setModel(_propertiesModel);
  addDockWidget(Qt::BottomDockWidgetArea, properties);
}

// Returns true when the type bears the wanted id afterwards, including when it already did, and
// false when the edit is refused. A refusal leaves the type untouched.
bool DesignerWindow::renameDesignerType(const DeviceTypePtr& type, const QString& xmlId) {
  if (!_newDevicesModel->owns(type)) {
    return false; // a registered type is never renamed here
  }
  // Comes before the search for a taken id, so that confirming the present id succeeds without a
  // note in the log.
  if (type->getXmlId() == util::XmlString(xmlId)) {
    return true;
  }
  // An id must be unique among the registered types and among those under construction. With "X"
  // registered, renaming a new type "Y" to "X" is refused and it stays "Y". An empty id is refused
  // with the same note.
  if (xmlId.isEmpty() ||
      morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString(xmlId)) ||
      _newDevicesModel->bears(xmlId)) {
    note(QStringLiteral("The XmlId \"%1\" is taken: \"%2\" keeps its XmlId.")
             .arg(xmlId, type->getXmlId().toQString()));
    return false;
  }
  return _newDevicesModel->renameDeviceType(type, xmlId);
}

void DesignerWindow::on_addDeviceButton_clicked() {
  for (const QModelIndex& index : _devicesView->selectionModel()->selectedIndexes()) {
    // The row's display text serves as the XML id by which the new-device model is told what to
    // add.
    const QString xmlId = _devicesModel->data(index, Qt::DisplayRole).toString();
    note(QStringLiteral("You selected device \"%1\"").arg(xmlId));
    // The current index is read again on each pass, as an addition may have changed the tree. It
    // is invalid while no row is current.
    _newDevicesModel->on_deviceTypeAdded(xmlId, _newDevicesView->currentIndex());
  }
}

void DesignerWindow::on_removeDeviceButton_clicked() {
  const QModelIndexList selected = _newDevicesView->selectionModel()->selectedIndexes();
  // Removing a row shifts those after it and would leave plain indexes stale. Persistent indexes
  // follow the model's changes, and one whose row has already gone becomes invalid.
  QList<QPersistentModelIndex> indexes;
  for (const QModelIndex& index : selected) {
    indexes.append(index);
  }
  for (const QPersistentModelIndex& index : indexes) {
    _newDevicesModel->on_deviceTypeRemoved(index);
  }
}

void DesignerWindow::on_saveDeviceButton_clicked() {
  const QString file = gui::getSaveFileName(nullptr, tr("Save device as"), QStringLiteral("."),
                                            tr("Lumbra devices") + QStringLiteral(" (*.xml)"));
  // An empty name means that the dialog was cancelled.
  if (file.isEmpty()) {
    return;
  }
  // The type in the first top-level row is the one saved, whatever is selected in the tree.
  const DeviceTypePtr type = _newDevicesModel->deviceType(_newDevicesModel->index(0, 0));
  if (!type) {
    return;
  }
  note(QStringLiteral("DeviceType ") + type->getXmlId().toQString());
  // A failed write is reported in the log only; the window stays open with the type unchanged, so
  // saving can be tried again.
  try {
    util::XmlSerializer serializer;
    morlin::device::gen::XMLGenerator::save(serializer, type, util::QStringToPath(file));
    note(QStringLiteral("DeviceType saved to file \"%1\"").arg(file));
  } catch (const util::Exception& e) {
    tessil::Log::singleton() << tessil::Log::Error
                             << TYK_MESSAGE("canvo::device::designer::DesignerWindow",
                                            "Error writing to file \"%1\": %2")
                                    .arg(file.toStdString())
                                    .arg(util::Exception::reasonOf(e))
                             << '\n';
  }
}

void DesignerWindow::on_devicesTreeView_clicked(const QModelIndex& index) {
  note(QStringLiteral("HEY, you clicked on the devices tree view!!"));
  // Registered types share the properties model with new ones. The callbacks set in buildDocks()
  // are asked about the type, so the XML id of a registered type is not open to editing.
  _propertiesModel->setDeviceType(_devicesModel->deviceType(index));
}

void DesignerWindow::on_newDevicesTreeView_clicked(const QModelIndex& index) {
  note(QStringLiteral("HUHA, you clicked on the new devices tree view!!"));
  // A type taken from this model counts as owned, so its XML id can be edited in the pane, subject
  // to the checks in renameDesignerType().
  _propertiesModel->setDeviceType(_newDevicesModel->deviceType(index));
}

} // namespace designer
} // namespace device
} // namespace canvo
