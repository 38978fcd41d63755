// The Calibration dialog on a fake editor, offscreen: the sizes of the stored calibrations, files
// loaded into "params" and the inputs "c0" to "c15" (in size order), refused files and loads in an
// "Error" box with nothing written, "Clear", and the calibration program started beside the
// program. At the end a camera calibrated by OpenCV goes from its file through the dialog into
// the blocks.
#include <limits>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

#include "BlockHarness.h"
#include "DialogHarness.h"
#include "MarkerBlocks.h"
#include "MarkerDialogs.h"
#include "MarkerScene.h"
#include "kavrik/units/imageprocessing/marker/blk_imageprocessing_calibration_gui/Calibration.h"
#include "kavrik/units/imageprocessing/marker/blk_imageprocessing_calibration_sim/Calibration.h"
#include "kavrik/units/imageprocessing/marker/blk_imageprocessing_markerdetection_sim/MarkerDetection.h"
#include "kavrik/units/imageprocessing/marker/blk_imageprocessing_markerposition_sim/MarkerPosition.h"

namespace {

using blocktest::DialogHarness;
using kavrik::units::imageprocessing::marker::CalibrationMap;
using kavrik::units::imageprocessing::marker::dialog::Calibration;
typedef tyk::core::variant::Variant Variant;
using namespace markerdialogs;

/// The text of a calibration of a camera with the focal length fx for the size.
std::string calibrationText(int width, int height, float fx = 500.0f) {
  aruco::CameraParameters params;
  // The principal point is the middle of the image and the distortion is zero, so tests of the
  // same size differ only in fx.
  params.setParams(cv::Mat(cv::Matx33f(fx, 0, width / 2.0f, 0, fx, height / 2.0f, 0, 0, 1)),
                   cv::Mat::zeros(1, 5, CV_32F), cv::Size(width, height));
  return params.toString();
}

// The reverse of calibrationText(), used to build map entries and to look into stored slots.
aruco::CameraParameters parsed(const std::string& text) {
  aruco::CameraParameters params;
  params.readFromString(text);
  return params;
}

// Reads fx back from a slot's text. The tests give each calibration its own fx, so this number
// tells which one landed in the slot.
float focalLength(const Variant& slot) { return parsed(slot.toString()).CameraMatrix.at<float>(0, 0); }

/// The calibration dialog with its file dialog replaced: each load hands out `files` and keeps the
/// arguments it was asked with.
class CalibrationDialogTest : public testing::Test {
protected:
  // Called by each test itself instead of in SetUp(), because the dialog reads the stored slots
  // while it is constructed. Inputs and states have to be in the host before this call.
  void build() {
    dialog.reset(new Calibration(harness.delegate()));
    dialog->setFileChooser(
        [this](QWidget* parent, const QString& caption, const QString& folder, const QString& filter) {
          asked.push_back({caption, folder, filter});
          EXPECT_EQ(parent, dialog.get());
          return files;
        });
    // The list and the buttons are found as children of the dialog, which owns them. The buttons
    // are keyed by their visible text, so a changed label makes at() throw in the tests.
    list = dialog->findChild<QListWidget*>();
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
      buttons[button->text()] = button;
    }
  }
  // The QFile is closed when it goes out of scope, so the content is complete on disk before the
  // returned path is loaded.
  QString write(const QString& name, const std::string& text) {
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
    return file.fileName();
  }
  QStringList listed() const {
    QStringList keys;
    for (int i = 0; i < list->count(); ++i) {
      keys << list->item(i)->text();
    }
    return keys;
  }
  // Picks the state writes out of the host's call log, in call order and with repeats. A state
  // written twice would therefore show up twice.
  std::vector<std::string> writtenStates() {
    std::vector<std::string> names;
    for (const plugin_test::Call& call : harness.host().calls) {
      if (call.operation == "writeStateVariable") {
        names.push_back(call.arguments.front());
      }
    }
    return names;
  }
  void load(const QStringList& chosen) {
    // Set before the click, because the chooser runs inside the click handler and returns this
    // list.
    files = chosen;
    QTest::mouseClick(buttons.at("Load"), Qt::LeftButton);
  }
  // Reads what the host holds now, which may be the map a test put there and not one the dialog
  // wrote.
  CalibrationMap params() { return harness.host().states["params"].get<CalibrationMap>(); }

