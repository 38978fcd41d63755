/*
 * Shows and edits the image writer's settings and previews the image at its input. Changes made in
 * the widgets are written to the block at once by the slots, and update() carries the newest
 * recorded values back. Because the text fields write at each keystroke, their own text returns
 * through the history; update() therefore leaves a field alone when the text is already the same,
 * and blocks its signals when it is not. The constructor fills the widgets first and connects them
 * afterwards, so opening the dialog writes nothing.
 */
#include "ImageWriter.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>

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

namespace {

// Empty when the system names no pictures folder; otherwise the fallback for an empty directory
// field.
QString picturesDir() { return QStandardPaths::standardLocations(QStandardPaths::PicturesLocation).value(0); }

} // namespace

ImageWriter::ImageWriter(plugin::gui::UnitDelegate& delegate)
    : UnitDialog(delegate), _dirLabel(new QLabel(this)), _dir(new QLineEdit(this)),
      _dirButton(new QPushButton(this)), _openButton(new QPushButton(this)), _prefixLabel(new QLabel(this)),
      _prefix(new QLineEdit(this)), _formatLabel(new QLabel(this)), _format(new QComboBox(this)),
      _numzerosLabel(new QLabel(this)), _numzeros(new QSpinBox(this)), _stepLabel(new QLabel(this)),
      _step(new QLCDNumber(this)), _view(new tyk::qt::gui::widgets::ImageView(this)) {
  _dir->setObjectName("dir");
  _dirButton->setObjectName("dirButton");
  _openButton->setObjectName("openButton");
  _prefix->setObjectName("prefix");
  _format->setObjectName("format");
  _numzeros->setObjectName("numzeros");
  _step->setObjectName("step");
  QVBoxLayout* layout = new QVBoxLayout(this);
  QFormLayout* form = new QFormLayout;
  QHBoxLayout* dirRow = new QHBoxLayout;
  dirRow->addWidget(_dir);
  dirRow->addWidget(_dirButton);
  dirRow->addWidget(_openButton);
  form->addRow(_dirLabel, dirRow);
  form->addRow(_prefixLabel, _prefix);
  form->addRow(_formatLabel, _format);
  form->addRow(_numzerosLabel, _numzeros);
  form->addRow(_stepLabel, _step);
  layout->addLayout(form);
  layout->addWidget(_view, 1);
  _view->setColorConversionEnabled(false);
  _dirButton->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  _openButton->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
  // Eight digits are enough for step numbers up to 99,999,999.
  _step->setDigitCount(8);
  _step->setSegmentStyle(QLCDNumber::Flat);
  const QList<QByteArray> formats = QImageWriter::supportedImageFormats();
  // The entries keep the order of Qt's list, because the position in the box is itself the value
  // of the "format" input. Sorting or filtering them would change the meaning of stored settings.
  for (int i = 0; i < formats.size(); ++i) {
    _format->addItem(QString::fromLatin1(formats.at(i)), i);
  }
  _format->setCurrentIndex(readInput("format").toInt());
  // Range and value are set before valueChanged is connected, so showing a stored 20 as 16 does
  // not write 16 to the block.
  _numzeros->setRange(1, 16);
  // A value outside the range is shown clamped; it stays in the block until the user changes it.
  _numzeros->setValue(readInput("numzeros").toInt());
  completePaths(_dir, true);
  _dir->setText(QString::fromStdString(readInput("directory").toString()));
  _prefix->setText(QString::fromStdString(readInput("prefix").toString()));
  delegate.registerInput("image", 1);
  delegate.registerInput("directory", 1);
  delegate.registerInput("prefix", 1);
  delegate.registerInput("format", 1);
  delegate.registerInput("numzeros", 1);
  delegate.registerStateVariable("step", 1);
  delegate.registerStateVariable("running", 1);
  // textChanged also fires for setText(), unlike QLineEdit's textEdited, which is why update() has
  // to block the signals of both text fields.
  connect(_dir, &QLineEdit::textChanged, this, &ImageWriter::on_dir_textChanged);
  connect(_prefix, &QLineEdit::textChanged, this, &ImageWriter::on_prefix_textChanged);
  // activated is emitted for a choice by the user and not for setCurrentIndex(). QOverload picks
  // the variant with the index, where the signal is overloaded.
  connect(_format, QOverload<int>::of(&QComboBox::activated), this, &ImageWriter::on_format_activated);
  connect(_numzeros, QOverload<int>::of(&QSpinBox::valueChanged), this,
          &ImageWriter::on_numzeros_valueChanged);
  connect(_dirButton, &QPushButton::clicked, this, &ImageWriter::on_dirButton_clicked);
  connect(_openButton, &QPushButton::clicked, this, &ImageWriter::on_openButton_clicked);
  translate();
}

