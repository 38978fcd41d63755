/*
 * Keeps one key's texts in a map by language; a lookup without a language asks the manager for the
 * current one at each call.
 */
#include "tyk/qt/translation/Item.h"

#include "tyk/qt/translation/Manager.h"

namespace tyk {
namespace qt {
namespace translation {

void Item::add(const QString& language, const QString& text) { _texts.insert(language, text); }

bool Item::contains(const QString& language) const { return _texts.contains(language); }

QStringList Item::languages() const { return _texts.keys(); }

QString Item::tr(const QString& language, bool fallback) const {
  const auto it = _texts.constFind(language);
  // A stored empty text counts as found and is returned without falling back to the key.
  if (it != _texts.constEnd()) {
    return it.value();
  }
  if (fallback && !_key.isEmpty()) {
    return _key;
  }
  return QString();
}

QString Item::tr(bool fallback) const { return tr(Manager::singleton().currentLanguageString(), fallback); }

} // namespace translation
} // namespace qt
} // namespace tyk
