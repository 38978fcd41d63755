/*
 * Turns the wrapper in a value cell into text and carries an edited XML id back to the model. The
 * wrapper does not say which property a cell shows; the description in the cell to its left does,
 * and _getValue matches it literally. The labels built by PropertiesTreeModel and the strings
 * compared here must therefore stay identical. Painting and filling the line edit both go through
 * _getValue, so they show the same text. Only an XmlId edit is written back, through
 * PropertiesTreeModel::renameDeviceType.
 */
#include "canvo/device/designer/PropertiesDelegate.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPainter>
#include <QStandardItemModel>

#include "canvo/device/designer/DeviceTypeWrapper.h"
#include "canvo/device/designer/PropertiesTreeModel.h"
#include "morlin/device/model/DeviceType.h"
#include "tessil/Log.h"
#include "tessil/pluginloader/PluginInfo.h"

namespace canvo {
namespace device {
namespace designer {

namespace {

void logDelegateNote(const QString& text) {
  tessil::Log::singleton() << tessil::Log::Note << text.toStdString() << '\n';
}
void logDelegateError(const QString& text) {
  tessil::Log::singleton() << tessil::Log::Error << text.toStdString() << '\n';
}

// The test is on the exact type name, so a value that could merely be converted to the wrapper
// does not pass.
bool isWrapper(const QVariant& value) {
  return value.isValid() && qstrcmp(value.typeName(), DeviceTypeWrapper::typeName()) == 0;
}

bool isString(const QVariant& value) { return value.isValid() && value.userType() == QMetaType::QString; }

// An invalid QVariant has no type name to convert, so it gives an empty string for the messages.
QString typeNameOf(const QVariant& value) {
  return value.isValid() ? QString::fromLatin1(value.typeName()) : QString();
}

// For a cell in column 0 this asks for column -1, which Qt answers with an invalid index. Callers
// have to test for that before reading data.
QModelIndex descriptionOf(const QModelIndex& index) { return index.sibling(index.row(), index.column() - 1); }

} // namespace

// Problems are returned as readable text instead of an error code, so they appear in the cell or
// the line edit where the value would be.
QString PropertiesDelegate::_getValue(const QString& description, const QModelIndex& index, int role) const {
  const QVariant value = index.data(role);
  if (!value.isValid()) {
    return QStringLiteral("Data is empty!");
  }
  if (!isWrapper(value)) {
    return QStringLiteral("Unknown Type : ") + typeNameOf(value);
  }
  const morlin::device::model::DeviceTypePtr type = value.value<DeviceTypeWrapper>().deviceType();
  if (!type) {
    return QStringLiteral("Data is empty!");
  }
  if (description == QLatin1String("XmlId")) {
    return type->getXmlId().toQString();
  }
  if (description == QLatin1String("Path")) {
    return QString::fromStdString(type->path().string());
  }
  if (description == QLatin1String("Filename")) {
    return QString::fromStdString(type->fileName().string());
  }
  if (description == QLatin1String("Toplevel")) {
    return type->topLevel() ? QStringLiteral("True") : QStringLiteral("False");
  }
  if (description == QLatin1String("Name")) {
    return type->guiInfo().name().toQString();
  }
  if (description == QLatin1String("Detailed")) {
    return type->guiInfo().detailed().toQString();
  }
  if (description == QLatin1String("Icon")) {
    return QString::fromStdString(type->guiInfo().icon().string());
  }
  // A description that matched none of the fixed names is accepted only as a plug-in kind, and the
  // parent row must confirm it. Rows hang from the description cell in column 0, so the parent of
  // a value cell is the cell that reads "Plugin Info". A row at the root has no parent and stops
  // here.
  const QModelIndex parent = index.parent();
  if (!parent.isValid()) {
    return QStringLiteral("Unknown description");
  }
  const QVariant parentData = parent.data(role);
  if (!isString(parentData)) {
    return QStringLiteral("Unknown parents datatype : ") + typeNameOf(parentData);
  }
  if (parentData.toString() != QLatin1String("Plugin Info")) {
    return QStringLiteral("Unknown parents description : ") + parentData.toString();
  }
  // The description itself is the lookup key: a row labelled simulation shows the library name
  // stored for that kind. A type without plug-in info gives an empty text.
  const auto& info = type->getPluginInfo();
  return info ? info->getPluginLibraryName(util::XmlString(description)).toQString() : QString();
}

void PropertiesDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  painter->save();
  if (qobject_cast<const QStandardItemModel*>(index.model())) {
    const QVariant value = index.data(Qt::EditRole);
    // Descriptions and sub-device ids are plain strings and are drawn as they stand. A cell
    // without data, such as the one beside "Plugin Info", matches neither branch and stays blank.
    if (isString(value)) {
      painter->drawText(option.rect, value.toString(), QTextOption());
    } else if (isWrapper(value)) {
      const QModelIndex description = descriptionOf(index);
      QString text;
      if (!description.isValid()) {
        text = QStringLiteral("Undefined QModelIndex!!");
      } else {
        const QVariant descriptionData = description.data(Qt::EditRole);
        text = isString(descriptionData) ? _getValue(descriptionData.toString(), index, Qt::DisplayRole)
                                         : QStringLiteral("Undefined data in Description!");
      }
      painter->drawText(option.rect, text, QTextOption());
    }
  }
  painter->restore();
}

// Every path returns an editor owned by `parent`. Where the description is missing or not a
// string, the user still gets a line edit, and the log tells why.
QWidget* PropertiesDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex& index) const {
  logDelegateNote(QStringLiteral("PropertiesDelegate::createEditor is called!"));
  const QModelIndex description = descriptionOf(index);
  if (!description.isValid()) {
    logDelegateNote(QStringLiteral("PropertiesDelegate::createEditor : descriptionIndex is emtpy!!"));
    return new QLineEdit(parent);
  }
  const QVariant descriptionData = description.data(Qt::DisplayRole);
  if (!descriptionData.isValid()) {
    logDelegateNote(QStringLiteral("PropertiesDelegate::createEditor : data is empty!!"));
    return new QLineEdit(parent);
  }
  if (isString(descriptionData)) {
    if (descriptionData.toString() == QLatin1String("Toplevel")) {
      auto* const combo = new QComboBox(parent);
      combo->addItem(QCoreApplication::translate("canvo::device::designer::PropertiesDelegate", "True"),
                     true);
      combo->addItem(QCoreApplication::translate("canvo::device::designer::PropertiesDelegate", "False"),
                     false);
      return combo;
    }
    logDelegateNote(QStringLiteral("PropertiesDelegate::createEditor : ") +
                    QStringLiteral("descritionData has the value \"") + descriptionData.toString() +
                    QLatin1Char('"'));
    return new QLineEdit(parent);
  }
  logDelegateNote(QStringLiteral("PropertiesDelegate::createEditor : descriptionData is of unknown type \"") +
                  typeNameOf(descriptionData) + QLatin1Char('"'));
  return new QLineEdit(parent);
}

void PropertiesDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  const QModelIndex description = descriptionOf(index);
  if (!description.isValid()) {
    logDelegateError(QStringLiteral("PropertiesDelegate::setEditorData : unknown descriptionIndex"));
    return;
  }
  const QVariant descriptionData = description.data(Qt::DisplayRole);
  if (!descriptionData.isValid()) {
    logDelegateError(QStringLiteral("PropertiesDelegate::setEditorData : data is empty!!"));
    return;
  }
  if (descriptionData.toString() == QLatin1String("Toplevel")) {
    return;
  }
  // The text is read from the type because the cell's own data is a wrapper, which a line edit
  // cannot show.
  if (auto* const line = qobject_cast<QLineEdit*>(editor)) {
    line->setText(_getValue(descriptionData.toString(), index, Qt::DisplayRole));
  }
}

