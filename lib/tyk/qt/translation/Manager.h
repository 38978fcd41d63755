#ifndef TYK_QT_TRANSLATION_MANAGER_H
#define TYK_QT_TRANSLATION_MANAGER_H

#include <QFileInfo>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

class QAction;
class QActionGroup;
class QTranslator;

namespace tyk {
namespace qt {
namespace translation {

/// The process-wide language manager: reads the languages file, offers one
/// checkable action per language, loads the compiled Qt translations of every
/// language, installs those of the current one into the application and
/// remembers the choice under the settings key "language".
class Manager : public QObject {
  Q_OBJECT
public:
  struct Language {
    QString fullName;
    QString shortName;
    QAction* action = nullptr;
    QList<QTranslator*> translators;
  };

  /// What the languages file lists, in file order.
  struct LanguageEntry {
    QString fullName;
    QString shortName;
    QString actionName;
  };

  static Manager& singleton();

  /// Reads the languages file (root "translations", one "language" element
  /// per language) and selects the stored, the locale's or the first language.
  /// The languages of an earlier load are dropped first (with languageChanged
  /// when one was selected). False when the file
  /// cannot be read or has another root; the manager then has no languages.
  bool load(const QFileInfo& languagesFile);

  /// The languages of a languages file's content; false for text that is not
  /// well-formed XML or has a root other than "translations".
  static bool readLanguages(const QByteArray& content, std::vector<LanguageEntry>* languages);

  /// Selects a language; an index outside the list does nothing.
  void setLanguage(int index);
  /// Selects a language by short name; an unknown name selects the first
  /// language. Nothing happens when it is already current.
  void setLanguage(const QString& shortName);

  /// Short name of the current language, null while none is selected.
  QString currentLanguageString() const;
  int currentLanguage() const { return _current; }
  QList<QAction*> languageActions() const;
  QStringList shortNames() const;
  QStringList fullNames() const;
  int languageFromShortName(const QString& name) const;
  int languageFromFullName(const QString& name) const;
  int languageFromActionName(const QString& name) const;

  /// Appends a folder (with "/" separators and a trailing "/") to the search
  /// path of compiled translations unless already present.
  void addTranslatorSearchPath(const QString& folder);
  QStringList translatorSearchPath() const { return _searchPath; }
  /// Loads a translation file for a known language; it takes effect the next
  /// time that language is selected.
  void addTranslator(const QString& shortName, const QString& path);

  void setXmlNamespace(const QString& prefix) { _xmlNamespace = prefix; }
  QString xmlNamespace() const { return _xmlNamespace; }
  /// The name with the namespace prefix and ":" before it, when there is one.
  QString prependXmlNamespace(const QString& name) const;

signals:
  void languageChanged();

public slots:
  void on_actionTriggered(QAction* action);

private:
  Manager();
  ~Manager() override;

  void clear();
  QTranslator* loadTranslator(const QString& path);
  void loadTranslators(Language& language);
  template <class Matches> int indexWhere(Matches matches) const;

  int _current;
  std::vector<Language> _languages;
  QActionGroup* _group;
  QStringList _searchPath;
  QString _xmlNamespace;
};

} // namespace translation
} // namespace qt
} // namespace tyk

#endif