  QTemporaryDir folder;
  DialogHarness harness;
  // Declared after harness and so destroyed before it, since the dialog works on the delegate of
  // the harness.
  std::unique_ptr<Calibration> dialog;
  // Like the button pointers, valid only as long as dialog lives and null until build().
  QListWidget* list = nullptr;
  std::map<QString, QPushButton*> buttons;
  QStringList files;
  struct Asked {
    QString caption;
    QString folder;
    QString filter;
  };
  std::vector<Asked> asked;
};

TEST_F(CalibrationDialogTest, ListsTheSizesOfTheStoredCalibrationsWhenBuilt) {
  // The larger size sits in the lower slot, so the order of the list cannot come from the slot
  // numbers. The unreadable text between them must not stop the slot after it from being read.
  harness.host().inputs["c1"] = Variant(calibrationText(640, 480));
  harness.host().inputs["c2"] = Variant(std::string("no calibration"));
  harness.host().inputs["c3"] = Variant(calibrationText(320, 240));
  // Created before build(), because the messages come from the constructor.
  markertest::DebugLog log;
  build();
  EXPECT_EQ(listed(), (QStringList{"320 240", "640 480"})) << "in the text order of the keys";
  const std::vector<std::string> lines = log.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Read camera parameters 640 480"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Read camera parameters 320 240"), lines.end());
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    // rfind() with position 0 can only match at the start, which makes it a prefix test.
    return line.rfind("c2: ", 0) == 0;
  })) << "the bad slot is logged";
  // Opening the dialog only reads. Nothing is written back, not even for the slot that could not
  // be parsed.
  EXPECT_TRUE(harness.writtenInputs().empty());
  EXPECT_TRUE(writtenStates().empty());
  EXPECT_TRUE(harness.delegate().inputDepths().empty()) << "no inputs registered";
  EXPECT_EQ(keys(harness.delegate().stateVariableDepths()), std::set<std::string>{"params"});

  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(buttons.at("Load")->toolTip(), "Load camera calibration");
  EXPECT_EQ(buttons.at("Generate...")->toolTip(), "Start camera calibration program");
  EXPECT_EQ(buttons.at("Clear")->toolTip(), "Remove all camera calibrations");
  QVBoxLayout* layout = qobject_cast<QVBoxLayout*>(dialog->layout());
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->indexOf(list), 0);
  EXPECT_EQ(layout->indexOf(buttons.at("Load")), 1);
  EXPECT_EQ(layout->indexOf(buttons.at("Clear")), 2);
  EXPECT_EQ(layout->indexOf(buttons.at("Generate...")), 3);
  show(*dialog, "calibration");
}

