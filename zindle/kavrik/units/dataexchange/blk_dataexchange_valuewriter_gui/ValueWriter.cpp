/*
 * Dialog for choosing a value writer's file and append mode and for showing its step count. User
 * edits go through the slots to the unit's inputs; update() brings values back from the histories
 * into the widgets, with signals blocked so that they are not written again. The "running" state
 * locks the settings during a run.
 */
#include "ValueWriter.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QStyle>

#include "kavrik/units/BlockDialogHistory.h"
#include "kavrik/units/dataexchange/filepaths/FilePaths.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitHistoryBundle.h"
#include "tyk/qt/gui/widgets/FileDialog.h"

namespace kavrik {
namespace units {
namespace dataexchange {
namespace dialog {

typedef tyk::core::variant::Variant Variant;

// The widgets get this dialog as parent, so Qt deletes them with it.
ValueWriter::ValueWriter(plugin::gui::UnitDelegate& delegate)
    : UnitDialog(delegate), _fileLabel(new QLabel(this)), _file(new QLineEdit(this)),
      _fileButton(new QPushButton(this)), _appendLabel(new QLabel(this)), _append(new QCheckBox(this)),
      _stepLabel(new QLabel(this)), _step(new QLCDNumber(this)) {
  _file->setObjectName("file");
  _fileButton->setObjectName("fileButton");
  _append->setObjectName("append");
  _step->setObjectName("step");
  QFormLayout* form = new QFormLayout(this);
  QHBoxLayout* fileRow = new QHBoxLayout;
  fileRow->addWidget(_file);
  fileRow->addWidget(_fileButton);
  form->addRow(_fileLabel, fileRow);
  form->addRow(_appendLabel, _append);
  form->addRow(_stepLabel, _step);
  _fileButton->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  _step->setDigitCount(8);
  _step->setSegmentStyle(QLCDNumber::Flat);
  completePaths(_file, false);
  // The initial values are set before the signals are connected; otherwise opening the dialog
  // would write the inputs back.
  _file->setText(QString::fromStdString(readInput("file").toString()));
  _append->setChecked(readInput("append").toBool());
  delegate.registerInput("file", 1);
  delegate.registerInput("append", 1);
  delegate.registerStateVariable("step", 1);
  delegate.registerStateVariable("running", 1);
  connect(_file, &QLineEdit::textChanged, this, &ValueWriter::on_file_textChanged);
  connect(_fileButton, &QPushButton::clicked, this, &ValueWriter::on_fileButton_clicked);
  connect(_append, &QCheckBox::stateChanged, this, &ValueWriter::on_append_stateChanged);
  translate();
}

void ValueWriter::on_file_textChanged(const QString& text) {
  // textChanged fires on each edit, so the input follows every keystroke, including incomplete
  // paths.
  writeInput("file", Variant(text.toStdString()));
}

void ValueWriter::on_fileButton_clicked() {
  const QString start = _file->text().isEmpty() ? QDir::homePath() : _file->text();
  const QString chosen =
      tyk::qt::gui::widgets::FileDialog::saveFileName(this, trans("Choose file to store data"), start);
  // An empty result leaves the input alone. The line edit is not set here; it follows when
  // update() sees the new "file" value.
  if (!chosen.isEmpty()) {
    writeInput("file", Variant(chosen.toStdString()));
  }
}

// Only Qt::Checked counts as true; a partially checked state would give false.
void ValueWriter::on_append_stateChanged(int state) { writeInput("append", Variant(state == Qt::Checked)); }

void ValueWriter::update(const plugin::gui::UnitHistoryBundle& bundle) {
  Variant value;
  // When newestValue returns false the widget keeps what it shows, as with the other values below.
  if (newestValue(bundle.getInputHistory("file"), &value)) {
    const QString text = QString::fromStdString(value.toString());
    // Setting equal text again would move the cursor to the end while the user types.
    if (text != _file->text()) {
      const QSignalBlocker blocker(_file);
      _file->setText(text);
    }
  }
  if (newestValue(bundle.getInputHistory("append"), &value)) {
    const QSignalBlocker blocker(_append);
    _append->setChecked(value.toBool());
  }
  if (newestValue(bundle.getStateVariableHistory("step"), &value)) {
    _step->display(value.toInt());
  }
  if (newestValue(bundle.getStateVariableHistory("running"), &value)) {
    const bool running = value.toBool();
    // The settings are locked while running and released when "running" turns false.
    _file->setEnabled(!running);
    _fileButton->setEnabled(!running);
    _append->setEnabled(!running);
  }
}

// The constructor calls this too, so label texts are set in this one place.
void ValueWriter::translate() {
  _appendLabel->setText(trans("Append") + ":");
  _stepLabel->setText(trans("Step") + ":");
  _fileLabel->setText(trans("File") + ":");
}

} // namespace dialog
} // namespace dataexchange
} // namespace units
} // namespace kavrik
