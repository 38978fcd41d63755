/*
 * Keeps translation items by key and fills bracketed arguments into the translated text. A key is
 * stored with empty brackets; the lookup without a language cuts the arguments out of the given
 * key, finds the item by what remains and puts the arguments into the translation in their order.
 * The lookup with a language, like add and item, uses the key exactly as given.
 */
#include "tyk/qt/translation/Container.h"

namespace tyk {
namespace qt {
namespace translation {

namespace {

// A bracket is escaped when a single backslash stands before it; two
// backslashes escape each other and leave the bracket active.
bool isEscaped(const QString& text, int pos) {
  if (pos == 0 || text.at(pos - 1) != QLatin1Char('\\')) {
    return false;
  }
  return !(pos >= 2 && text.at(pos - 2) == QLatin1Char('\\'));
}

QString putArgsBack(QString text, const QStringList& args) {
  int from = 0;
  int next = 0;
  while (next < args.size()) {
    const int open = text.indexOf(QLatin1Char('['), from);
    if (open < 0) {
      break;
    }
    if (!isEscaped(text, open) && open + 1 < text.size() && text.at(open + 1) == QLatin1Char(']')) {
      text.replace(open, 2, args.at(next++));
    }
    from = open + 1;
  }
  // Placeholders left without an argument vanish. This has to come before the unescaping, which
  // turns \[\] into a literal [] that would otherwise be removed too.
  text.remove(QStringLiteral("[]"));
  text.replace(QStringLiteral("\\["), QStringLiteral("["));
  text.replace(QStringLiteral("\\]"), QStringLiteral("]"));
  return text;
}

} // namespace

void Container::add(const QString& key) {
  auto it = _items.find(key);
  if (it == _items.end()) {
    it = _items.insert(key, Item());
  }
  it->setKey(key);
}

void Container::add(const QString& key, const QString& language, const QString& text) {
  add(key);
  _items[key].add(language, text);
}

void Container::add(const ContainerConstPtr& other) {
  if (!other || other.get() == this) {
    return;
  }
  // An item with the same key is replaced as a whole, so languages known only to the old one are
  // lost.
  for (auto it = other->_items.constBegin(); it != other->_items.constEnd(); ++it) {
    _items.insert(it.key(), it.value());
  }
}

bool Container::contains(const QString& key) const { return _items.contains(removeArgs(key)); }

bool Container::contains(const QString& key, const QString& language) const {
  const auto it = _items.constFind(removeArgs(key));
  return it != _items.constEnd() && it->contains(language);
}

QString Container::tr(const QString& key, bool fallback) const {
  QStringList args;
  const QString reduced = removeArgs(key, &args);
  const auto it = _items.constFind(reduced);
  if (it == _items.constEnd()) {
    // An unknown key comes back unchanged, with its brackets and arguments.
    return fallback ? key : QString();
  }
  const QString text = it->tr(fallback);
  if (text.isNull()) {
    return text;
  }
  return putArgsBack(text, args);
}

QString Container::tr(const QString& key, const QString& language, bool fallback) const {
  const auto it = _items.constFind(key);
  if (it == _items.constEnd()) {
    return fallback ? key : QString();
  }
  return it->tr(language, fallback);
}

QStringList Container::keys() const { return _items.keys(); }

Item Container::item(const QString& key) const { return _items.value(key); }

QString Container::removeArgs(const QString& key, QStringList* args, QList<int>* positions) {
  QStringList found;
  QList<int> at;
  int from = 0;
  for (;;) {
    const int open = key.indexOf(QLatin1Char('['), from);
    if (open < 0 || open == key.size() - 1) {
      break;
    }
    if (isEscaped(key, open)) {
      from = open + 1;
      continue;
    }
    const int close = key.indexOf(QLatin1Char(']'), open + 1);
    if (close < 0) {
      break;
    }
    if (!isEscaped(key, close)) {
      found << key.mid(open + 1, close - open - 1);
      at << open;
    }
    from = close + 1;
  }
  QString reduced = key;
  // Going from the last argument to the first keeps the earlier positions valid. "Axis [1] of [6]"
  // has brackets at 5 and 12 and becomes "Axis [] of []"; the returned positions refer to the
  // original key.
  for (int i = found.size() - 1; i >= 0; --i) {
    reduced.remove(at.at(i) + 1, found.at(i).size());
  }
  if (args) {
    *args = found;
  }
  if (positions) {
    *positions = at;
  }
  return reduced;
}

} // namespace translation
} // namespace qt
} // namespace tyk