TEST_F(CalibrationDialogTest, ALoadAddsToParamsAndStoresEverySizeInKeyOrder) {
  // The focal lengths 610 and 900 mark the old and the new calibration for the slot checks below.
  const std::string vga = calibrationText(640, 480, 610.0f);
  harness.host().inputs["c0"] = Variant(vga);
  harness.host().states["params"] = Variant(CalibrationMap{{"640 480", parsed(vga)}});
  build();
  show(*dialog, "calibration_load");
  load({write("hd.yml", calibrationText(1280, 720, 900.0f))});

  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Load calibration(s)");
  EXPECT_EQ(asked[0].folder, QDir::homePath()) << "the first load starts in the home folder";
  EXPECT_EQ(asked[0].filter, " (*.yml)");
  EXPECT_EQ(dialog->lastLocation(), QFileInfo(folder.path()).absoluteFilePath());

  EXPECT_EQ(writtenStates(), std::vector<std::string>{"params"});
  // The keys sort as text: "1280 720" comes before "640 480" because '1' is less than '6'. The new
  // file therefore takes c0 and pushes the old calibration to c1.
  EXPECT_EQ(params().keys(), (QStringList{"1280 720", "640 480"}));
  std::vector<std::string> slotNames;
  for (int i = 0; i < 16; ++i) {
    slotNames.push_back("c" + std::to_string(i));
  }
  // All 16 slots are written on each load. The ones left over get an empty text, which removes
  // whatever they held before.
  EXPECT_EQ(harness.writtenInputNames(), slotNames);
  EXPECT_FLOAT_EQ(focalLength(harness.host().inputs["c0"]), 900.0f);
  EXPECT_FLOAT_EQ(focalLength(harness.host().inputs["c1"]), 610.0f);
  for (int i = 2; i < 16; ++i) {
    EXPECT_EQ(harness.host().inputs["c" + std::to_string(i)].toString(), "") << i;
  }
  EXPECT_EQ(listed(), QStringList{"640 480"}) << "the list follows params only through the history";
  // The write went to the fake host only. update() plays the part of the editor and hands the new
  // state to the dialog, and only then does the list change.
  harness.update(*dialog, {}, {}, {{"params", harness.host().states["params"]}});
  EXPECT_EQ(listed(), (QStringList{"1280 720", "640 480"}));

  // The next load starts where the last one took its first file from.
  load({});
  ASSERT_EQ(asked.size(), 2u);
  // The folder is remembered as an absolute path, and the chooser receives it even though this
  // second load picks nothing.
  EXPECT_EQ(asked[1].folder, QFileInfo(folder.path()).absoluteFilePath());
}

TEST_F(CalibrationDialogTest, TheSecondFileOfOneSizeReplacesTheFirst) {
  build();
  load(
      {write("a.yml", calibrationText(640, 480, 700.0f)), write("b.yml", calibrationText(640, 480, 720.0f))});
  EXPECT_EQ(params().keys(), QStringList{"640 480"});
  // The files are taken in the order of the selection: 700 is stored under "640 480" first, then
  // 720 replaces it.
  EXPECT_FLOAT_EQ(focalLength(harness.host().inputs["c0"]), 720.0f);
  EXPECT_EQ(harness.host().inputs["c1"].toString(), "");
}

TEST_F(CalibrationDialogTest, CancellingTheFileDialogChangesNothing) {
  harness.host().inputs["c0"] = Variant(calibrationText(640, 480));
  build();
  // An empty selection is what a cancelled file dialog returns.
  load({});
  EXPECT_TRUE(harness.writtenInputs().empty());
  EXPECT_TRUE(writtenStates().empty());
  EXPECT_EQ(listed(), QStringList{"640 480"});
  // A cancelled load must not move the remembered folder either.
  EXPECT_EQ(dialog->lastLocation(), QDir::homePath());
}

TEST_F(CalibrationDialogTest, ClearRemovesEveryCalibration) {
  harness.host().inputs["c0"] = Variant(calibrationText(640, 480));
  // The slots need not be filled without gaps: c0 and c5 are both picked up, and clearing has to
  // reach beyond the first free slot.
  harness.host().inputs["c5"] = Variant(calibrationText(800, 600));
  build();
  ASSERT_EQ(list->count(), 2);
  QTest::mouseClick(buttons.at("Clear"), Qt::LeftButton);
  EXPECT_EQ(writtenStates(), std::vector<std::string>{"params"});
  bool ok = false;
  EXPECT_TRUE(harness.host().states["params"].get<CalibrationMap>(&ok).isEmpty());
  // get() would return an empty map for a missing value too, so ok is needed to prove that a map
  // is really stored.
  EXPECT_TRUE(ok) << "an empty map, not an empty value";
  EXPECT_EQ(harness.writtenInputs().size(), 16u);
  for (const auto& write : harness.writtenInputs()) {
    EXPECT_EQ(write.second.toString(), "") << write.first;
  }
  EXPECT_EQ(list->count(), 0);

  // A run after Clear: the block starts without calibrations and passes images unchanged.
  blocktest::BlockHarness block =
      blocktest::BlockHarness::of<kavrik::units::imageprocessing::marker::Calibration>();
  // The slots go into the block exactly as the dialog wrote them, which checks the empty texts
  // against their real reader.
  for (const auto& write : harness.writtenInputs()) {
    block.set(write.first, write.second);
  }
  block.start();
  const Variant image(picture(640, 480));
  block.set("input", image);
  block.step();
  // Equal ids show that the block handed on the same value and did not build a new image.
  EXPECT_EQ(block.output("output").id(), image.id());
}

