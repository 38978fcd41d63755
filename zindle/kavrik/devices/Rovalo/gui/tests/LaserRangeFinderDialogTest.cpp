// The laser range finder view on a fake editor (offscreen): its rows before and after a scan, the
// angles against python3's math.degrees, bad scans, its log, its captions with the translations
// the editor installs, and the simulated robot's scanner through the real robot device.
#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include "DialogTestHost.h"
#include "LaserRangeFinderDialog.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "tyk/core/LaserScanMessage.h"
#include "tyk/qt/log/Log.h"
#include "tyk/qt/log/View.h"
#include "tyk/qt/tests/WaitFor.h"
#include "tyk/qt/translation/Manager.h"
#include "tyk/rovalo/api2/Backend.h"
#include "tyk/rovalo/api2/SimulatedRobot.h"

namespace devicedialogtest {
namespace {

using rovalogui::LaserRangeFinderDialog;
using tyk::core::LaserScanMessage;

// Object names of the labels that hold the values, in the order of the rows. Every expected list
// of twelve texts below follows this order, so index 2 is the frame id and index 10 the number of
// ranges; a change here has to be carried into all of them.
const char* const ValueNames[12] = {"sequenceNumber", "timeStamp",      "frameId",       "minimumAngle",
                                    "maximumAngle",   "angleIncrement", "timeIncrement", "scanTime",
                                    "minimumRange",   "maximumRange",   "rangeCount",    "intensityCount"};

// A scan with a different value in almost every row, so that two swapped rows would show. The
// angles are in radians and come out as round degrees: -90, 90 and a step of 0.5.
LaserScanMessage sampleScan() {
  LaserScanMessage scan;
  scan.header.seq = 17;
  scan.header.stamp = 123456;
  scan.header.frame_id = "laser";
  scan.angle_min = float(-M_PI / 2);
  scan.angle_max = float(M_PI / 2);
  scan.angle_increment = float(M_PI / 360);
  scan.time_increment = 0.0001f;
  scan.scan_time = 0.1f;
  scan.range_min = 0.02f;
  scan.range_max = 5.6f;
  // 180 degrees in steps of 0.5 make 360 gaps and so 361 beams.
  for (int i = 0; i < 361; ++i) {
    scan.ranges.append(1.0f);
  }
  // Deliberately not as many as the ranges, to tell the two counts apart.
  for (int i = 0; i < 3; ++i) {
    scan.intensities.append(50.0f);
  }
  return scan;
}

// The scanner tests share one path: sendScan() delivers a value as the editor would, and values()
// reads back what the labels then show.
class LaserRangeFinderDialogTest : public ::testing::Test {
protected:
  // The editor's scripted answer has to be set before this call if a test depends on it, as the
  // dialog sends its request while being constructed.
  std::unique_ptr<LaserRangeFinderDialog> make() {
    auto dialog = std::make_unique<LaserRangeFinderDialog>(host.delegate, nullptr);
    dialog->translate();
    return dialog;
  }
  // Puts the value into a history of depth 1 under the scanner's input name and flushes the
  // delegate, so the labels can be read as soon as this returns. It takes any Variant, because
  // some tests send values that are no scan.
  void sendScan(const Variant& value) {
    auto buffer = plugin::gui::VariableHistoryBuffer::create(1);
    buffer->insert(value);
    host.delegate.bundle().addInputHistory("scan0", buffer);
    host.delegate.flush();
  }
  // Looks the labels up by name, so the result does not depend on the order in which the dialog
  // created them.
  static QStringList values(LaserRangeFinderDialog& dialog) {
    QStringList texts;
    for (const char* name : ValueNames) {
      texts << dialog.findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    return texts;
  }
  static QStringList captions(LaserRangeFinderDialog& dialog) {
    QStringList texts;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
      // Labels with a value have an object name and captions have none. A caption that is given a
      // name would drop out of the list.
      if (label->objectName().isEmpty()) {
        texts << label->text();
      }
    }
    return texts;
  }

