/*
 * Reads a list of languages from XML, loads the translation files of each one up front and swaps
 * the installed set when the language changes. load() fills _languages and picks a start language;
 * a clicked action arrives through on_actionTriggered, and both paths end in setLanguage(int),
 * which installs translators, sets the default locale, stores the choice and emits
 * languageChanged. _current is an index into _languages, or -1 for none, so the two have to change
 * together. Search folders must be added before load(), because _searchPath is read only while the
 * languages are being loaded.
 */
#include "tyk/qt/translation/Manager.h"
#include "tyk/qt/translation/NumberFormat.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QApplication>
#include <QWidget>
#include <QSettings>
#include <QTranslator>

namespace tyk {
namespace qt {
namespace translation {

namespace {
const char* const languageKey = "language";
}

Manager& Manager::singleton() {
  static Manager manager;
  return manager;
}

Manager::Manager() : _current(-1), _group(nullptr) {
  _searchPath << QStringLiteral(":/tyk_translation_translations/");
}

Manager::~Manager() { clear(); }

void Manager::clear() {
  // At program exit this static object can outlive the application object, and then there is
  // nothing left to remove the translators from. The removal has to precede the deletion below,
  // and _current must still match _languages here.
  if (_current >= 0 && QCoreApplication::instance()) {
    for (QTranslator* translator : _languages[_current].translators) {
      QCoreApplication::removeTranslator(translator);
    }
  }
  for (Language& language : _languages) {
    qDeleteAll(language.translators);
    delete language.action;
  }
  _languages.clear();
  delete _group;
  _group = nullptr;
  _current = -1;
}

// Entries are appended, so the caller's vector keeps what it already held, and a false return adds
// nothing. A missing attribute yields an empty string rather than an error.
bool Manager::readLanguages(const QByteArray& content, std::vector<LanguageEntry>* languages) {
  QDomDocument document;
  if (!document.setContent(content)) {
    return false;
  }
  const QDomElement root = document.documentElement();
  if (root.tagName() != QLatin1String("translations")) {
    return false;
  }
  for (QDomElement child = root.firstChildElement(QStringLiteral("language")); !child.isNull();
       child = child.nextSiblingElement(QStringLiteral("language"))) {
    languages->push_back({child.attribute(QStringLiteral("fullName")),
                          child.attribute(QStringLiteral("shortName")),
                          child.attribute(QStringLiteral("actionName"))});
  }
  return true;
}

bool Manager::load(const QFileInfo& languagesFile) {
  // Has to be read before clear(), which resets _current to -1.
  const bool hadLanguage = _current >= 0;
  clear();
  if (hadLanguage) {
    emit languageChanged(); // open widgets drop the texts of the removed translators
  }
  QFile file(languagesFile.absoluteFilePath());
  if (!file.open(QIODevice::ReadOnly)) {
    return false;
  }
  std::vector<LanguageEntry> entries;
  if (!readLanguages(file.readAll(), &entries)) {
    return false;
  }

  // Created only once the file has been read successfully, so a failed load leaves no group, no
  // actions and an empty list.
  _group = new QActionGroup(this);
  _group->setExclusive(true);
  connect(_group, &QActionGroup::triggered, this, &Manager::on_actionTriggered);
  for (const LanguageEntry& entry : entries) {
    Language language;
    language.fullName = entry.fullName;
    language.shortName = entry.shortName;
    // The text doubles as the lookup key: on_actionTriggered finds the language again by it, and
    // the first match wins.
    language.action = new QAction(entry.actionName.isEmpty() ? entry.fullName : entry.actionName, this);
    language.action->setCheckable(true);
    _group->addAction(language.action);
    _languages.push_back(language);
  }
  for (Language& language : _languages) {
    loadTranslators(language);
  }

  QSettings settings;
  const QString stored = settings.value(QLatin1String(languageKey)).toString();
  // A stored name counts only while the list still has it. With "fr" stored, a list of "de" and
  // "en" and the locale "de_DE", the part before "_" gives "de", which replaces "fr" in the
  // settings. Were "de" not listed either, the first language would be stored. An empty list
  // leaves the stored value alone.
  if (!settings.contains(QLatin1String(languageKey)) || languageFromShortName(stored) < 0) {
    const QString localeLanguage = QLocale().name().split(QLatin1Char('_')).first();
    if (languageFromShortName(localeLanguage) >= 0) {
      settings.setValue(QLatin1String(languageKey), localeLanguage);
    } else if (!_languages.empty()) {
      settings.setValue(QLatin1String(languageKey), _languages.front().shortName);
    }
  }
  if (settings.contains(QLatin1String(languageKey))) {
    setLanguage(settings.value(QLatin1String(languageKey)).toString());
  }
  return true;
}

// Returns null after logging when the file does not load, so callers can try paths without
// checking that they exist. A loaded translator is not yet installed; it belongs to the manager,
// and clear() deletes it through the language's list.
QTranslator* Manager::loadTranslator(const QString& path) {
  auto* translator = new QTranslator(this);
  if (!translator->load(path)) {
    qDebug().noquote() << QStringLiteral("Error loading translation ") + path;
    delete translator;
    return nullptr;
  }
  return translator;
}

void Manager::loadTranslators(Language& language) {
  const QString& name = language.shortName;
  for (const QString& folder : _searchPath) {
    const QDir dir(folder);
    // For "de" this matches names such as "app_de.qm". Sorting by name keeps the load order, and
    // with it the precedence of the translators, the same on every run.
    const QStringList files = dir.entryList(QStringList(QStringLiteral("*_%1.qm").arg(name)), QDir::Files,
                                            QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files) {
      if (QTranslator* translator = loadTranslator(dir.filePath(file))) {
        language.translators << translator;
      }
    }
  }
  // Qt's own source texts are already English, so no catalogue of Qt's is looked for.
  if (name == QLatin1String("en")) {
    return;
  }
  // The places for Qt's own catalogue, in order of preference. The first file that loads ends the
  // search; if none does, the language simply keeps the translators found above.
  QStringList candidates;
  const QString qtFile = QStringLiteral("/qt_%1.qm").arg(name);
  const QString translationDir = qEnvironmentVariable("QTTRANSLATIONDIR");
  if (!translationDir.isEmpty()) {
    candidates << translationDir + qtFile;
  }
  candidates << QLibraryInfo::location(QLibraryInfo::TranslationsPath) + qtFile;
  // Without QTDIR the path would name a folder at the file system root.
  const QString qtDir = qEnvironmentVariable("QTDIR");
  if (!qtDir.isEmpty()) {
    candidates << qtDir + QStringLiteral("/translations") + qtFile;
  }
  candidates << QStringLiteral("/usr/local/TYK GmbH/Qt-%1/translations/qt_%2.qm")
                    .arg(QString::fromLatin1(qVersion()), name);
  for (const QString& candidate : candidates) {
    if (QTranslator* translator = loadTranslator(candidate)) {
      language.translators << translator;
      return;
    }
  }
}

void Manager::setLanguage(int index) {
  if (index < 0 || index >= static_cast<int>(_languages.size())) {
    return;
  }
  // The list may hold translators added since the last selection and never installed; removing
  // those has no effect. Passing the current index therefore reinstalls the full list, including
  // the new ones.
  if (_current >= 0) {
    for (QTranslator* translator : _languages[_current].translators) {
      QCoreApplication::removeTranslator(translator);
    }
  }
  _current = index;
  Language& language = _languages[index];
  // setChecked() does not emit triggered, so this does not come back through on_actionTriggered;
  // the exclusive group unchecks the previous entry.
  language.action->setChecked(true);
  // Numbers follow the chosen language: every widget without a locale of its own takes it over.
  QLocale::setDefault(NumberFormat::localeOf(language.shortName));
  NumberFormat::installPointKeyFilter();
  // Existing windows keep the locale they resolved earlier, so each must resolve it again from the
  // new default. Child widgets inherit from their window, which is why visiting the top-level ones
  // is enough.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->testAttribute(Qt::WA_SetLocale)) {
      window->unsetLocale();
    }
  }
  // Qt searches the translator installed last first, so later entries of the list win over earlier
  // ones. Installing sends LanguageChange events, and the default locale is set before this so
  // that widgets reacting to them already format numbers for the new language.
  for (QTranslator* translator : language.translators) {
    QCoreApplication::installTranslator(translator);
  }
  QSettings().setValue(QLatin1String(languageKey), language.shortName);
  emit languageChanged();
}

void Manager::setLanguage(const QString& shortName) {
  if (_languages.empty()) {
    return;
  }
  // An unknown name gives -1, which max() turns into index 0. The list is known not to be empty at
  // this point.
  const int index = std::max(0, languageFromShortName(shortName));
  if (index != _current) {
    setLanguage(index);
  }
}

QString Manager::currentLanguageString() const {
  return _current < 0 ? QString() : _languages[_current].shortName;
}

// The actions stay the manager's property; the pointers are valid only until the next load().
QList<QAction*> Manager::languageActions() const {
  QList<QAction*> actions;
  for (const Language& language : _languages) {
    actions << language.action;
  }
  return actions;
}

QStringList Manager::shortNames() const {
  QStringList names;
  for (const Language& language : _languages) {
    names << language.shortName;
  }
  return names;
}

QStringList Manager::fullNames() const {
  QStringList names;
  for (const Language& language : _languages) {
    names << language.fullName;
  }
  return names;
}

// Returns the first match in file order, or -1, which the callers test for before indexing.
template <class Matches> int Manager::indexWhere(Matches matches) const {
  for (std::size_t i = 0; i < _languages.size(); ++i) {
    if (matches(_languages[i])) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int Manager::languageFromShortName(const QString& name) const {
  return indexWhere([&](const Language& l) { return l.shortName == name; });
}

int Manager::languageFromFullName(const QString& name) const {
  return indexWhere([&](const Language& l) { return l.fullName == name; });
}

int Manager::languageFromActionName(const QString& name) const {
  return indexWhere([&](const Language& l) { return l.action->text() == name; });
}

void Manager::addTranslatorSearchPath(const QString& folder) {
  QString path = folder;
  // One spelling per folder lets the duplicate check work: "C:\tr" and "C:/tr/" both become
  // "C:/tr/".
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (!path.endsWith(QLatin1Char('/'))) {
    path += QLatin1Char('/');
  }
  if (!_searchPath.contains(path)) {
    _searchPath << path;
  }
}

void Manager::addTranslator(const QString& shortName, const QString& path) {
  const int index = languageFromShortName(shortName);
  if (index < 0) {
    return;
  }
  if (QTranslator* translator = loadTranslator(path)) {
    _languages[index].translators << translator;
  }
}

QString Manager::prependXmlNamespace(const QString& name) const {
  return _xmlNamespace.isEmpty() ? name : _xmlNamespace + QLatin1Char(':') + name;
}

void Manager::on_actionTriggered(QAction* action) {
  if (!action) {
    return;
  }
  const int index = languageFromActionName(action->text());
  // Clicking the entry that is already checked still triggers it; the comparison with _current
  // avoids a needless reinstall.
  if (index >= 0 && index != _current) {
    setLanguage(index);
  }
}

} // namespace translation
} // namespace qt
} // namespace tyk
