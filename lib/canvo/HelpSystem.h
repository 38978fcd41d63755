#ifndef CANVO_HELPSYSTEM_H
#define CANVO_HELPSYSTEM_H

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

class QAction;

namespace canvo {

/// Maps help contexts (the ids dialogs, library entries and windows give for themselves) to topic
/// numbers read from "helpcontext.xml" in the help folder, offers one Help action shared by every
/// caller and opens the topic's page in the desktop's browser.
class HelpSystem : public QObject {
  Q_OBJECT
public:
  /// Creates the help system for the profile version; a second call is refused (false).
  static bool init(int version);
  /// Deletes it; false when there is none.
  static bool done();
  /// The help system; null before init.
  static HelpSystem* singleton();

  /// Looks the context up, remembers its topic and answers the shared Help action, enabled exactly
  /// when the context has a topic.
  QAction* helpAction(const QString& context);
  /// Remembers the context's own topic (0 when unknown) and shows it.
  void showHelp(const QString& context);
  /// Opens the topic's page of the help folder (the index page for 0 or a topic without a page);
  /// when the page is missing or the desktop cannot open it, the Messages window says so.
  void showHelp(int topic);

  /// The topic of the context without the '|' rule; 0 when unknown.
  int topic(const QString& context) const { return _topics.value(context, 0); }
  int currentTopic() const { return _currentTopic; }
  /// The context of the last helpAction call.
  QString lastContext() const { return _lastContext; }
  /// The page that showHelp opens for the topic, in the help set of helpLanguage().
  QUrl helpUrl(int topic = 0) const;
  /// The language folder of the help set that every way into the help opens: "de" while German is
  /// the translation manager's current language, else "en". Both sets hold the same pages.
  static QString helpLanguage();
  /// The help folder: the `helpdir` setting (relative to the program folder), by default the folder
  /// "help" beside the program folder.
  static QString helpFolder();
  /// The window that the help belongs to (kept as the parent of what it shows).
  void setMainWindow(QWidget* window);
  QWidget* mainWindow() const { return _mainWindow; }

  /// The topics of a help context file's content: every "topic" element at any depth gives its
  /// "main" value under its id and each named "sub" value under id + "/" + name. Values that are no
  /// number greater than 0 are passed over; content that does not parse gives no topics.
  static QMap<QString, int> readTopics(const QByteArray& content);
  /// The pages of the topics in the same content: a "main" or "sub" entry's "page" attribute, a path
  /// below the language folder with an optional "#" anchor. Pages that would leave the help folder
  /// (absolute, with "..", a scheme or a backslash) are passed over.
  static QMap<int, QString> readPages(const QByteArray& content);
  /// The topic of a context: its own, else for A|B/C that of A/C and for A|B that of A; 0 when none.
  static int lookup(const QMap<QString, int>& topics, const QString& context);

public slots:
  void on_helpAction_triggered();
  void on_showHelpContents_triggered();
  void translate();

private:
  explicit HelpSystem(int version);
  ~HelpSystem() override;

  static void read(const QByteArray& content, QMap<QString, int>* topics, QMap<int, QString>* pages);

  static HelpSystem* _instance;
  int _version;
  QMap<QString, int> _topics;
  QMap<int, QString> _pages;
  int _currentTopic = 0;
  QAction* _helpAction;
  QString _lastContext;
  QPointer<QWidget> _mainWindow;
};

} // namespace canvo

#endif
