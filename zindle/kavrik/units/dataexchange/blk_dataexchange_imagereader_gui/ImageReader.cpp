/*
 * Connects the widgets of the image reader's dialog with the block's variables in both directions.
 * User actions go out through writeInput() in the slots, while update() brings the newest recorded
 * values back into the widgets. Signals of the input widgets and the list are blocked during that,
 * so that a value coming from the block is not written to it again. The constructor registers the
 * variables whose histories update() reads, so a new one has to be added in both places.
 */
#include "ImageReader.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStringList>
#include <QStyle>
#include <QVBoxLayout>

#include "kavrik/units/BlockDialogHistory.h"
#include "kavrik/units/dataexchange/filepaths/FilePaths.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitHistoryBundle.h"
#include "tyk/core/StringList.h"
#include "tyk/qt/Convert.h"
#include "tyk/qt/gui/widgets/FileDialog.h"

namespace kavrik {
namespace units {
namespace dataexchange {
namespace dialog {

typedef tyk::core::variant::Variant Variant;

namespace {

// value(0) yields an empty string when the system reports no such folder, where indexing an empty
// list would be an error.
QString picturesDir() { return QStandardPaths::standardLocations(QStandardPaths::PicturesLocation).value(0); }

/// A list of names as either side may hand it over.
QStringList names(const Variant& value) {
  // Asks for a Qt list first. When the variant cannot give one, `ok` is false and the core string
  // list is converted instead.
  bool ok = false;
  const QStringList list = value.get<QStringList>(&ok);
  return ok ? list : tyk::qt::convert(value.toStringList());
}

} // namespace

ImageReader::ImageReader(plugin::gui::UnitDelegate& delegate)
    : UnitDialog(delegate), _view(new tyk::qt::gui::widgets::ImageView(this)), _prefixLabel(new QLabel(this)),
      _prefix(new QLineEdit(this)), _dirLabel(new QLabel(this)), _dir(new QLineEdit(this)),
      _dirButton(new QPushButton(this)), _openButton(new QPushButton(this)), _test(new QCheckBox(this)),
      _files(new QListWidget(this)) {
  _prefix->setObjectName("prefix");
  _dir->setObjectName("dir");
  _dirButton->setObjectName("dirButton");
  _openButton->setObjectName("openButton");
  _test->setObjectName("test");
  _files->setObjectName("files");
  QVBoxLayout* layout = new QVBoxLayout(this);
  // The view alone has a stretch factor, so it takes the spare height when the dialog grows.
  layout->addWidget(_view, 1);
  QHBoxLayout* prefixRow = new QHBoxLayout;
  prefixRow->addWidget(_prefixLabel);
  prefixRow->addWidget(_prefix);
  layout->addLayout(prefixRow);
  QHBoxLayout* dirRow = new QHBoxLayout;
  dirRow->addWidget(_dirLabel);
  dirRow->addWidget(_dir);
  dirRow->addWidget(_dirButton);
  dirRow->addWidget(_openButton);
  layout->addLayout(dirRow);
  layout->addWidget(_test);
  layout->addWidget(_files);
  _view->setColorConversionEnabled(false);
  _dirButton->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  _openButton->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
  completePaths(_dir, true);
  // The stored values are put in before the signals are connected, so opening the dialog writes
  // nothing to the block.
  _prefix->setText(QString::fromStdString(readInput("prefix").toString()));
  _dir->setText(QString::fromStdString(readInput("directory").toString()));
  _test->setChecked(readInput("test").toBool());
  delegate.registerInput("directory", 1);
  delegate.registerInput("prefix", 1);
  delegate.registerInput("test", 1);
  delegate.registerOutput("image", 1);
  delegate.registerOutput("files", 1);
  delegate.registerOutput("index", 1);
  delegate.registerStateVariable("running", 1);
  // The slots are connected by hand although their names follow Qt's on_object_signal pattern. A
  // call to connectSlotsByName() would connect them a second time, since the object names above
  // match.
  connect(_prefix, &QLineEdit::editingFinished, this, &ImageReader::on_prefix_editingFinished);
  connect(_dir, &QLineEdit::editingFinished, this, &ImageReader::on_dir_editingFinished);
  connect(_dirButton, &QPushButton::clicked, this, &ImageReader::on_dirButton_clicked);
  connect(_openButton, &QPushButton::clicked, this, &ImageReader::on_openButton_clicked);
  connect(_test, &QCheckBox::stateChanged, this, &ImageReader::on_test_stateChanged);
  translate();
}

// Return or the focus leaving ends an edit; leaving a field the user did not change writes nothing.
void ImageReader::on_prefix_editingFinished() {
  if (_prefix->isModified()) {
    // Return followed by leaving the field ends the edit twice; clearing the flag makes the second
    // signal write nothing. setText() clears it too, so text placed by update() does not count as
    // an edit.
    _prefix->setModified(false);
    writeInput("prefix", Variant(_prefix->text().toStdString()));
  }
}

void ImageReader::on_dir_editingFinished() {
  if (_dir->isModified()) {
    _dir->setModified(false);
    writeInput("directory", Variant(_dir->text().toStdString()));
  }
}

void ImageReader::on_dirButton_clicked() {
  const QString start = _dir->text().isEmpty() ? picturesDir() : _dir->text();
  const QString chosen = tyk::qt::gui::widgets::FileDialog::existingDirectory(
      this, trans("Choose directory containing images"), start);
  // An empty choice leaves the block's directory as it is. The field is not changed here either:
  // the new folder appears in it when update() receives the written value.
  if (!chosen.isEmpty()) {
    writeInput("directory", Variant(chosen.toStdString()));
  }
}

// Uses the text in the field, which may be an edit not yet written to the block.
void ImageReader::on_openButton_clicked() { openFolder(_dir->text(), picturesDir()); }

void ImageReader::on_test_stateChanged(int state) { writeInput("test", Variant(state == Qt::Checked)); }

void ImageReader::update(const plugin::gui::UnitHistoryBundle& bundle) {
  Variant value;
  if (newestValue(bundle.getInputHistory("directory"), &value)) {
    const QSignalBlocker blocker(_dir);
    _dir->setText(QString::fromStdString(value.toString()));
  }
  if (newestValue(bundle.getInputHistory("prefix"), &value)) {
    const QSignalBlocker blocker(_prefix);
    _prefix->setText(QString::fromStdString(value.toString()));
  }
  if (newestValue(bundle.getInputHistory("test"), &value)) {
    const QSignalBlocker blocker(_test);
    _test->setChecked(value.toBool());
  }
  if (newestValue(bundle.getOutputHistory("image"), &value)) {
    _view->setImage(value.toImage(), true);
  }
  // Has to come before the index: clear() drops the current row, so a selection made first would
  // be lost when both values arrive in one refresh.
  if (newestValue(bundle.getOutputHistory("files"), &value)) {
    const QSignalBlocker blocker(_files);
    _files->clear();
    _files->addItems(names(value));
  }
  // In test mode the block writes no index, and the selection then stays where it was.
  if (newestValue(bundle.getOutputHistory("index"), &value)) {
    const QSignalBlocker blocker(_files);
    _files->setCurrentRow(value.toInt());
  }
  if (newestValue(bundle.getStateVariableHistory("running"), &value)) {
    // The block reads the directory and the prefix in start() alone, so a change while it runs
    // would have no effect until the next start. The test switch stays enabled because step()
    // reads it anew.
    const bool running = value.toBool();
    _dir->setEnabled(!running);
    _dirButton->setEnabled(!running);
    _prefix->setEnabled(!running);
  }
}

void ImageReader::translate() {
  _prefixLabel->setText(trans("Prefix") + ":");
  _dirLabel->setText(trans("Directory") + ":");
  _test->setText(trans("Test"));
  _openButton->setToolTip(trans("Open"));
}

} // namespace dialog
} // namespace dataexchange
} // namespace units
} // namespace kavrik
