#ifndef CANVO_TESTS_PROJECT_EDITORTESTSUPPORT_H
#define CANVO_TESTS_PROJECT_EDITORTESTSUPPORT_H

#include <string>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "tessil/Log.h"

class QWidget;

namespace editortest {

/// The log lines of at least Note level written while the object lives.
class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  std::vector<std::string> lines() const;
  /// Whether some line contains the text.
  bool contains(const std::string& text) const;

private:
  tessil::Log::ReceiverId _id;
};

/// A temporary folder for the files of one test.
class TempFolder {
public:
  QString path(const QString& name) const { return _dir.filePath(name); }

private:
  QTemporaryDir _dir;
};

/// The schema folder of the installation under test.
QString schemaDir();
/// The whole file as bytes.
QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);
/// The project text with its layout part replaced by an empty one, added when it has none: every
/// diagram is read without block items, as a file of the model part alone.
QByteArray withEmptyLayout(QByteArray project);

/// Keeps the shared display actions that a project view binds to its tabs (connector values and
/// descriptions, dynamic help) and puts their states back when it goes, so that the tests after
/// one with a view find them as the program starts them.
class DisplayActionsGuard {
public:
  DisplayActionsGuard();
  ~DisplayActionsGuard();
  DisplayActionsGuard(const DisplayActionsGuard&) = delete;
  DisplayActionsGuard& operator=(const DisplayActionsGuard&) = delete;

private:
  std::vector<std::pair<bool, bool>> _states;
};

/// The tool tips of the robot's Drive System ports, inputs then outputs, as its unit description
/// words them.
QStringList driveSystemPortTips();

/// The widgets shown in the window of `top` whose text does not fit the room they have, each as
/// "kind: text": labels (those that do not wrap), buttons, group box titles, lists, tab texts,
/// table and tree column headers and the status bar's message.
std::vector<std::string> cutTexts(const QWidget& top);

} // namespace editortest

#endif
