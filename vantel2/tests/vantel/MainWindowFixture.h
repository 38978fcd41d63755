#ifndef VANTEL2_TESTS_VANTEL_MAINWINDOWFIXTURE_H
#define VANTEL2_TESTS_VANTEL_MAINWINDOWFIXTURE_H

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "vantel/FileDialogs.h"

class QComboBox;
class QToolButton;
class QWidget;

namespace vantel {
class MainWindow;
}

namespace mainwindowtest {

/// One question a file command asked, and the answer it got.
struct FileQuestion {
  QString caption;
  QString start;
  QStringList filters;
  QString preselected;
  QString defaultSuffix;
  bool hadParent = false;
};

/// File dialogs that answer from a queue without showing anything and record what was asked.
/// An empty queue answers as a cancelled dialog.
class ScriptedFileDialogs : public vantel::FileDialogs {
public:
  struct Answer {
    QString name;
    QString filter; ///< empty: the preselected filter stays
  };
  ScriptedFileDialogs(std::vector<Answer>* answers, std::vector<FileQuestion>* questions)
      : _answers(answers), _questions(questions) {}

  QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                       const QString& filter) override;
  QString saveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                       const QStringList& filters, QString* selectedFilter,
                       const QString& defaultSuffix) override;

private:
  Answer next();
  std::vector<Answer>* _answers;
  std::vector<FileQuestion>* _questions;
};

/// A modal message box as it was shown.
struct ShownBox {
  QString title;
  QString text;
  QString informativeText;
};

/// Answers every modal message box that comes up while it lives with the button (Save, Discard,
/// Cancel, Ok …) and records it. A modal widget that is no message box is handed to `other`, when
/// given, and else rejected.
class ModalAnswerer {
public:
  explicit ModalAnswerer(int button, std::function<bool(QWidget*)> other = nullptr);
  ~ModalAnswerer();
  const std::vector<ShownBox>& boxes() const { return _boxes; }
  /// The boxes shown so far, forgotten here: those a test expected and has looked at.
  std::vector<ShownBox> takeBoxes() { return std::exchange(_boxes, {}); }
  int otherDialogs() const { return _others; }
  /// Boxes stay open until this returns true for them (default: at once), 15 s at most.
  void setCloseWhen(std::function<bool(const ShownBox&)> ready) { _ready = std::move(ready); }

private:
  QTimer _timer;
  QElapsedTimer _waiting;
  int _button;
  std::function<bool(QWidget*)> _other;
  std::function<bool(const ShownBox&)> _ready;
  std::vector<ShownBox> _boxes;
  int _others = 0;
};

/// While it lives, the framework's log lines reach the messages window's document, as the editor's
/// start-up makes them do.
class MessagesFeed {
public:
  MessagesFeed();
  ~MessagesFeed();
  MessagesFeed(const MessagesFeed&) = delete;
  MessagesFeed& operator=(const MessagesFeed&) = delete;

private:
  std::uint32_t _id;
};

/// English chosen as the editor chooses it at its start, from the build tree's translations with
/// their English singular and plural forms ("1 step"); the object's end takes the language's
/// translators away again.
class EnglishChosen {
public:
  EnglishChosen();
  ~EnglishChosen();
  EnglishChosen(const EnglishChosen&) = delete;
  EnglishChosen& operator=(const EnglishChosen&) = delete;
  bool loaded() const { return _loaded; }

private:
  bool _loaded = false;
};

/// A main window on fresh settings, with scripted file dialogs. The messages window's document
/// exists from the first test on.
class MainWindowFixture : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  /// Makes the window; the fixture deletes it.
  vantel::MainWindow* makeWindow();
  QString path(const QString& name) const { return _folder.filePath(name); }
  /// The robot control on the window's tool bar: its address field and its connect button, both
  /// null while the bar shows none.
  struct RobotControl {
    QComboBox* field = nullptr;
    QToolButton* button = nullptr;
  };
  RobotControl robotControl() const;
  /// A saved project file with the robot device and a subprogram "Imported" beside the main program.
  QString writeProject(const QString& name);
  /// Makes the window, opens a copy of the example (`name` in the examples folder) and runs it as
  /// /autostart does, every framework line routed to the Messages window as the editor's start-up
  /// routes them, until its chart ends (at least `leastMs` later); checks that it opened without a
  /// box and that the project stays unchanged, and keeps a screenshot of the Messages window as
  /// `shot`. Answers the lines that the run added to the Messages window at its default level,
  /// the time of the open as "…", the copy's path as "%1", the run's cycle figures last with their
  /// late steps and times as "…".
  QStringList runExample(const QString& name, int leastMs, const QString& shot);

  std::vector<ScriptedFileDialogs::Answer> answers;
  std::vector<FileQuestion> questions;
  vantel::MainWindow* window = nullptr;

private:
  QTemporaryDir _folder;
  std::unique_ptr<editortest::DisplayActionsGuard> _displayActions;
};

} // namespace mainwindowtest

#endif
