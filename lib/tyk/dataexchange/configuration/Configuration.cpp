/*
 * Keeps a map of channels by name and converts it to and from XML. Methods that change which
 * channels exist, their names or their types do so under the recursive lock and emit changed()
 * after releasing their own hold on it, so a directly connected slot does not run inside that
 * hold. Adding single items and loading a text share one insertion check. Loading first scans the
 * raw text for nesting depth and document type declarations, and only then builds a DOM from the
 * same decoded string.
 */
#include "tyk/dataexchange/configuration/Configuration.h"

#include <QDomDocument>
#include <QDomElement>

namespace tyk {
namespace dataexchange {
namespace configuration {

using tyk::core::variant::Variant;

namespace {

// Index just past the first occurrence of the terminator at or after `from`;
// the text's size when there is none.
int skipPast(const QString& text, int from, const QString& terminator) {
  const int at = text.indexOf(terminator, from);
  // For "<!--a-->" searched from 4 the terminator is at 5, so the result is 8, the text's size,
  // which ends the caller's scan.
  return at < 0 ? text.size() : at + terminator.size();
}

// Why the text is refused before parsing (see refusalBeforeParsing). Follows
// the markup as the XML grammar places it: comments, CDATA sections and
// processing instructions are skipped whole, and quoted attribute values
// inside tags, so that no '<', '/' or '>' inside them counts. A malformed text
// may be measured wrong only past the point where the parser stops anyway.
QString refusalOf(const QString& text) {
  int depth = 0;
  const int size = text.size();
  int i = text.indexOf(QLatin1Char('<'));
  while (i >= 0 && i < size) {
    const QStringRef rest = text.midRef(i);
    if (rest.startsWith(QLatin1String("<!--"))) {
      // The search starts after the opening four characters; otherwise the dashes of "<!-->" would
      // count as the comment's own end.
      i = skipPast(text, i + 4, QStringLiteral("-->"));
    } else if (rest.startsWith(QLatin1String("<![CDATA["))) {
      i = skipPast(text, i + 9, QStringLiteral("]]>"));
    } else if (rest.startsWith(QLatin1String("<?"))) {
      i = skipPast(text, i + 2, QStringLiteral("?>"));
    } else if (rest.startsWith(QLatin1String("<!"))) {
      // Must be tested after comments and CDATA sections, which also begin with "<!".
      return QStringLiteral("document type declarations are not accepted");
    } else if (rest.startsWith(QLatin1String("</"))) {
      // Held at zero, so that surplus end tags cannot build up credit that hides deeper nesting
      // later.
      depth = depth > 0 ? depth - 1 : 0;
      i = skipPast(text, i + 2, QStringLiteral(">"));
    } else {
      // A start tag: find its end outside quoted attribute values.
      QChar quote;
      int j = i + 1;
      for (; j < size; ++j) {
        const QChar c = text.at(j);
        if (!quote.isNull()) {
          if (c == quote) {
            quote = QChar();
          }
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
          // Only the same kind of quote ends the value, so an apostrophe inside double quotes
          // changes nothing.
          quote = c;
        } else if (c == QLatin1Char('>')) {
          break;
        }
      }
      // In "<a><b/></a>" the depth goes to 1, stays there for the empty element and returns to 0.
      // A tag that never ends is counted as open.
      const bool empty = j < size && text.at(j - 1) == QLatin1Char('/');
      // Depth 32 still passes; the start tag that would make it 33 is refused.
      if (!empty && ++depth > Configuration::maxNestingDepth) {
        return QStringLiteral("elements nested deeper than %1 levels").arg(Configuration::maxNestingDepth);
      }
      i = j + 1;
    }
    i = text.indexOf(QLatin1Char('<'), i);
  }
  return QString();
}

} // namespace

Configuration::Configuration(QObject* parent) : QObject(parent) {}

// Only the items are copied: the QObject base starts afresh, without the other's signal
// connections. The new object's own lock is not needed, since no other thread can know it yet.
Configuration::Configuration(const Configuration& other) : QObject(nullptr) {
  std::lock_guard<std::recursive_mutex> otherLocker(other._lock);
  _items = other._items;
}

Configuration& Configuration::operator=(const Configuration& other) {
  if (this != &other) {
    std::lock_guard<std::recursive_mutex> locker(_lock);
    std::lock_guard<std::recursive_mutex> otherLocker(other._lock);
    _items = other._items;
  }
  emit changed();
  return *this;
}

Configuration::~Configuration() {}

bool Configuration::contains(const QString& name) const { return _items.contains(name); }

Configuration::ItemContainer Configuration::itemContainer() const { return _items; }

bool Configuration::isEmpty() const {
  std::lock_guard<std::recursive_mutex> locker(_lock);
  return _items.isEmpty();
}

Variant Configuration::data(const QString& name) const {
  std::lock_guard<std::recursive_mutex> locker(_lock);
  ItemContainer::const_iterator it = _items.constFind(name);
  return it == _items.constEnd() ? Variant() : it->value;
}

// Changes existing channels only and emits nothing, because changed() does not cover values.
bool Configuration::setData(const QString& name, const Variant& value) {
  std::lock_guard<std::recursive_mutex> locker(_lock);
  ItemContainer::iterator it = _items.find(name);
  if (it == _items.end()) {
    return false;
  }
  it->value = value;
  return true;
}

// The caller must hold _lock and emit changed() itself, which lets load() announce a whole table
// once. Duplicates are refused because QMap::insert would replace the existing item together with
// its value.
bool Configuration::insertLocked(const QString& name, DataType type) {
  if (name.isEmpty() || type == NOTYPE || _items.contains(name)) {
    return false;
  }
  _items.insert(name, Item(name, type));
  return true;
}

bool Configuration::addItem(const QString& name, DataType type) {
  {
    std::lock_guard<std::recursive_mutex> locker(_lock);
    if (!insertLocked(name, type)) {
      return false;
    }
  }
  emit changed();
  return true;
}

// Takes over the name and type only; the value in the passed item is not stored.
bool Configuration::addItem(const Item& item) { return addItem(item.name, item.type); }

bool Configuration::removeItem(const QString& name) {
  {
    std::lock_guard<std::recursive_mutex> locker(_lock);
    if (_items.remove(name) == 0) {
      return false;
    }
  }
  emit changed();
  return true;
}

bool Configuration::renameItem(const QString& oldName, const QString& newName) {
  // Equal names succeed without a signal and without checking that the channel exists.
  if (oldName == newName) {
    return true;
  }
  {
    std::lock_guard<std::recursive_mutex> locker(_lock);
    if (newName.isEmpty() || !_items.contains(oldName) || _items.contains(newName)) {
      return false;
    }
    // A map key cannot be changed in place, so the item is taken out and inserted again, keeping
    // its type and value. Its own name must follow the key, since save() writes that one.
    Item item = _items.take(oldName);
    item.name = newName;
    _items.insert(newName, item);
  }
  emit changed();
  return true;
}

bool Configuration::changeType(const QString& name, DataType type) {
  if (type == NOTYPE) {
    return false;
  }
  {
    std::lock_guard<std::recursive_mutex> locker(_lock);
    ItemContainer::iterator it = _items.find(name);
    if (it == _items.end()) {
      return false;
    }
    it->type = type;
  }
  emit changed();
  return true;
}

DataType Configuration::type(const QString& name) const {
  std::lock_guard<std::recursive_mutex> locker(_lock);
  ItemContainer::const_iterator it = _items.constFind(name);
  return it == _items.constEnd() ? NOTYPE : it->type;
}

// Writes names and types but no values, in the map's ascending name order.
QByteArray Configuration::save() const {
  QDomDocument document;
  QDomElement root = document.createElement(QStringLiteral("configuration"));
  document.appendChild(root);
  {
    std::lock_guard<std::recursive_mutex> locker(_lock);
    for (const Item& item : _items) {
      QDomElement element = document.createElement(QStringLiteral("item"));
      element.setAttribute(QStringLiteral("name"), item.name);
      element.setAttribute(QStringLiteral("type"), QString::fromLatin1(dataTypeName(item.type)));
      root.appendChild(element);
    }
  }
  return document.toByteArray(1);
}

// Lets a caller tell a refused text from one that merely fails to load: the client socket aborts
// the connection for the first and only logs the second.
QString Configuration::refusalBeforeParsing(const QByteArray& text) {
  return refusalOf(QString::fromUtf8(text));
}

bool Configuration::load(const QByteArray& text) {
  // The form is UTF-8. Decoded here, the parser reads exactly the characters
  // that were measured, whatever encoding the text might declare.
  const QString decoded = QString::fromUtf8(text);
  {
    std::lock_guard<std::recursive_mutex> locker(_lock);
    // Cleared before the checks, so a refused or unparsable text leaves the table empty.
    _items.clear();
    if (!refusalOf(decoded).isEmpty()) {
      return false;
    }
    QDomDocument document;
    if (!document.setContent(decoded, false)) {
      return false;
    }
    QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("configuration")) {
      return false;
    }
    for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling()) {
      // Comments and text between the elements are skipped.
      if (!node.isElement()) {
        continue;
      }
      QDomElement element = node.toElement();
      // Without a name attribute the tag itself names the channel, so <speed type="..."/> adds
      // "speed". An attribute that is present but empty does not fall back to the tag, and
      // insertLocked() refuses it.
      QString name = element.hasAttribute(QStringLiteral("name")) ? element.attribute(QStringLiteral("name"))
                                                                  : element.tagName();
      QByteArray typeName = element.attribute(QStringLiteral("type")).toLatin1();
      if (!insertLocked(name, dataTypeFromName(typeName.constData()))) {
        return false;
      }
    }
  }
  emit changed();
  return true;
}

} // namespace configuration
} // namespace dataexchange
} // namespace tyk