// The base implementation is deliberately not called: it would store the editor's text in the
// cell, and the wrapper that paint and _getValue depend on would be lost.
void PropertiesDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const {
  const QModelIndex description = descriptionOf(index);
  if (!description.isValid()) {
    logDelegateError(QStringLiteral("PropertiesDelegate::setModelData : unknown descriptionIndex"));
    return;
  }
  const QVariant descriptionData = description.data(Qt::DisplayRole);
  if (!descriptionData.isValid()) {
    logDelegateError(QStringLiteral("PropertiesDelegate::setEditorData : descripton data is empty!!"));
    return;
  }
  // Edits of other rows end here and leave the type unchanged, so their cells go on showing the
  // type's value.
  if (descriptionData.toString() != QLatin1String("XmlId")) {
    return;
  }
  auto* const line = qobject_cast<QLineEdit*>(editor);
  auto* const properties = qobject_cast<PropertiesTreeModel*>(model);
  const QVariant value = index.data(Qt::DisplayRole);
  // All three are needed: the text comes from the line edit, the rename goes through this
  // particular model class, and the type to rename comes from the cell. A view that passes another
  // model, such as a proxy, gets no rename.
  if (!line || !properties || !isWrapper(value)) {
    return;
  }
  // The row's own type is renamed (a sub-device row names its sub-device), never a registered one.
  properties->renameDeviceType(value.value<DeviceTypeWrapper>().deviceType(), line->text());
}

} // namespace designer
} // namespace device
} // namespace canvo
