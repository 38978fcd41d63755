#ifndef TYK_QT_TRANSLATION_CONTAINER_H
#define TYK_QT_TRANSLATION_CONTAINER_H

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include "tyk/qt/translation/Item.h"

namespace tyk {
namespace qt {
namespace translation {

class Container;
typedef boost::shared_ptr<Container> ContainerPtr;
typedef boost::shared_ptr<const Container> ContainerConstPtr;

/// Texts that do not come from the code (names and descriptions of block and
/// device types): per key one text per language. A key that carries bracketed
/// arguments, as "Connect to [robot 1]", is stored with empty brackets
/// ("Connect to []") and the lookup puts the arguments back into the text.
class Container {
public:
  /// Creates the item of the key if missing.
  void add(const QString& key);
  void add(const QString& key, const QString& language, const QString& text);
  /// Copies every item of the other container; an item of the same key is
  /// replaced as a whole.
  void add(const ContainerConstPtr& other);

  /// Whether the key, with its arguments removed, is present.
  bool contains(const QString& key) const;
  bool contains(const QString& key, const QString& language) const;

  /// The text of the manager's current language with the key's arguments put
  /// back. A missing key gives the key itself with the fallback flag, else a
  /// null string.
  QString tr(const QString& key, bool fallback = true) const;
  /// Direct lookup of the key, without argument handling.
  QString tr(const QString& key, const QString& language, bool fallback) const;

  QStringList keys() const;
  /// A copy of the item, or an empty item when the key is missing.
  Item item(const QString& key) const;

  /// The key with the text inside each argument bracket cut out. A bracket
  /// escaped by a single backslash is no argument bracket.
  static QString removeArgs(const QString& key, QStringList* args = nullptr, QList<int>* positions = nullptr);

private:
  QMap<QString, Item> _items;
};

} // namespace translation
} // namespace qt
} // namespace tyk

#endif
