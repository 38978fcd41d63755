#ifndef TYK_DATAEXCHANGE_CONFIGURATION_CONFIGURATION_H
#define TYK_DATAEXCHANGE_CONFIGURATION_CONFIGURATION_H

#include <QByteArray>
#include <QMap>
#include <QMetaType>
#include <mutex>
#include <QObject>
#include <QString>

#include "tyk/dataexchange/configuration/Item.h"

namespace tyk {
namespace dataexchange {
namespace configuration {

class ConfigurationLocker;

/// The channel table: channels by name, in ascending name order, guarded by a
/// lock of its own. Every operation may be called from any thread; `changed()`
/// tells that channels, names or types may have changed (never values).
class Configuration : public QObject {
  Q_OBJECT
public:
  typedef QMap<QString, Item> ItemContainer;

  /// An empty table; its lock is recursive, so that a holder of
  /// ConfigurationLocker may call the table's operations.
  explicit Configuration(QObject* parent = nullptr);
  /// A copy taken under the other table's lock; no parent.
  Configuration(const Configuration& other);
  /// Replaces the table by a copy of the other; always emits changed().
  Configuration& operator=(const Configuration& other);
  ~Configuration() override;

  /// Look-ups without locking: hold a ConfigurationLocker for a consistent answer.
  bool contains(const QString& name) const;
  ItemContainer itemContainer() const;

  bool isEmpty() const;
  tyk::core::variant::Variant data(const QString& name) const;
  bool setData(const QString& name, const tyk::core::variant::Variant& value);
  bool addItem(const QString& name, DataType type);
  bool addItem(const Item& item);
  bool removeItem(const QString& name);
  bool renameItem(const QString& oldName, const QString& newName);
  bool changeType(const QString& name, DataType type);
  DataType type(const QString& name) const;

  /// The XML text form: root "configuration", one "item" per channel.
  QByteArray save() const;
  /// Replaces the table from the XML text form (UTF-8); false at the first bad
  /// element, the channels before it kept, and false for a text that
  /// refusalBeforeParsing() refuses.
  bool load(const QByteArray& text);

  /// Deepest element nesting a text form may have: the form itself needs two
  /// levels, and the parser recurses once per level.
  static constexpr int maxNestingDepth = 32;
  /// Why the text may not be handed to the XML parser: elements nested deeper
  /// than maxNestingDepth, or a document type declaration (whose entities
  /// could nest elements where no scan sees them). Empty when it may.
  static QString refusalBeforeParsing(const QByteArray& text);

signals:
  void changed();

private:
  friend class ConfigurationLocker;
  bool insertLocked(const QString& name, DataType type);

  mutable std::recursive_mutex _lock;
  ItemContainer _items;
};

} // namespace configuration
} // namespace dataexchange
} // namespace tyk

Q_DECLARE_METATYPE(tyk::dataexchange::configuration::Configuration)

#endif
