#include "canvo/HelpSystem.h"

#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QIcon>
#include <QSettings>
#include <QWidget>
#include <QXmlStreamReader>

#include "canvo/Actions.h"
#include "tyk/qt/translation/Manager.h"

namespace canvo {

namespace {

// A topic number: a decimal integer greater than 0, else 0.
int topicValue(const QStringRef& text) {
  bool ok = false;
  const int value = text.toInt(&ok);
  return ok && value > 0 ? value : 0;
}

} // namespace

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
  HelpSystem* const help = _instance;
  _instance = nullptr;
  delete help;
  return true;
}

HelpSystem* HelpSystem::singleton() { return _instance; }

HelpSystem::HelpSystem(int version) : QObject(nullptr), _version(version), _helpAction(new QAction(this)) {
  QFile file(QSettings().value("helpdir").toString() + "/helpcontext.xml");
  if (file.open(QIODevice::ReadOnly)) {
    _topics = readTopics(file.readAll());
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
  // A streaming reader: no recursion however deep the nesting, and no entities are resolved.
  QMap<QString, int> topics;
  QMap<QString, int> read;
  QXmlStreamReader reader(content);
  int topicDepth = -1;
  int depth = 0;
  QString id;
  while (!reader.atEnd()) {
    const QXmlStreamReader::TokenType token = reader.readNext();
    if (token == QXmlStreamReader::DTD) {
      // A context file declares nothing: entities could blow it up or pull in other files.
      return topics;
    }
    if (token == QXmlStreamReader::StartElement) {
      ++depth;
      if (reader.name() == QLatin1String("topic")) {
        topicDepth = depth;
        id = reader.attributes().value(QLatin1String("id")).toString();
      } else if (topicDepth >= 0 && depth == topicDepth + 1) {
        const QXmlStreamAttributes attributes = reader.attributes();
        const int value = topicValue(attributes.value(QLatin1String("value")));
        if (value == 0) {
          continue;
        }
        if (reader.name() == QLatin1String("main")) {
          read.insert(id, value);
        } else if (reader.name() == QLatin1String("sub")) {
          const QString name = attributes.value(QLatin1String("name")).toString();
          if (!name.isEmpty()) {
            read.insert(id + "/" + name, value);
          }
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
    topics = read;
  }
  return topics;
}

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

QUrl HelpSystem::helpUrl() const {
  const QString folder = QSettings().value("helpdir").toString();
  if (folder.isEmpty()) {
    return QUrl(QStringLiteral("file:///opt/vantel%1/help").arg(_version) + "/en/index.html");
  }
  return QUrl::fromLocalFile(folder + "/en/index.html");
}

void HelpSystem::showHelp(int) {
  // Every topic opens the index page: no mapping of topics to single pages exists.
  QDesktopServices::openUrl(helpUrl());
}

void HelpSystem::setMainWindow(QWidget* window) { _mainWindow = window; }

void HelpSystem::on_helpAction_triggered() { showHelp(_currentTopic); }

void HelpSystem::on_showHelpContents_triggered() { showHelp(0); }

void HelpSystem::translate() { _helpAction->setText(tr("&Help")); }

} // namespace canvo