void ImageWriter::on_dir_textChanged(const QString& text) {
  writeInput("directory", Variant(text.toStdString()));
}

void ImageWriter::on_prefix_textChanged(const QString& text) {
  writeInput("prefix", Variant(text.toStdString()));
}

void ImageWriter::on_format_activated(int index) { writeInput("format", Variant(index)); }

void ImageWriter::on_numzeros_valueChanged(int value) { writeInput("numzeros", Variant(value)); }

void ImageWriter::on_dirButton_clicked() {
  const QString start = _dir->text().isEmpty() ? picturesDir() : _dir->text();
  const QString chosen = tyk::qt::gui::widgets::FileDialog::existingDirectory(
      this, trans("Choose directory storing images"), start);
  // An empty choice writes nothing. A chosen folder goes to the block first and reaches the field
  // through update().
  if (!chosen.isEmpty()) {
    writeInput("directory", Variant(chosen.toStdString()));
  }
}

// Opens the folder named in the field, with the pictures folder passed as the alternative.
void ImageWriter::on_openButton_clicked() { openFolder(_dir->text(), picturesDir()); }

void ImageWriter::update(const plugin::gui::UnitHistoryBundle& bundle) {
  Variant value;
  if (newestValue(bundle.getInputHistory("image"), &value)) {
    _view->setImage(value.toImage(), true);
  }
  if (newestValue(bundle.getInputHistory("numzeros"), &value)) {
    // Without the blocker setValue() would emit valueChanged, and the slot would write the value
    // back, clamped to 1 to 16 if it lay outside.
    const QSignalBlocker blocker(_numzeros);
    _numzeros->setValue(value.toInt());
  }
  if (newestValue(bundle.getInputHistory("format"), &value)) {
    const QSignalBlocker blocker(_format);
    _format->setCurrentIndex(value.toInt());
  }
  if (newestValue(bundle.getInputHistory("directory"), &value)) {
    const QString text = QString::fromStdString(value.toString());
    // setText() moves the cursor to the end. Without this comparison, a user typing in the middle
    // of the path would lose the position as soon as the keystroke came back from the block.
    if (text != _dir->text()) {
      const QSignalBlocker blocker(_dir);
      _dir->setText(text);
    }
  }
  if (newestValue(bundle.getInputHistory("prefix"), &value)) {
    const QString text = QString::fromStdString(value.toString());
    // The same guard as for the directory, since this field also writes at each keystroke.
    if (text != _prefix->text()) {
      const QSignalBlocker blocker(_prefix);
      _prefix->setText(text);
    }
  }
  if (newestValue(bundle.getStateVariableHistory("step"), &value)) {
    // Needs no blocker, as no signal of the display is connected.
    _step->display(value.toInt());
  }
  if (newestValue(bundle.getStateVariableHistory("running"), &value)) {
    const bool running = value.toBool();
    // The settings are locked while the block runs and released when it stops; the open button
    // stays usable. The list names its element type because the pointers are of different widget
    // classes and no common type could be deduced.
    for (QWidget* control : std::initializer_list<QWidget*>{_dir, _dirButton, _prefix, _format, _numzeros}) {
      control->setEnabled(!running);
    }
  }
}

// Sets the texts of the labels, which are created empty. The constructor calls it last, when the
// widgets exist, and it can be called again because it replaces texts and adds nothing.
void ImageWriter::translate() {
  _numzerosLabel->setText(trans("Num zeros") + ":");
  _stepLabel->setText(trans("Step") + ":");
  _formatLabel->setText(trans("Format") + ":");
  _dirLabel->setText(trans("Directory") + ":");
  _prefixLabel->setText(trans("Prefix") + ":");
  _openButton->setToolTip(trans("Open"));
}

} // namespace dialog
} // namespace dataexchange
} // namespace units
} // namespace kavrik
