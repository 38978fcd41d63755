/*
 * Lets the user load, list and clear camera calibrations, one per image size. Loading merges the
 * chosen files into the map held in the state variable "params", checks the result, and writes it
 * both there and as texts into the inputs. Both copies have to agree, because the list is first
 * filled from the inputs and later follows the state variable through update(). Errors raised by
 * OpenCV while reading or writing calibrations end in a message box.
 */
#include "Calibration.h"

#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QVBoxLayout>

#include "ProgramLauncher.h"
#include "kavrik/units/BlockDialogHistory.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitHistoryBundle.h"
#include "tyk/qt/gui/widgets/FileDialog.h"

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace marker {
namespace dialog {

typedef tyk::core::variant::Variant Variant;

Calibration::Calibration(plugin::gui::UnitDelegate& delegate)
    : UnitDialog(delegate), _sizes(new QListWidget(this)), _openPb(new QPushButton(this)),
      _clearPb(new QPushButton(this)), _genPb(new QPushButton(this)),
      _chooseFiles([](QWidget* parent, const QString& caption, const QString& folder, const QString& filter) {
        return tyk::qt::gui::widgets::FileDialog::openFileNames(parent, caption, folder, filter);
      }) {
  QVBoxLayout* layout = new QVBoxLayout(this);
  layout->addWidget(_sizes);
  layout->addWidget(_openPb);
  layout->addWidget(_clearPb);
  layout->addWidget(_genPb);
  delegate.registerStateVariable("params", 1);
  connect(_openPb, &QPushButton::clicked, this, &Calibration::on_openPb_clicked);
  connect(_genPb, &QPushButton::clicked, this, &Calibration::on_genPb_clicked);
  connect(_clearPb, &QPushButton::clicked, this, &Calibration::on_clearPb_clicked);
  // The first list comes from the input texts, so it does not depend on the state variable having
  // a value yet.
  reloadParams(readCalibrationSlots([this](const char* name) { return readInput(name).toString(); }));
  translate();
}

void Calibration::reloadParams(const CalibrationMap& map) {
  _sizes->clear();
  for (const QString& key : map.keys()) {
    _sizes->addItem(key);
  }
}

void Calibration::update(const plugin::gui::UnitHistoryBundle& bundle) {
  Variant value;
  // Without a new value, or with one that is not a calibration map, the list stays as it is.
  if (newestValue(bundle.getStateVariableHistory("params"), &value)) {
    bool ok = false;
    const CalibrationMap map = value.get<CalibrationMap>(&ok);
    if (ok) {
      reloadParams(map);
    }
  }
}

void Calibration::showError(const QString& message) {
  QMessageBox::warning(this, trans("Error"), message, QMessageBox::Ok);
}

void Calibration::on_openPb_clicked() {
  if (_lastLocation.isEmpty()) {
    _lastLocation = QDir::homePath();
  }
  const QStringList files = _chooseFiles(this, trans("Load calibration(s)"), _lastLocation, " (*.yml)");
  if (files.isEmpty()) {
    // A cancelled dialog ends here, before the remembered folder or any variable changes.
    return;
  }
  // Remembered before the files are read, so the next dialog opens in this folder even if the load
  // fails.
  _lastLocation = QFileInfo(files.first()).absolutePath();
  try {
    CalibrationMap map = readStateVariable("params").get<CalibrationMap>();
    for (const QString& file : files) {
      aruco::CameraParameters params;
      params.readFromXMLFile(QFile::encodeName(file).toStdString());
      // The key is the image size, so a file replaces a stored calibration of the same size, and
      // among the chosen files the last one wins. With 15 sizes stored, two files of new sizes
      // give 17 and are refused, while one new and one known size give 16 and fit.
      map.insert(calibrationKey(params.CamSize.width, params.CamSize.height), params);
    }
    // Only 16 sizes fit into the inputs: a load that would drop one is refused whole.
    if (map.size() > CalibrationSlotCount) {
      showError(trans("At most %1 camera calibrations (image sizes) can be stored; with these files there "
                      "would be %2. Nothing was loaded.")
                    .arg(CalibrationSlotCount)
                    .arg(map.size()));
      return;
    }
    // Every text is made before anything is written, so that a calibration that cannot be
    // written leaves the block as it was.
    std::vector<std::string> texts(CalibrationSlotCount);
    const QList<aruco::CameraParameters> values = map.values();
    for (int i = 0; i < values.size(); ++i) {
      texts[i] = values[i].toString();
    }
    writeStateVariable("params", Variant(map));
    for (int i = 0; i < CalibrationSlotCount; ++i) {
      writeInput(calibrationSlotName(i).c_str(), Variant(texts[i]));
    }
  } catch (const cv::Exception& e) {
    // The description alone: the source location means nothing to the user.
    showError(QString::fromStdString(e.err.empty() ? std::string(e.what()) : e.err).trimmed());
  }
}

void Calibration::on_clearPb_clicked() {
  // State variable and inputs are emptied together; if the texts stayed, the next start of the
  // simulation would read the calibrations back in.
  writeStateVariable("params", Variant(CalibrationMap()));
  for (int i = 0; i < CalibrationSlotCount; ++i) {
    writeInput(calibrationSlotName(i).c_str(), Variant(std::string()));
  }
  // Empties the list at once instead of waiting for update().
  reloadParams(CalibrationMap());
}

// Only starts the program; its results are not picked up here.
void Calibration::on_genPb_clicked() { ProgramLauncher::start("calibwizard"); }

void Calibration::translate() {
  _openPb->setText(trans("Load"));
  _openPb->setToolTip(trans("Load camera calibration"));
  _genPb->setText(trans("Generate..."));
  _genPb->setToolTip(trans("Start camera calibration program"));
  _clearPb->setText(trans("Clear"));
  _clearPb->setToolTip(trans("Remove all camera calibrations"));
}

} // namespace dialog
} // namespace marker
} // namespace imageprocessing
} // namespace units
} // namespace kavrik
