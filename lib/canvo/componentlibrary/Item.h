#ifndef CANVO_COMPONENTLIBRARY_ITEM_H
#define CANVO_COMPONENTLIBRARY_ITEM_H

#include <QIcon>
#include <QPixmap>
#include <QStandardItem>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace morlin {
namespace device {
namespace model {
class DeviceInstance;
}
} // namespace device
} // namespace morlin

namespace canvo {
namespace project {
class Device;
}
namespace sdf {
namespace model {
class Model;
}
} // namespace sdf

namespace componentlibrary {

/// An entry of a diagram's component library. Every text is produced on request, so a change of
/// language or of a device's name shows on the next repaint.
class Item : public QStandardItem {
public:
  static const int QUANTITY_INFINITE = -1;
  static const int QUANTITY_NOT_APPLICABLE = -2;
  static const int ITEM_TYPE = 1000;
  static const int DEVICE_ITEM_TYPE = 1001;
  static const int ACTOR_VARIANT_ITEM_TYPE = 1002;
  static const int XMLID_ROLE = 1001;
  static const int TYPE_ROLE = 1002;
  static const int SKILL_ROLE = 1003;
  static const int KEYWORDS_ROLE = 1004;
  static const int ACTOR_VARIANT_NAME_ROLE = 1005;
  static const int HIDDEN_ROLE = 1006;
  static const int NUM_COLUMNS = 3;
  static const int COL_CAPTION = 0;
  static const int COL_QUANTITY = 1;
  static const int COL_USE_COUNT = 2;

  explicit Item(sdf::model::Model* model);
  ~Item() override;
  Item(const Item&) = delete;
  Item& operator=(const Item&) = delete;

  QVariant data(int role = Qt::UserRole + 1) const override;
  int type() const override;

  virtual QString getCaption() const;
  virtual int getQuantity() const;
  virtual int getUseCount() const;
  virtual QString getTypeName() const;
  virtual QString getXmlId() const;
  virtual unsigned int getSkill() const;
  /// The device that clicks, dialogs and buttons act on; `own` tells whether it is the item's own.
  virtual project::Device* getDevice(bool* own = nullptr) const;
  virtual morlin::device::model::DeviceInstance* getDeviceInstance() const;
  virtual QStringList getKeyWords() const;
  virtual QString actorVariantName() const;
  virtual bool isConnected() const;
  virtual bool isHidden() const;
  /// The caption's tool tip: what the entry is, in one line; empty for none.
  virtual QString getToolTip() const;

  sdf::model::Model* sdfModel() const { return _model; }
  const QIcon* getIcon() const { return _icon ? _icon : &defaultIcon(); }
  void setIcon(const QPixmap& pixmap);
  /// The picture beside the caption; items whose picture costs something make it on first request.
  virtual const QIcon& icon() const { return *getIcon(); }

  /// The folder icon shared by items without an icon of their own.
  static const QIcon& defaultIcon();

protected:
  sdf::model::Model* _model;

private:
  /// The item's own picture; null for the shared folder icon, which is made when first asked for
  /// (the style looks it up in the icon theme, which costs the first new project milliseconds).
  QIcon* _icon = nullptr;

  static QIcon* _defaultIcon;
  static bool _defaultIconInitialized;
};

} // namespace componentlibrary
} // namespace canvo

#endif
