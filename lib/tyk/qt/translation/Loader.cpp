/*
 * Turns translation XML into container entries. Loading by path parses the document and hands each
 * matching child of the root to the element overload, which passes its items to parseItem. All
 * loads of one loader fill the same container, so keys must be unique across them, and items
 * stored before an error stay in it. A failed load leaves its reason, if there is one, in the
 * shared error text, which the next load clears.
 */
#include "tyk/qt/translation/Loader.h"

#include <QDomDocument>
#include <QFile>

#include "tyk/qt/translation/Manager.h"

namespace tyk {
namespace qt {
namespace translation {

namespace {

/// The attribute `name` of a translation element: under the namespace prefix the manager was
/// given, else under the element's own prefix ("tr:item" carries "tr:key"), so that a file reads
/// the same before the editor has set the prefix and whatever prefix the file declares.
QString attributeOf(const QDomElement& element, const QString& name) {
  const QString configured = Manager::singleton().prependXmlNamespace(name);
  if (element.hasAttribute(configured)) {
    return element.attribute(configured);
  }
  // Without a prefix indexOf gives -1 and the plain name is used.
  const int colon = element.tagName().indexOf(QLatin1Char(':'));
  return element.attribute(colon > 0 ? element.tagName().left(colon + 1) + name : name);
}

} // namespace

Loader::Loader() : _container(new Container), _stopOnItemError(true) {}

bool Loader::load(const QString& path) {
  _error.clear();
  if (path.isEmpty()) {
    return false;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return false;
  }
  // Set only once the file is open, so currentError can put it before parse and item errors.
  _fileName = path;
  QDomDocument document;
  QString parseError;
  int line = 0;
  int column = 0;
  if (!document.setContent(&file, &parseError, &line, &column)) {
    _error = QStringLiteral("not a well-formed XML file: %1 (line %2, column %3)")
                 .arg(parseError)
                 .arg(line)
                 .arg(column);
    return false;
  }
  bool parsed = false;
  for (QDomElement child = document.documentElement().firstChildElement(); !child.isNull();
       child = child.nextSiblingElement()) {
    // The suffix test accepts any prefix, but only direct children of the root are looked at.
    if (!child.tagName().endsWith(QLatin1String("translations"))) {
      continue;
    }
    if (!load(child)) {
      return false;
    }
    parsed = true;
  }
  if (!parsed && _error.isEmpty()) {
    _error = QStringLiteral("file holds no translations element");
  }
  return parsed;
}

bool Loader::mayHoldTranslations(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return true;
  }
  return file.readAll().contains("translations");
}

bool Loader::load(const QDomElement& translations) {
  _error.clear();
  bool ok = true;
  for (QDomElement item = translations.firstChildElement(); !item.isNull();
       item = item.nextSiblingElement()) {
    if (!parseItem(item)) {
      if (_stopOnItemError) {
        return false;
      }
      ok = false;
    }
  }
  // With the flag set, a faulty item has already returned above; with it cleared, the element
  // counts as loaded despite skipped items.
  return ok || !_stopOnItemError;
}

bool Loader::parseItem(const QDomElement& element) {
  const QString key = attributeOf(element, QStringLiteral("key"));
  if (key.isEmpty()) {
    _error = QStringLiteral("translation item element must implement attribute \"key\"");
    return false;
  }
  // The container compares keys with their bracketed arguments removed, so "Connect to [robot 1]"
  // and "Connect to [robot 2]" are duplicates.
  if (_container->contains(key)) {
    _error = QStringLiteral("translations already contain key \" %1\"").arg(key);
    return false;
  }
  // Texts are gathered here first, so that a faulty item leaves nothing in the container.
  Item item(key);
  for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
    // Any node counts as a translation: a comment or text has no language.
    const QDomElement translation = node.toElement();
    const QString language = attributeOf(translation, QStringLiteral("lang"));
    if (language.isEmpty()) {
      _error = QStringLiteral("translation element must implement attribute \"lang\"");
      return false;
    }
    const QString text = translation.text();
    // Skipped before the duplicate test, so an empty element may stand beside a filled one of the
    // same language.
    if (text.isEmpty()) {
      continue;
    }
    if (item.contains(language)) {
      _error = QStringLiteral("translation item contains multiple translations for \" %1\"").arg(language);
      return false;
    }
    item.add(language, text);
  }
  // Adds the key on its own, so that an item without texts is present too.
  _container->add(key);
  for (const QString& language : item.languages()) {
    _container->add(key, language, item.tr(language, false));
  }
  return true;
}

QString Loader::currentError() const {
  if (_fileName.isEmpty()) {
    return _error;
  }
  return _fileName + QStringLiteral(": ") + _error;
}

} // namespace translation
} // namespace qt
} // namespace tyk
