/*
 * Builds the dock around the log view and keeps two pairs in step. The level chosen in the list
 * goes to the settings as a word and to the process-wide log as its minimum verbosity; the
 * constructor reads it back the same way. The action's check state shows or hides the dock, and
 * the dock's show and hide events set that state in turn. A language change rebuilds the list's
 * texts without touching the stored choice.
 */
#include "tyk/qt/log/Window.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSettings>
#include <QVBoxLayout>

#include "tyk/qt/log/Log.h"
#include "tyk/qt/log/View.h"
#include "tyk/qt/translation/Manager.h"

namespace tyk {
namespace qt {
namespace log {

namespace {

const char* const LevelKey = "Log/level";
// Information: what a user can act on, without the loading and registration lines.
const int DefaultLevel = 2;
// The list's entries from the fewest lines to the most, by verbosity.
const int ListedLevels[] = {4, 3, 2, 1, 0};

} // namespace

QStringList Window::levelNames() {
  return {QStringLiteral("DEBUG"),   QStringLiteral("VERBOSE"), QStringLiteral("NOTE"),
          QStringLiteral("WARNING"), QStringLiteral("ERROR"),   QStringLiteral("SEVERE")};
}

// The word's position in levelNames is its verbosity: " note" becomes "NOTE" and gives 2. An empty
// or unknown text is not found (-1) and gives the fallback.
int Window::levelOf(const QString& name, int fallback) {
  const int level = levelNames().indexOf(name.trimmed().toUpper());
  return level < 0 ? fallback : level;
}

Window::Window(QAction* toggleAction, QWidget* parent)
    : QDockWidget(parent), _action(toggleAction), _view(new View), _levelLabel(new QLabel),
      _levels(new QComboBox) {
  setObjectName(QStringLiteral("LogMessageWindow"));
  _levels->setObjectName(QStringLiteral("LogLevelList"));
  // As wide as its longest entry in the current language.
  _levels->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  _levelLabel->setBuddy(_levels);
  auto* const page = new QWidget;
  auto* const rows = new QVBoxLayout(page);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(2);
  auto* const levelRow = new QHBoxLayout;
  levelRow->setContentsMargins(4, 2, 4, 0);
  levelRow->addWidget(_levelLabel);
  levelRow->addWidget(_levels);
  levelRow->addStretch(1);
  rows->addLayout(levelRow);
  rows->addWidget(_view, 1);
  setWidget(page);
  const int level = levelOf(QSettings().value(LevelKey).toString(), DefaultLevel);
  if (Log* log = Log::singleton()) {
    log->setMinimumVerbosity(level);
    _view->setDocument(log);
  }
  // activated comes only from a user's choice, so refilling the list in translate() writes no
  // setting.
  connect(_levels, QOverload<int>::of(&QComboBox::activated), this, &Window::on_level_activated);
  if (_action) {
    connect(_action, &QAction::triggered, this, &Window::on_logmessage_triggered);
  }
  connect(&translation::Manager::singleton(), &translation::Manager::languageChanged, this,
          &Window::translate);
  translate();
}

void Window::translate() {
  setWindowTitle(tr("Messages Window"));
  _levelLabel->setText(tr("&Show:"));
  // Read before clear() drops the item data, so the choice survives a language change. On the
  // constructor's call the list is still empty and the stored word decides.
  const int level = _levels->count() > 0 ? _levels->currentData().toInt()
                                         : levelOf(QSettings().value(LevelKey).toString(), DefaultLevel);
  // Runs parallel to ListedLevels, so both need the same order and length: "Warnings and errors"
  // at index 1 carries verbosity 3.
  const QStringList texts = {tr("Errors"), tr("Warnings and errors"), tr("Information, warnings and errors"),
                             tr("Details"), tr("Everything (debug)")};
  _levels->clear();
  for (int i = 0; i < texts.size(); ++i) {
    _levels->addItem(texts[i], ListedLevels[i]);
  }
  const int index = _levels->findData(level);
  _levels->setCurrentIndex(index < 0 ? _levels->findData(DefaultLevel) : index);
}

void Window::on_level_activated(int index) {
  const int level = _levels->itemData(index).toInt();
  QSettings().setValue(LevelKey, levelNames().value(level));
  if (Log* log = Log::singleton()) {
    log->setMinimumVerbosity(level);
  }
}

void Window::on_logmessage_triggered() {
  if (_action) {
    setVisible(_action->isChecked());
  }
}

void Window::updateAction() {
  if (_action) {
    _action->setChecked(isVisible());
  }
}

void Window::showEvent(QShowEvent* event) {
  QDockWidget::showEvent(event);
  if (_action) {
    _action->setChecked(true);
  }
}

void Window::hideEvent(QHideEvent* event) {
  QDockWidget::hideEvent(event);
  // setChecked emits toggled but not triggered, so on_logmessage_triggered does not run again from
  // here.
  if (_action) {
    _action->setChecked(false);
  }
}

} // namespace log
} // namespace qt
} // namespace tyk