TEST_F(CalibrationDialogTest, HistoriesOfAnotherKindOrEmptyLeaveTheList) {
  harness.host().inputs["c0"] = Variant(calibrationText(640, 480));
  build();
  // Neither a value of another type nor an empty value says anything about calibrations, so the
  // list stays. An empty map does say that there are none, and clears it.
  harness.update(*dialog, {}, {}, {{"params", Variant(42)}});
  EXPECT_EQ(listed(), QStringList{"640 480"});
  harness.update(*dialog, {}, {}, {{"params", Variant()}});
  EXPECT_EQ(listed(), QStringList{"640 480"});
  harness.update(*dialog, {}, {}, {{"params", Variant(CalibrationMap())}});
  EXPECT_TRUE(listed().isEmpty());
  EXPECT_TRUE(harness.writtenInputs().empty());
}

struct BadFile {
  const char* name;
  std::string text;
  const char* message; ///< a part of the box's text
};

// Joins the fixture with a parameter, so each bad file runs as a test of its own with a new dialog
// and host.
class CalibrationDialogBadFiles : public CalibrationDialogTest,
                                  public testing::WithParamInterface<BadFile> {};

TEST_P(CalibrationDialogBadFiles, AreRefusedInAnErrorBoxWithNothingWritten) {
  harness.host().states["params"] = Variant(CalibrationMap{{"640 480", parsed(calibrationText(640, 480))}});
  build();
  show(*dialog, "calibration_error");
  // The catcher has to exist before the click, as the box belongs to the load that follows.
  MessageBoxCatcher box;
  // The good file comes first. If the dialog stored file by file, 800x600 would already be written
  // when the bad one fails, so this shows that a load is all or nothing.
  load({write("good.yml", calibrationText(800, 600)), write("bad.yml", GetParam().text)});
  // The box may appear only after the click has returned, so the test waits for it before reading
  // title and text.
  ASSERT_TRUE(waitFor([&] { return box.seen(); }));
  EXPECT_EQ(box.title(), "Error");
  EXPECT_TRUE(box.text().contains(GetParam().message)) << box.text().toStdString();
  EXPECT_TRUE(harness.writtenInputs().empty());
  EXPECT_TRUE(writtenStates().empty());
  // The map that was there before the load survives the refusal.
  EXPECT_EQ(params().keys(), QStringList{"640 480"});
}

// Replaces the line that starts at the first occurrence of entry, without its line break. An empty
// replacement thus leaves a blank line, as if the entry were absent. entry has to occur in the
// text, otherwise replace() throws.
std::string withEntry(const std::string& entry, const std::string& replacement) {
  std::string text = calibrationText(640, 480);
  const std::size_t at = text.find(entry);
  const std::size_t end = text.find('\n', at);
  return text.replace(at, end - at, replacement);
}

