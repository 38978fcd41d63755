/*
 * Two preference widgets are loaded from QSettings in the constructor and written back from their
 * change slots, without an apply step. The upload view reads the same entries when it starts a
 * program or receives an interpreter version, so a new value counts from the next read.
 */
#include "vantel/uploader/Options.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QSettings>
#include <QSpinBox>

#include "tyk/qt/translation/Manager.h"

namespace vantel {
namespace uploader {

const char* const Options::DebugIntervalKey = "remote-execution-debug-interval";
const char* const Options::IgnoreInterpreterOutOfDateKey = "ignoreInterpreterOutOfDate";

Options::Options()
    : _debugIntervalLabel(new QLabel(this)), _debugInterval(new QSpinBox(this)),
      _ignoreLabel(new QLabel(this)), _ignoreInterpreterOutOfDate(new QCheckBox(this)) {
  // 0 belongs to the range because a spin box shows its special text at the minimum, here the
  // "off" set in translate().
  _debugInterval->setRange(0, 60000);
  _debugInterval->setSingleStep(50);
  auto* const layout = new QFormLayout(this);
  layout->addRow(_debugIntervalLabel, _debugInterval);
  layout->addRow(_ignoreLabel, _ignoreInterpreterOutOfDate);

  // Load before connecting: otherwise filling in the stored values would fire the slots and write
  // them back.
  const QSettings settings;
  _debugInterval->setValue(settings.value(QLatin1String(DebugIntervalKey), DefaultDebugInterval).toInt());
  _ignoreInterpreterOutOfDate->setChecked(
      settings.value(QLatin1String(IgnoreInterpreterOutOfDateKey), false).toBool());
  connect(_debugInterval, QOverload<int>::of(&QSpinBox::valueChanged), this,
          &Options::on_debugInterval_valueChanged);
  connect(_ignoreInterpreterOutOfDate, &QCheckBox::stateChanged, this,
          &Options::on_ignoreInterpreterOutOfDate_stateChanged);
  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          &Options::translate);
  translate();
}

void Options::translate() {
  setWindowTitle(tr("Upload & Execute"));
  _debugIntervalLabel->setText(tr("Debug interval"));
  _debugInterval->setSuffix(tr("ms"));
  _debugInterval->setSpecialValueText(tr("off"));
  _ignoreLabel->setText(tr("Ignore interpreter out of date"));
}

void Options::on_debugInterval_valueChanged(int value) {
  QSettings().setValue(QLatin1String(DebugIntervalKey), value);
}

// Stores the Qt::CheckState number, not a bool: checked is saved as 2 and unchecked as 0, which
// toBool() reads back as true and false.
void Options::on_ignoreInterpreterOutOfDate_stateChanged(int state) {
  QSettings().setValue(QLatin1String(IgnoreInterpreterOutOfDateKey), state);
}

} // namespace uploader
} // namespace vantel
