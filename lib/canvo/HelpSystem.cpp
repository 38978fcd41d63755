/*
 * Finds the help page for a context and opens it in the desktop's browser. The constructor reads
 * helpcontext.xml into two maps, context to topic number and topic number to page. helpAction() or
 * showHelp() turns a context into a number, helpUrl() turns the number into a file of the current
 * language, and a failure goes to the log. Topic 0 means "no topic" throughout and leads to
 * index.html.
 */
#include "canvo/HelpSystem.h"

#include <iterator>

#include <QAction>
#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QSet>
#include <QSettings>
#include <QWidget>
#include <QXmlStreamReader>

#include "canvo/Actions.h"
#include "tessil/Log.h"
#include "tyk/qt/log/Log.h"
#include "tyk/qt/translation/Manager.h"

namespace canvo {

namespace {

// A topic number: a decimal integer greater than 0, else 0.
int topicValue(const QStringRef& text) {
  bool ok = false;
  const int value = text.toInt(&ok);
  return ok && value > 0 ? value : 0;
}

// A page inside the language folder: relative, without a way up or out of it.
bool isHelpPage(const QString& page) {
  // Only the part before the anchor is tested. "a/b.html#c" passes; "#c" has no path and fails.
  // ".." is refused only as a whole path segment, so "a..b.html" passes.
  const QString path = page.section('#', 0, 0);
  return !path.isEmpty() && !path.startsWith('/') && !path.contains('\\') && !path.contains(':') &&
         !path.split('/').contains(QStringLiteral(".."));
}

} // namespace

// Null before init() and after done(), so callers of singleton() have to allow for null.
HelpSystem* HelpSystem::_instance = nullptr;

bool HelpSystem::init(int version) {
  if (_instance) {
    return false;
  }
  _instance = new HelpSystem(version);
  return true;
}

bool HelpSystem::done() {
  if (!_instance) {
    return false;
  }
  // The pointer is cleared first, so singleton() already returns null while the object is being
  // destroyed.
  HelpSystem* const help = _instance;
  _instance = nullptr;
  delete help;
  return true;
}

HelpSystem* HelpSystem::singleton() { return _instance; }

HelpSystem::HelpSystem(int version) : QObject(nullptr), _version(version), _helpAction(new QAction(this)) {
  // If the file is missing or refused, both maps stay empty: every context gives topic 0 and the
  // help opens at index.html.
  QFile file(helpFolder() + "/helpcontext.xml");
  if (file.open(QIODevice::ReadOnly)) {
    read(file.readAll(), &_topics, &_pages);
  }
  _helpAction->setIcon(QIcon(QStringLiteral(":/canvo_lib/icons/helptopic16.png")));
  connect(&Actions::singleton()->showHelpContentsAction, &QAction::triggered, this,
          &HelpSystem::on_showHelpContents_triggered);
  connect(_helpAction, &QAction::triggered, this, &HelpSystem::on_helpAction_triggered);
  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          &HelpSystem::translate);
  translate();
}

HelpSystem::~HelpSystem() = default;

QMap<QString, int> HelpSystem::readTopics(const QByteArray& content) {
  QMap<QString, int> topics;
  read(content, &topics, nullptr);
  return topics;
}

QMap<int, QString> HelpSystem::readPages(const QByteArray& content) {
  QMap<QString, int> topics;
  QMap<int, QString> pages;
  read(content, &topics, &pages);
  return pages;
}

// Collects into local maps and hands them over only after the whole file has parsed, so a refused
// file leaves the caller's maps untouched. pages may be null; topics may not.
void HelpSystem::read(const QByteArray& content, QMap<QString, int>* topics, QMap<int, QString>* pages) {
  // A streaming reader: no recursion however deep the nesting, and no entities are resolved.
  QMap<QString, int> read;
  QMap<int, QString> readPages;
  QXmlStreamReader reader(content);
  int topicDepth = -1;
  int depth = 0;
  QString id;
  while (!reader.atEnd()) {
    const QXmlStreamReader::TokenType token = reader.readNext();
    if (token == QXmlStreamReader::DTD) {
      // A context file declares nothing: entities could blow it up or pull in other files.
      return;
    }
    if (token == QXmlStreamReader::StartElement) {
      ++depth;
      if (reader.name() == QLatin1String("topic")) {
        topicDepth = depth;
        id = reader.attributes().value(QLatin1String("id")).toString();
      } else if (topicDepth >= 0 && depth == topicDepth + 1) {
        // Only direct children of a topic count; deeper elements are skipped.
        const QXmlStreamAttributes attributes = reader.attributes();
        const int value = topicValue(attributes.value(QLatin1String("value")));
        if (value == 0) {
          // Skipping here keeps depth correct, because it was already raised and the element's end
          // tag lowers it again.
          continue;
        }
        bool known = false;
        if (reader.name() == QLatin1String("main")) {
          read.insert(id, value);
          known = true;
        } else if (reader.name() == QLatin1String("sub")) {
          const QString name = attributes.value(QLatin1String("name")).toString();
          if (!name.isEmpty()) {
            read.insert(id + "/" + name, value);
            known = true;
          }
        }
        const QString page = attributes.value(QLatin1String("page")).toString();
        if (known && isHelpPage(page)) {
          readPages.insert(value, page);
        }
      }
    } else if (token == QXmlStreamReader::EndElement) {
      if (depth == topicDepth) {
        topicDepth = -1;
      }
      --depth;
    }
  }
  // A file that does not parse gives no topics at all.
  if (!reader.hasError()) {
    *topics = read;
    if (pages) {
      // A topic number that a later entry of the same key replaced belongs to no context.
      const QList<int> values = read.values();
      // If a context first has value 5 and a later entry gives it 7, only 7 is still in use, and
      // the page stored for 5 is dropped.
      const QSet<int> used(values.begin(), values.end());
      for (auto it = readPages.begin(); it != readPages.end();) {
        it = used.contains(it.key()) ? std::next(it) : readPages.erase(it);
      }
      *pages = readPages;
    }
  }
}

