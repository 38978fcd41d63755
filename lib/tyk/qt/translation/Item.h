#ifndef TYK_QT_TRANSLATION_ITEM_H
#define TYK_QT_TRANSLATION_ITEM_H

#include <QMap>
#include <QString>
#include <QStringList>

namespace tyk {
namespace qt {
namespace translation {

/// One key of a translation table with its text per language short name.
class Item {
public:
  Item() = default;
  explicit Item(const QString& key) : _key(key) {}

  /// Sets or replaces the text of one language.
  void add(const QString& language, const QString& text);
  bool contains(const QString& language) const;
  /// The languages that have a text, in ascending order.
  QStringList languages() const;

  void setKey(const QString& key) { _key = key; }
  const QString& key() const { return _key; }

  /// The text of the language; without one, the key when the fallback flag is
  /// set and the key is not empty, else a null string.
  QString tr(const QString& language, bool fallback) const;
  /// tr for the current language of the translation manager.
  QString tr(bool fallback) const;

private:
  QString _key;
  QMap<QString, QString> _texts;
};

} // namespace translation
} // namespace qt
} // namespace tyk

#endif
