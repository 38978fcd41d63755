/*
 * Answers what a view asks about a row of the library's tree. data() maps roles to virtual
 * getters, so a subclass shapes its row by overriding getters instead of storing values, and the
 * getters here return neutral defaults. Roles without an answer go on to QStandardItem. Because
 * values are computed on request, a view learns of a change only when the item announces it.
 */
#include "canvo/componentlibrary/Item.h"

#include <QApplication>
#include <QBrush>
#include <QStyle>

#include "canvo/project/Device.h"
#include "morlin/device/model/DeviceInstance.h"

namespace canvo {
namespace componentlibrary {

// Before C++17 a static const member needs a definition outside the class as soon as it is bound
// to a reference or its address is taken.
const int Item::QUANTITY_INFINITE;
const int Item::QUANTITY_NOT_APPLICABLE;
const int Item::ITEM_TYPE;
const int Item::DEVICE_ITEM_TYPE;
const int Item::ACTOR_VARIANT_ITEM_TYPE;
const int Item::XMLID_ROLE;
const int Item::TYPE_ROLE;
const int Item::SKILL_ROLE;
const int Item::KEYWORDS_ROLE;
const int Item::ACTOR_VARIANT_NAME_ROLE;
const int Item::HIDDEN_ROLE;
const int Item::NUM_COLUMNS;
const int Item::COL_CAPTION;
const int Item::COL_QUANTITY;
const int Item::COL_USE_COUNT;

QIcon* Item::_defaultIcon = nullptr;
bool Item::_defaultIconInitialized = false;

// Built on the first call and shared from then on; what that call finds is kept.
const QIcon& Item::defaultIcon() {
  if (!_defaultIconInitialized) {
    _defaultIconInitialized = true;
    _defaultIcon = new QIcon();
    // The style needs a GUI application; without one the items simply have no picture.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
      QStyle* const style = QApplication::style();
      _defaultIcon->addPixmap(style->standardPixmap(QStyle::SP_DirClosedIcon), QIcon::Normal, QIcon::Off);
      _defaultIcon->addPixmap(style->standardPixmap(QStyle::SP_DirOpenIcon), QIcon::Normal, QIcon::On);
    }
  }
  return *_defaultIcon;
}

Item::Item(sdf::model::Model* model) : _model(model) {}

Item::~Item() { delete _icon; }

// The item owns its icon: the old one is deleted here, the last one in the destructor.
void Item::setIcon(const QPixmap& pixmap) {
  delete _icon;
  _icon = new QIcon(pixmap);
}

int Item::type() const { return ITEM_TYPE; }

QVariant Item::data(int role) const {
  switch (role) {
  case Qt::DisplayRole:
    switch (column()) {
    case COL_CAPTION:
      return getCaption();
    case COL_QUANTITY: {
      const int quantity = getQuantity();
      // A quantity of 3 shows as "3", QUANTITY_INFINITE as "*" and QUANTITY_NOT_APPLICABLE as an
      // empty cell, so the special values must be tested before the number is formatted.
      if (quantity == QUANTITY_NOT_APPLICABLE) {
        return QString();
      }
      return quantity == QUANTITY_INFINITE ? QStringLiteral("*") : QString::number(quantity);
    }
    case COL_USE_COUNT: {
      const int count = getUseCount();
      return count == QUANTITY_NOT_APPLICABLE ? QString() : QString::number(count);
    }
    default:
      break;
    }
    break;
  case Qt::DecorationRole:
    if (column() == COL_CAPTION) {
      return icon();
    }
    break;
  case Qt::ToolTipRole:
    if (column() == COL_CAPTION) {
      const QString tip = getToolTip();
      if (!tip.isEmpty()) {
        return tip;
      }
    }
    break;
  case Qt::ForegroundRole:
    // The column is not tested, so a variant with quantity 0 is grey across its whole row.
    if (type() == ACTOR_VARIANT_ITEM_TYPE && getQuantity() == 0) {
      return QBrush(Qt::gray);
    }
    // A sub-device row gets its device from a row above, but isConnected() is false for a row
    // without a device of its own, so such rows do not turn blue.
    if (type() == DEVICE_ITEM_TYPE) {
      project::Device* const device = getDevice();
      if (device && device->deviceInstance() && isConnected()) {
        return QBrush(Qt::blue);
      }
    }
    break;
  case XMLID_ROLE:
    return getXmlId();
  case TYPE_ROLE:
    return type();
  case SKILL_ROLE:
    return getSkill();
  case KEYWORDS_ROLE:
    return getKeyWords();
  case ACTOR_VARIANT_NAME_ROLE:
    return actorVariantName();
  case HIDDEN_ROLE:
    return isHidden();
  default:
    break;
  }
  return QStandardItem::data(role);
}

QString Item::getCaption() const { return QString(); }
QString Item::getToolTip() const { return QString(); }
int Item::getQuantity() const { return QUANTITY_NOT_APPLICABLE; }
int Item::getUseCount() const { return QUANTITY_NOT_APPLICABLE; }
QString Item::getTypeName() const { return QString(); }
QString Item::getXmlId() const { return QString(); }
unsigned int Item::getSkill() const { return 0; }

project::Device* Item::getDevice(bool* own) const {
  if (own) {
    *own = false;
  }
  return nullptr;
}

morlin::device::model::DeviceInstance* Item::getDeviceInstance() const { return nullptr; }
QStringList Item::getKeyWords() const { return QStringList(getCaption()); }
QString Item::actorVariantName() const { return QString(); }
bool Item::isConnected() const { return false; }
bool Item::isHidden() const { return false; }

} // namespace componentlibrary
} // namespace canvo
