/*
 * Builds the XML tree for a translation container, one element per key with one child per
 * language. Languages come from the item itself, topped up with a fixed set, so that empty entries
 * are there to be filled in. Sorting keys and languages keeps the order independent of how the
 * container lists them. Element and attribute names below the root carry the manager's XML prefix,
 * which must therefore be set before save().
 */
#include "tyk/qt/translation/Serialiser.h"

#include <algorithm>

#include "tyk/qt/translation/CaseInsensitiveLessThan.h"
#include "tyk/qt/translation/Manager.h"

namespace tyk {
namespace qt {
namespace translation {

QDomElement Serialiser::save(const ContainerConstPtr& container, QDomDocument& document) const {
  const Manager& manager = Manager::singleton();
  const QString itemName = manager.prependXmlNamespace(QStringLiteral("item"));
  const QString keyName = manager.prependXmlNamespace(QStringLiteral("key"));
  const QString translationName = manager.prependXmlNamespace(QStringLiteral("translation"));
  const QString langName = manager.prependXmlNamespace(QStringLiteral("lang"));
  static const QStringList standard{QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("fr"),
                                    QStringLiteral("es")};

  QDomElement root = document.createElement(QStringLiteral("translations"));
  // A null container still gives a valid, empty root.
  if (!container) {
    return root;
  }
  QStringList keys = container->keys();
  std::stable_sort(keys.begin(), keys.end(), caseInsensitiveLessThan);
  for (const QString& key : keys) {
    const Item item = container->item(key);
    QDomElement itemElement = document.createElement(itemName);
    itemElement.setAttribute(keyName, key);
    QStringList languages = item.languages();
    // An item that has only "it" ends up with "de", "en", "es", "fr" and "it" after the sort.
    for (const QString& language : standard) {
      if (!languages.contains(language)) {
        languages << language;
      }
    }
    std::sort(languages.begin(), languages.end());
    for (const QString& language : languages) {
      QString text = item.tr(language, true);
      // Text equal to its key counts as untranslated and is written empty, except in English,
      // where the key is itself the text.
      if (text == key && language != QLatin1String("en")) {
        text = QString();
      }
      QDomElement translation = document.createElement(translationName);
      translation.setAttribute(langName, language);
      translation.appendChild(document.createTextNode(text));
      itemElement.appendChild(translation);
    }
    root.appendChild(itemElement);
  }
  return root;
}

} // namespace translation
} // namespace qt
} // namespace tyk