// Tries the full context first, then the same one without the part from the bar up to the slash:
// "A|B/C" falls back to "A/C" and "A|B" to "A". With the slash before the bar, as in "A/B|C",
// there is no fallback.
int HelpSystem::lookup(const QMap<QString, int>& topics, const QString& context) {
  int topic = topics.value(context, 0);
  const int bar = context.indexOf('|');
  if (topic == 0 && bar >= 0) {
    const int slash = context.indexOf('/');
    if (slash < 0) {
      topic = topics.value(context.left(bar), 0);
    } else if (slash > bar) {
      topic = topics.value(context.left(bar) + context.mid(slash), 0);
    }
  }
  return topic;
}

// Returns the same action every time, still owned by this object; the latest call decides which
// topic it opens.
QAction* HelpSystem::helpAction(const QString& context) {
  _lastContext = context;
  _currentTopic = lookup(_topics, context);
  _helpAction->setEnabled(_currentTopic != 0);
  return _helpAction;
}

void HelpSystem::showHelp(const QString& context) {
  _currentTopic = _topics.value(context, 0);
  showHelp(_currentTopic);
}

QString HelpSystem::helpFolder() {
  const QString folder = QSettings().value("helpdir").toString();
  const QString program = QCoreApplication::applicationDirPath();
  if (folder.isEmpty()) {
    return QDir::cleanPath(program + "/../help");
  }
  // A relative folder is resolved against the program's folder, not the working directory.
  return QDir::isRelativePath(folder) ? QDir::cleanPath(QDir(program).filePath(folder)) : folder;
}

QString HelpSystem::helpLanguage() {
  const QString language = tyk::qt::translation::Manager::singleton().currentLanguageString();
  // Every language other than German gets the English pages.
  return language == QLatin1String("de") ? QStringLiteral("de") : QStringLiteral("en");
}

QUrl HelpSystem::helpUrl(int topic) const {
  // The help folder beside the program serves every version it was built with; the topic's page
  // has the same path in each language's set.
  const QString page = _pages.value(topic, QStringLiteral("index.html"));
  // The anchor is split off first, because fromLocalFile() would take "#" as part of the file
  // name.
  QUrl url = QUrl::fromLocalFile(helpFolder() + "/" + helpLanguage() + "/" + page.section('#', 0, 0));
  const QString anchor = page.section('#', 1);
  if (!anchor.isEmpty()) {
    url.setFragment(anchor);
  }
  return url;
}

void HelpSystem::showHelp(int topic) {
  const QUrl url = helpUrl(topic);
  const QString file = url.toLocalFile();
  QString problem;
  if (!QFileInfo(file).isFile()) {
    problem = tr("The help page %1 does not exist.").arg(QDir::toNativeSeparators(file));
  } else if (!QDesktopServices::openUrl(url)) {
    problem = tr("No program of the desktop opens the help page %1.").arg(QDir::toNativeSeparators(file));
  }
  if (problem.isEmpty()) {
    return;
  }
  if (tyk::qt::log::Log* const log = tyk::qt::log::Log::singleton()) {
    log->postLog(problem, tessil::Log::VerbosityWarning);
    // The window may be closed: the user looks for the help, not at the log.
    QAction& messages = Actions::singleton()->messagesWindowAction;
    // trigger() toggles this checkable action, so calling it while the window is shown would close
    // the window.
    if (!messages.isChecked()) {
      messages.trigger();
    }
  } else {
    qWarning().noquote() << problem;
  }
}

void HelpSystem::setMainWindow(QWidget* window) { _mainWindow = window; }

void HelpSystem::on_helpAction_triggered() { showHelp(_currentTopic); }

// Topic numbers read from the file are greater than 0, so 0 has no page of its own and gives
// index.html.
void HelpSystem::on_showHelpContents_triggered() { showHelp(0); }

void HelpSystem::translate() { _helpAction->setText(tr("&Help")); }

} // namespace canvo