// Each row has one defect, and message is the part of the error that names it, mostly the key at
// fault. The last row declares 100000 x 100000 floats, about 40 GB, but supplies a single number,
// so its size has to be refused before memory is taken for it.
const BadFile badFiles[] = {
    {"NotPersistence", "just some words\n", "camera parameters"},
    {"Empty", "", "camera parameters"},
    {"MissingWidth", withEntry("image_width", ""), "image_width"},
    {"WidthMistyped", withEntry("image_width", "image_width: wide"), "image_width"},
    {"WidthZero", withEntry("image_width", "image_width: 0"), "image_width"},
    {"HeightNegative", withEntry("image_height", "image_height: -480"), "image_height"},
    {"NotANumber", withEntry("image_height", "image_height: .nan"), "image_height"},
    {"HugeMatrix",
     "%YAML:1.0\nimage_width: 640\nimage_height: 480\ncamera_matrix: !!opencv-matrix\n   rows: 100000\n"
     "   cols: 100000\n   dt: f\n   data: [ 1 ]\ndistortion_coefficients: !!opencv-matrix\n   rows: 1\n"
     "   cols: 5\n   dt: f\n   data: [ 0, 0, 0, 0, 0 ]\n",
     "camera_matrix"},
};

// The row names become test names, so they may hold only letters, digits and underscores and must
// differ from each other.
INSTANTIATE_TEST_SUITE_P(Files, CalibrationDialogBadFiles, testing::ValuesIn(badFiles),
                         [](const testing::TestParamInfo<BadFile>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(CalibrationDialogTest, AMissingFileIsRefusedInAnErrorBox) {
  build();
  MessageBoxCatcher box;
  // The path lies in the temporary folder but write() was not called for it, so opening the file
  // fails.
  load({folder.filePath("missing.yml")});
  ASSERT_TRUE(waitFor([&] { return box.seen(); }));
  EXPECT_EQ(box.title(), "Error");
  EXPECT_TRUE(harness.writtenInputs().empty());
}

TEST_F(CalibrationDialogTest, AnUnwritableCalibrationInParamsIsRefusedWithNothingWritten) {
  // A map whose entry cannot be written as a calibration text (not a valid parameter set).
  harness.host().states["params"] = Variant(CalibrationMap{{"1 1", aruco::CameraParameters()}});
  build();
  MessageBoxCatcher box;
  // The chosen file itself is valid. The load fails on the older entry it is merged with, so all
  // texts have to be ready before the first write.
  load({write("a.yml", calibrationText(640, 480))});
  ASSERT_TRUE(waitFor([&] { return box.seen(); }));
  EXPECT_EQ(box.title(), "Error");
  EXPECT_TRUE(harness.writtenInputs().empty());
  EXPECT_TRUE(writtenStates().empty());
}

TEST_F(CalibrationDialogTest, SixteenSizesAreStoredASeventeenthIsRefused) {
  CalibrationMap map;
  // Fifteen sizes, 100x100 to 114x100, leave room for exactly one more in the 16 slots.
  for (int i = 0; i < 15; ++i) {
    const std::string text = calibrationText(100 + i, 100);
    map.insert(kavrik::units::imageprocessing::marker::calibrationKey(100 + i, 100), parsed(text));
  }
  harness.host().states["params"] = Variant(map);
  build();
  MessageBoxCatcher box;
  // Two new sizes make 15 + 2 = 17. The first would still fit, but the load is refused as a whole.
  load({write("a.yml", calibrationText(200, 100)), write("b.yml", calibrationText(300, 100))});
  ASSERT_TRUE(waitFor([&] { return box.seen(); }));
  EXPECT_EQ(box.title(), "Error");
  EXPECT_TRUE(box.text().contains("16")) << box.text().toStdString();
  EXPECT_TRUE(harness.writtenInputs().empty());
  EXPECT_TRUE(writtenStates().empty());

  // One file gives 15 + 1 = 16. It fits only because the refused load left the map at 15.
  load({write("a.yml", calibrationText(200, 100))});
  EXPECT_EQ(params().size(), 16);
  ASSERT_EQ(harness.writtenInputs().size(), 16u);
  // With 16 sizes no slot is left over, so none may hold the empty text.
  for (const auto& write : harness.writtenInputs()) {
    EXPECT_FALSE(write.second.toString().empty()) << write.first;
  }
}

TEST_F(CalibrationDialogTest, GenerateStartsTheCalibrationProgramInTheProgramFolder) {
  StubProgramFolder programs;
  // The stub has to be in place before the click, as the dialog looks for the program at that
  // moment.
  programs.addStub("calibwizard");
  build();
  QTest::mouseClick(buttons.at("Generate..."), Qt::LeftButton);
  const QStringList run = programs.waitForRun("calibwizard");
  ASSERT_EQ(run.size(), 3);
  // Compared in canonical form, because a temporary folder can be reached through a symbolic link
  // and then has two spellings.
  EXPECT_EQ(QDir(run[0]).canonicalPath(), QDir(programs.path()).canonicalPath());
  EXPECT_EQ(run[1], "0");
  EXPECT_TRUE(harness.writtenInputs().empty());
}

TEST_F(CalibrationDialogTest, AMissingCalibrationProgramShowsNothing) {
  // No stub is added, so there is no calibration program in this folder to start.
  StubProgramFolder programs;
  build();
  show(*dialog, "calibration_missing_program");
  QTest::mouseClick(buttons.at("Generate..."), Qt::LeftButton);
  // A program that cannot start fails at once; anything it showed would be posted by now.
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(harness.writtenInputs().empty());
}

TEST_F(CalibrationDialogTest, ACameraCalibratedByOpenCvReachesTheMarkerPosition) {
  // The calibration program's file, as OpenCV's persistence writes it.
  const markertest::CameraCalibration calibration = markertest::calibrateRenderedCamera();
  const QString path = folder.filePath("camera.yml");
  {
    // The inner block ends the life of fs, which flushes and closes the file before the dialog
    // reads it.
    cv::FileStorage fs(path.toStdString(), cv::FileStorage::WRITE | cv::FileStorage::FORMAT_YAML);
    // An entry the dialog has no use for. It must not disturb reading the others.
    fs << "calibration_time"
       << "today";
    fs << "image_width" << 640 << "image_height" << 480;
    fs << "camera_matrix" << calibration.camera << "distortion_coefficients" << calibration.distortion;
  }
  build();
  load({path});
  ASSERT_EQ(params().keys(), QStringList{"640 480"});

  namespace marker = kavrik::units::imageprocessing::marker;
  blocktest::BlockHarness block = blocktest::BlockHarness::of<marker::Calibration>();
  for (const auto& write : harness.writtenInputs()) {
    block.set(write.first, write.second);
  }
  block.start();
  arucotest::MarkerScene scene;
  // The scene is rendered with the camera that was calibrated, so the loaded parameters have to
  // undo exactly this projection.
  scene.camera = markertest::calibrationCamera;
  scene.markers = {{33, 100.0f, arucotest::facingRotation(0, 0.25), {40, -20, 1000}}};
  block.set("input", Variant(markertest::imageOf(scene.render(), tyk::core::image::Gray)));
  block.step();
  blocktest::BlockHarness detection = blocktest::BlockHarness::of<marker::MarkerDetection>();
  detection.set({{"image", block.output("output")},
                 {"markersidelength", Variant(100.0f)},
                 {"threshold_method", Variant(1)},
                 {"threshold_param1", Variant(7.0)},
                 {"threshold_param2", Variant(7.0)}});
  detection.step();
  blocktest::BlockHarness position = blocktest::BlockHarness::of<marker::MarkerPosition>();
  position.set({{"image", detection.output("output")}, {"id", Variant(33)}});
  position.step();
  ASSERT_TRUE(position.output<bool>("found"));
  // Depth 1000 becomes -100 in tenths. For a given size in pixels the depth grows with the focal
  // length, so -62.5 would mean a camera with 0.625 of the true one. The tolerance of 3 clearly
  // separates the two.
  EXPECT_NEAR(position.output<float>("posz"), -100.0, 3.0) << "the stand-by camera would give -62.5";
}

} // namespace
