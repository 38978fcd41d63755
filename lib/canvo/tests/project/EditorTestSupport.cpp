#include "EditorTestSupport.h"

#include <mutex>

#include <QAction>
#include <QFile>

#include "canvo/Actions.h"

namespace editortest {

namespace {
std::mutex linesMutex;
std::vector<std::string> capturedLines;
} // namespace

LogCapture::LogCapture() {
  {
    std::lock_guard<std::mutex> lock(linesMutex);
    capturedLines.clear();
  }
  // Registered without the lines' lock: the log calls the receiver with its own lock held.
  _id = tessil::Log::registerReceiver(
      [](tessil::Log::LogMessageVerbosity, const std::string& text) {
        std::lock_guard<std::mutex> inner(linesMutex);
        capturedLines.push_back(text);
      },
      tessil::Log::VerbosityNote);
}

LogCapture::~LogCapture() { tessil::Log::unregisterReceiver(_id); }

std::vector<std::string> LogCapture::lines() const {
  std::lock_guard<std::mutex> lock(linesMutex);
  return capturedLines;
}

bool LogCapture::contains(const std::string& text) const {
  for (const std::string& line : lines()) {
    if (line.find(text) != std::string::npos) {
      return true;
    }
  }
  return false;
}

QString schemaDir() { return QStringLiteral(EDITOR_INSTALL_DIR "/schema"); }

QByteArray readFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return QByteArray();
  }
  return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) {
    file.write(bytes);
  }
}

QByteArray withEmptyLayout(QByteArray project) {
  const int layout = project.indexOf("<md:layout>");
  project.truncate(layout >= 0 ? layout : project.lastIndexOf("</md:model>"));
  return project.append("<md:layout><md:sdfs/><md:sfcs/></md:layout></md:model>\n");
}

namespace {
std::vector<QAction*> displayActions() {
  canvo::Actions& actions = *canvo::Actions::singleton();
  return {&actions.showDataAction, &actions.showToolTipsAction, &actions.dynamicHelpAction};
}
} // namespace

DisplayActionsGuard::DisplayActionsGuard() {
  for (QAction* action : displayActions()) {
    _states.emplace_back(action->isEnabled(), action->isChecked());
  }
}

DisplayActionsGuard::~DisplayActionsGuard() {
  const std::vector<QAction*> actions = displayActions();
  for (std::size_t i = 0; i < actions.size(); ++i) {
    actions[i]->setEnabled(_states[i].first);
    actions[i]->setChecked(_states[i].second);
  }
}

QStringList driveSystemPortTips() {
  return {"vx_set (float): forward speed set-point in mm/s",
          "vy_set (float): sideways speed set-point in mm/s (positive to the left)",
          "omega_set (float): turn rate set-point in deg/s (positive counter-clockwise)",
          "vx (float): measured forward speed in mm/s",
          "vy (float): measured sideways speed in mm/s",
          "omega (double): measured turn rate in deg/s"};
}

} // namespace editortest
