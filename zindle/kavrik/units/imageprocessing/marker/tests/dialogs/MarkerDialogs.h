#ifndef KAVRIK_UNITS_IMAGEPROCESSING_MARKER_TESTS_MARKERDIALOGS_H
#define KAVRIK_UNITS_IMAGEPROCESSING_MARKER_TESTS_MARKERDIALOGS_H

#include <functional>
#include <set>
#include <string>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "plugin/gui/Delegate.h"
#include "tyk/core/image/Image.h"

class QAbstractSpinBox;
class QWidget;

namespace markerdialogs {

/// The names of the registered histories; each must have depth 1.
std::set<std::string> keys(const plugin::gui::Delegate::DepthMap& depths);

/// Shows the widget, waits until it is exposed and saves its picture as <name>.png.
void show(QWidget& widget, const char* name);

/// Types text into the box as a person would and ends with Return.
void typeInto(QAbstractSpinBox* box, const QString& text);

/// Processes events until the condition holds or the time runs out; the condition's last answer.
bool waitFor(const std::function<bool()>& condition, int milliseconds = 10000);

/// A BGR test picture with a gradient.
tyk::core::image::Image picture(unsigned width = 64, unsigned height = 48);

/// A program folder in a temporary folder, where the dialogs' helper programs are started from
/// while the object lives. A stub program records its working folder and its argument count.
class StubProgramFolder {
public:
  StubProgramFolder();
  ~StubProgramFolder();

  QString path() const { return _dir.path(); }
  /// Puts an executable stub of that name into the folder.
  void addStub(const QString& name);
  /// Waits for the stub's record; empty when it did not run. Lines: working folder, count.
  QStringList waitForRun(const QString& name, int milliseconds = 10000) const;

private:
  QTemporaryDir _dir;
};

/// Answers the next modal message box with Ok, keeping its title and text. Runs on timers, so
/// set it up before the action that opens the box.
class MessageBoxCatcher {
public:
  MessageBoxCatcher();
  ~MessageBoxCatcher();
  bool seen() const { return _seen; }
  QString title() const { return _title; }
  QString text() const { return _text; }

private:
  bool _seen = false;
  QString _title;
  QString _text;
  class QTimer* _timer;
};

} // namespace markerdialogs

#endif