  DialogHost host;
};

TEST_F(LaserRangeFinderDialogTest, TwelveRowsReadZeroUntilTheFirstScan) {
  // The answer is a number here, and the log check below expects that it leaves no line.
  host.gui.script = [](const Variant&, const Variant&) { return Variant(0); };
  auto dialog = make();
  EXPECT_EQ(values(*dialog), QStringList({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(host.requests(), (std::vector<std::string>{"1003"}));
  EXPECT_EQ(host.delegate.inputDepths().at("scan0"), 1u);
  EXPECT_TRUE(logLines(dialog->logDocument()).empty()) << "the integer answer logs nothing";
  // The log looks its help context up when its menu opens (the editor's help action is shared).
  auto* const log = dialog->findChild<tyk::qt::log::View*>();
  ASSERT_TRUE(log);
  log->helpAction();
  // Ends up at the last matching call. It points into the host's list of calls, so it is read
  // before anything else can add to that list.
  const plugin_test::Call* help = nullptr;
  for (const plugin_test::Call& call : host.gui.calls) {
    if (call.operation == "helpAction") {
      help = &call;
    }
  }
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->arguments, (std::vector<std::string>{"rangefinder"}));
  sendScan(Variant(sampleScan()));
  // The radians from sampleScan() are shown in degrees, and the two counts come from the lengths
  // of the vectors.
  EXPECT_EQ(values(*dialog), QStringList({"17", "123456", "laser", "-90", "90", "0.5", "0.0001", "0.1",
                                          "0.02", "5.6", "361", "3"}));
  EXPECT_TRUE(host.writes().empty());
}

TEST_F(LaserRangeFinderDialogTest, CaptionsAsTheDialogAsksForThem) {
  auto dialog = make();
  // Each doubled backslash is a single one in the text. The comparison covers the order of the
  // captions as well as their wording.
  EXPECT_EQ(captions(*dialog),
            QStringList({"Sequence number:", "Time stamp:", "Frame ID:", "Minimum angle \\[deg]:",
                         "Maximum angle \\[deg]:", "Angle increment \\[deg]:", "Time increment \\[s]:",
                         "Scan time \\[s]:", "Minimum range \\[m]:", "Maximum range \\[m]:",
                         "Number of range measurements:", "Number of intensity measurements:"}))
      << "without a translation the escaped source shows";
}

/// The editor's side as far as texts go: a device text that the device's description does not
/// translate is looked up in the installed Qt translations under the editor's general context.
class EditorTexts : public GuiSide {
public:
  // translate() returns the source text itself when no translation is installed for it, so an
  // untranslated caption still shows.
  QString trans(const QString& source) const override {
    return QCoreApplication::translate("canvo::sdf::ActorTypeRegistry", source.toUtf8().constData());
  }
};

TEST_F(LaserRangeFinderDialogTest, TheShippedTranslationsShowTheCaptionsWithoutBackslash) {
  EditorTexts editor;
  // A delegate of its own is needed so that texts go through EditorTexts; variables still come
  // from the shared host. It is declared after the editor and is therefore destroyed before it.
  plugin::gui::DeviceDelegate delegate(&host.sim, &editor);
  // The manager keeps the chosen language in the settings: a folder of this test's own.
  QTemporaryDir settings;
  // The path has to be set before the first QSettings object is made, or that object would still
  // use the usual place.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  QSettings().setValue("language", "en");
  tyk::qt::translation::Manager& manager = tyk::qt::translation::Manager::singleton();
  manager.addTranslatorSearchPath(QStringLiteral(TRANSLATIONS_DIR "/"));
  ASSERT_TRUE(manager.load(QFileInfo(QStringLiteral(TRANSLATIONS_DIR "/translations.xml"))));
  manager.setLanguage(QStringLiteral("en"));
  LaserRangeFinderDialog dialog(delegate, nullptr);
  dialog.translate();
  const QStringList english = captions(dialog);
  EXPECT_TRUE(english.contains("Minimum angle [deg]:")) << english.join('|').toStdString();
  EXPECT_TRUE(english.contains("Scan time [s]:"));
  EXPECT_TRUE(english.contains("Maximum range [m]:"));
  EXPECT_TRUE(english.contains("Sequence number:"));
  // The backslash belongs to the escaped source text, so finding one means that a caption was not
  // translated.
  for (const QString& caption : english) {
    EXPECT_FALSE(caption.contains('\\')) << caption.toStdString();
  }
  dialog.resize(360, 420);
  EXPECT_TRUE(screenshot(dialog, DIALOG_ARTEFACTS, "laser_view_english"));
  // Changing the language does not relabel the dialog by itself here; translate() is called again
  // to fetch the new texts.
  manager.setLanguage(QStringLiteral("de"));
  dialog.translate();
  EXPECT_TRUE(captions(dialog).contains("Minimaler Winkel [Grad]:"));
  // The manager is a singleton and outlives this test, so the language is put back for the tests
  // that follow in the same process.
  manager.setLanguage(QStringLiteral("en"));
}

/// Angles in radians and what python3 makes of them in degrees, one per line.
std::vector<double> pythonDegrees(const std::vector<float>& radians) {
  std::ostringstream script;
  script << "import math\nfor r in [";
  for (float r : radians) {
    // Nine significant digits are enough to tell any float from its neighbours, so Python converts
    // the same angle.
    script.precision(9);
    script << double(r) << ",";
  }
  // The comma after the last element is allowed in a Python list. repr() prints a double with
  // enough digits to read it back unchanged.
  script << "]:\n    print(repr(math.degrees(r)))\n";
  QProcess python;
  python.start("/usr/bin/python3", {"-c", QString::fromStdString(script.str())});
  // On a timeout the result is short or empty, which the caller notices by comparing sizes.
  EXPECT_TRUE(python.waitForFinished(30000));
  std::vector<double> degrees;
  std::istringstream lines(python.readAllStandardOutput().toStdString());
  std::string line;
  while (std::getline(lines, line)) {
    degrees.push_back(std::strtod(line.c_str(), nullptr));
  }
  return degrees;
}

TEST_F(LaserRangeFinderDialogTest, AnglesAgreeWithPythonsDegreesToSixDigits) {
  // Covers a negative angle, very small ones that need many places or an exponent, a full turn and
  // an angle of many turns, which must not be reduced to one.
  const std::vector<float> radians{float(M_PI / 2), float(-M_PI), 0.001f,     -2.0943951f,
                                   1e-7f,           3.0f,         6.2831855f, 123.456f};
  const std::vector<double> expected = pythonDegrees(radians);
  // Guards the access by index in the loop.
  ASSERT_EQ(expected.size(), radians.size());
  auto dialog = make();
  for (std::size_t i = 0; i < radians.size(); ++i) {
    LaserScanMessage scan;
    // The same angle goes into all three fields, so each row's conversion is checked for every
    // value.
    scan.angle_min = radians[i];
    scan.angle_max = radians[i];
    scan.angle_increment = radians[i];
    sendScan(Variant(scan));
    for (const char* name : {"minimumAngle", "maximumAngle", "angleIncrement"}) {
      const QString text = dialog->findChild<QLabel*>(name)->text();
      const double shown = text.toDouble();
      // Rounding to six significant digits changes a value by at most 5e-6 of itself, so a
      // relative tolerance of 1e-5 leaves room for that and the float's own error.
      EXPECT_NEAR(shown, expected[i], std::fabs(expected[i]) * 1e-5)
          << text.toStdString() << " for " << radians[i];
      // Leaves the significant digits alone: exponent, sign and point go first, then the leading
      // zeros. For 0.001 radians the text 0.0572958 becomes 00572958 and then 572958, which is six
      // digits.
      QString digits = text.section('e', 0, 0).remove('-').remove('.');
      while (digits.startsWith('0')) {
        digits.remove(0, 1);
      }
      EXPECT_LE(digits.size(), 6) << text.toStdString() << ": six significant digits";
    }
  }
  // The float nearest to a quarter turn is about 90.0000025 degrees; with six digits it has to
  // read plain "90".
  const LaserScanMessage right = [] {
    LaserScanMessage scan;
    scan.angle_min = float(M_PI / 2);
    return scan;
  }();
  sendScan(Variant(right));
  EXPECT_EQ(dialog->findChild<QLabel*>("minimumAngle")->text(), "90");
}

// A value sent after a good scan and the twelve texts that must then be shown.
struct BadScanCase {
  const char* name;
  Variant value;
  // In the order of ValueNames.
  QStringList shown;
};

void PrintTo(const BadScanCase& c, std::ostream* out) { *out << c.name; }

class LaserBadScanTest : public LaserRangeFinderDialogTest,
                         public ::testing::WithParamInterface<BadScanCase> {};

// The good scan comes first, so that the expected zeros show the rows being reset; on a new dialog
// they would already be there.
TEST_P(LaserBadScanTest, BadScansShowWithoutHarm) {
  auto dialog = make();
  sendScan(Variant(sampleScan()));
  sendScan(GetParam().value);
  EXPECT_EQ(values(*dialog), GetParam().shown);
}

// A large scan whose length must be shown in full, as 1000000 and not as 1e+06.
LaserScanMessage millionRanges() {
  LaserScanMessage scan;
  for (int i = 0; i < 1000000; ++i) {
    scan.ranges.append(float(i));
  }
  return scan;
}

// Infinity and NaN have to show as text, and the highest sequence number as 4294967295, which a
// signed conversion would turn into -1.
LaserScanMessage notANumber() {
  LaserScanMessage scan;
  scan.angle_increment = std::nanf("");
  scan.scan_time = std::numeric_limits<float>::infinity();
  scan.range_max = -std::numeric_limits<float>::infinity();
  scan.header.seq = std::numeric_limits<std::uint32_t>::max();
  return scan;
}

// The last byte is not valid UTF-8. The expected text is made with fromStdString as well, so it
// holds the same replacement for that byte.
LaserScanMessage longFrameId() {
  LaserScanMessage scan;
  scan.header.frame_id = std::string(100000, 'f') + "\xff";
  return scan;
}

// What a scan with default values shows. The frame id is empty here, while before the first scan
// that row reads "0". It is defined ahead of the suite because the cases copy it during static
// initialisation.
const QStringList EmptyScan{"0", "0", "", "0", "0", "0", "0", "0", "0", "0", "0", "0"};

// A text or an empty Variant shows the same as a default scan: the values of the scan before it do
// not remain.
INSTANTIATE_TEST_SUITE_P(
    Scans, LaserBadScanTest,
    ::testing::Values(BadScanCase{"AnotherKind", Variant(std::string("scan")), EmptyScan},
                      BadScanCase{"Empty", Variant(), EmptyScan},
                      BadScanCase{"EmptyScan", Variant(LaserScanMessage()), EmptyScan},
                      BadScanCase{"MillionRanges",
                                  Variant(millionRanges()),
                                  {"0", "0", "", "0", "0", "0", "0", "0", "0", "0", "1000000", "0"}},
                      BadScanCase{
                          "NotANumberIncrement",
                          Variant(notANumber()),
                          {"4294967295", "0", "", "0", "0", "nan", "0", "inf", "0", "-inf", "0", "0"}},
                      BadScanCase{"LongFrameId",
                                  Variant(longFrameId()),
                                  {"0", "0", QString::fromStdString(longFrameId().header.frame_id), "0", "0",
                                   "0", "0", "0", "0", "0", "0", "0"}}),
    [](const ::testing::TestParamInfo<BadScanCase>& info) { return std::string(info.param.name); });

TEST_F(LaserRangeFinderDialogTest, TextMessagesOfTheScannerRoleAreLogged) {
  // Set before make(), since the answer to the request at construction is to become the first line
  // of the log.
  host.gui.script = [](const Variant&, const Variant&) { return Variant(QStringLiteral("Scanner firmware 2.1")); };
  auto dialog = make();
  EXPECT_EQ(logLines(dialog->logDocument()), (std::vector<std::string>{"Scanner firmware 2.1"}));
  host.delegate.messageReceived(static_cast<plugin::plugin::DataRole>(1002),
                                Variant(std::string("dirty window")));
  // Role 1002 is the scanner's, so a number still adds a line, though an empty one. The two
  // messages after it have other roles and add nothing.
  host.delegate.messageReceived(static_cast<plugin::plugin::DataRole>(1002), Variant(3.5f));
  host.delegate.messageReceived(static_cast<plugin::plugin::DataRole>(1000), Variant(std::string("robot")));
  host.delegate.messageReceived(static_cast<plugin::plugin::DataRole>(1001), Variant(std::string("arm")));
  EXPECT_EQ(logLines(dialog->logDocument()),
            (std::vector<std::string>{"Scanner firmware 2.1", "dirty window", ""}))
      << "a value that is no text is an empty line; other roles add nothing";
}

TEST_F(LaserRangeFinderDialogTest, TheSimulatedScannersParametersAreShown) {
  AttachedDevice device(host, "dev_rovalo_sim", "TYK GmbH Rovalo");
  ASSERT_TRUE(device.get());
  // The address has to be in place before open(), which connects the device.
  host.setConfig("ipAddress", Variant(std::string("sim:lockstep")));
  host.setState("numLaserRangeFinders0", Variant(1u));
  auto dialog = make();
  EXPECT_TRUE(logLines(dialog->logDocument()).empty()) << "the run-time device answers the query with 0";
  dialog->resize(360, 420);
  dialog->show();
  device->open();
  ASSERT_WAIT_TRUE(device->isConnected());
  device->start();
  // One cycle of the device, followed by passing its scan on to the dialog. The result is true
  // once the dialog shows a number of ranges other than "0".
  const auto step = [&] {
    device->read();
    device->write();
    const Variant scan = host.sim.get(devicetest::HostStub::Input, "scan0");
    // Cycles without a scan are skipped: sending an empty value would set the rows back to those
    // of an empty scan.
    if (!scan.isEmpty()) {
      sendScan(scan);
    }
    return dialog->findChild<QLabel*>("rangeCount")->text() != "0";
  };
  // The call itself is given to the waiting macro, so every time the condition is evaluated the
  // device runs one more cycle.
  ASSERT_WAIT_TRUE(step());
  using tyk::rovalo::api2::SimulatedRobot;
  const QStringList shown = values(*dialog);
  EXPECT_NE(shown[0], "0");
  EXPECT_EQ(shown[2], "laser");
  EXPECT_EQ(shown[3], "-120");
  EXPECT_EQ(shown[4], "120");
  // The beams span 240 degrees from -120 to 120, and n beams have n - 1 gaps between them; 241
  // beams, for example, would give a step of 1. The format with six significant digits is the one
  // that the dialog's angles have.
  EXPECT_EQ(shown[5], QString::number(240.0 / (SimulatedRobot::ScanBeams - 1), 'g', 6));
  EXPECT_EQ(shown[7], "0.1");
  EXPECT_EQ(shown[8], "0.02");
  EXPECT_EQ(shown[9], "5.6");
  EXPECT_EQ(shown[10], QString::number(SimulatedRobot::ScanBeams));
  // The simulated scanner gives one intensity for each range.
  EXPECT_EQ(shown[11], QString::number(SimulatedRobot::ScanBeams));
  EXPECT_TRUE(screenshot(*dialog, DIALOG_ARTEFACTS, "laser_view"));
  // Stop comes before close, the reverse of the order at the beginning.
  device->stop();
  device->close();
}

} // namespace
} // namespace devicedialogtest
