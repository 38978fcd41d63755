// The blocks' warnings while they run, made where they arise and shown in the Messages window in
// the chosen language: each block runs on the block test host until it warns, and its log line
// reads in German as it did when the editor read the English line back against patterns, and in
// English word for word as the console writes it.
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTranslator>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "Division.h"
#include "ElementDivision.h"
#include "Mean.h"
#include "Modulo.h"
#include "ImageWriter.h"
#include "PathDriver.h"
#include "PositionDriver.h"
#include "ValueWriter.h"
#include "tessil/Exception.h"
#include "tessil/Log.h"
#include "tyk/core/Vector.h"
#include "tyk/core/image/Image.h"
#include "tyk/navigation/Path.h"
#include "tyk/navigation/Pose.h"
#include "tyk/qt/translation/MessageText.h"

namespace blockmessagestest {
namespace {

using blocktest::BlockHarness;
typedef tyk::core::variant::Variant Variant;

/// The compiled German catalogues of the build tree, installed while the object lives.
class German {
public:
  German() {
    const QDir folder(QStringLiteral(TRANSLATIONS_DIR));
    for (const QString& file : folder.entryList({QStringLiteral("*_de.qm")}, QDir::Files)) {
      auto translator = std::make_unique<QTranslator>();
      if (translator->load(folder.filePath(file))) {
        QCoreApplication::installTranslator(translator.get());
        _translators.push_back(std::move(translator));
      }
    }
  }
  ~German() {
    for (const auto& translator : _translators) {
      QCoreApplication::removeTranslator(translator.get());
    }
  }
  bool loaded() const { return !_translators.empty(); }

private:
  std::vector<std::unique_ptr<QTranslator>> _translators;
};

/// The log's Warning and Error lines: as the console writes them, and as the Messages window shows
/// them (the messages in the line translated, the rest as it is).
class Lines {
public:
  Lines() {
    _id = tessil::Log::registerLineReceiver(
        [this](tessil::Log::LogMessageVerbosity, const std::string& line, const tessil::Log::Pieces& pieces) {
          std::lock_guard<std::mutex> lock(_mutex);
          _lines.push_back({line, pieces});
        },
        tessil::Log::VerbosityWarning);
  }
  ~Lines() { tessil::Log::unregisterReceiver(_id); }
  std::vector<std::string> console() const {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<std::string> result;
    for (const auto& line : _lines) {
      result.push_back(line.first);
    }
    return result;
  }
  /// Shown now, in the language whose catalogues are installed.
  std::vector<std::string> shown() const {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<std::string> result;
    for (const auto& line : _lines) {
      const QString text = tyk::qt::translation::MessageText::shown(line.first, line.second);
      result.push_back(text.isNull() ? line.first : text.toStdString());
    }
    return result;
  }

private:
  tessil::Log::ReceiverId _id;
  mutable std::mutex _mutex;
  std::vector<std::pair<std::string, tessil::Log::Pieces>> _lines;
};

tyk::navigation::Path path(std::initializer_list<tyk::navigation::Pose> poses) {
  tyk::navigation::Path result;
  for (const tyk::navigation::Pose& pose : poses) {
    result.append(pose);
  }
  return result;
}

struct WarningCase {
  const char* name;
  /// Runs the block until it warns; `folder` is a folder of the case's own.
  std::function<void(const QString& folder)> run;
  /// The line after its level word ("Warning: ", "Error: "), "%F" standing for the case's file; of a
  /// line with numbers that the case does not choose, its beginning and its end.
  const char* english;
  const char* german;
  const char* englishEnd = "";
  const char* germanEnd = "";
};

void PrintTo(const WarningCase& entry, std::ostream* out) { *out << entry.name; }

QString imageFile(const QString& folder) {
  return folder + "/g_0." + kavrik::units::dataexchange::ImageWriter::formatAt(0);
}

const WarningCase warningCases[] = {
    {"PositionDriverMovement",
     [](const QString&) {
       BlockHarness block = BlockHarness::of<kavrik::units::navigation::PositionDriver>();
       block.set("movement", Variant(7));
       block.start();
     },
     "Position Driver: the movement 7 is none of 0 to 3; movement 0 starts instead",
     "Positionsregler: Die Bewegung 7 ist keine von 0 bis 3; stattdessen beginnt Bewegung 0"},
    // A word of the block's own inside its message (which coupling), and ten parts.
    {"PathDriverCoupling",
     [](const QString&) {
       BlockHarness block = BlockHarness::of<kavrik::units::navigation::PathDriver>();
       tyk::core::Vector<float> range;
       range.append(0.5f);
       tyk::core::Vector<float> valid;
       valid.append(0.0f);
       valid.append(1.0f);
       // The velocity's coupling valid, the angular velocity's range one element short.
       block.set({{"v_cc_raisetime", Variant(0.0f)},
                  {"v_cc_range", Variant(valid)},
                  {"v_cc_delta_dphi", Variant(286.0f)},
                  {"v_cc_reset_min", Variant(0.5f)},
                  {"actual_pose", Variant(tyk::navigation::Pose(0, 0, 0))},
                  {"path", Variant(path({tyk::navigation::Pose(1000, 0)}))},
                  {"omega_cc_raisetime", Variant(0.5f)},
                  {"omega_cc_range", Variant(range)},
                  {"omega_cc_delta_dphi", Variant(3.0f)},
                  {"omega_cc_reset_min", Variant(0.25f)}});
       block.start();
       block.step();
     },
     "Path Driver: the angular velocity coupling (omega_cc_raisetime 0.5, omega_cc_range with fewer than two "
     "elements, min ",
     "Pfadregler: Die Kopplung für die Winkelgeschwindigkeit (omega_cc_raisetime 0.5, omega_cc_range mit "
     "weniger "
     "als zwei Elementen, min ",
     ", omega_cc_reset_min 0.25) breaks 0 <= min <= max <= 1, delta dphi >= 0 or 0 <= reset min <= 1; the "
     "last "
     "valid coupling stays",
     ", omega_cc_reset_min 0.25) verletzt 0 <= min <= max <= 1, delta dphi >= 0 oder 0 <= reset min <= 1; "
     "die "
     "letzte gültige Kopplung bleibt"},
    // A reason of the block's own inside its message.
    {"ImageWriterNoImage",
     [](const QString& folder) {
       BlockHarness block = BlockHarness::of<kavrik::units::dataexchange::ImageWriter>();
       block.set({{"directory", Variant(folder.toStdString())},
                  {"prefix", Variant(std::string("g"))},
                  {"numzeros", Variant(1)},
                  {"format", Variant(0)},
                  {"enable", Variant(true)}});
       block.start();
       block.set("image", Variant(tyk::core::image::Image()));
       block.step();
     },
     "Image Writer: cannot save \"%F\": no image that can be saved (empty, or not 8 bits per channel)",
     "Bilder schreiben: „%F“ kann nicht gespeichert werden: kein speicherbares Bild (leer oder nicht 8 Bit "
     "je "
     "Kanal)"},
    // The system's reason inside the block's message, as the system gives it.
    {"ValueWriterCannotOpen",
     [](const QString& folder) {
       ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("g_0.png")));
       BlockHarness block = BlockHarness::of<kavrik::units::dataexchange::ValueWriter>();
       block.set({{"file", Variant((folder + "/g_0.png").toStdString())},
                  {"append", Variant(false)},
                  {"enable", Variant(true)}});
       block.start();
       tyk::core::Vector<float> values;
       values.append(1.0f);
       block.set("input", Variant(values));
       block.step();
     },
     "Value Writer: cannot open \"%D\": ", "Werte schreiben: „%D“ kann nicht geöffnet werden: "},
};

/// The expected text with the case's file put in.
std::string expected(const char* text, const QString& folder) {
  return QString::fromUtf8(text)
      .replace(QLatin1String("%F"), imageFile(folder))
      .replace(QLatin1String("%D"), folder + "/g_0.png")
      .toStdString();
}

/// The line without its level word.
std::string withoutLevel(const std::string& line) {
  const std::size_t colon = line.find(": ");
  return colon == std::string::npos ? line : line.substr(colon + 2);
}

bool startsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class BlockMessagesShownTest : public ::testing::TestWithParam<WarningCase> {};

TEST_P(BlockMessagesShownTest, TheWarningReadsInGermanAndItsEnglishAsBefore) {
  const WarningCase& warning = GetParam();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const Lines lines;
  warning.run(folder.path());
  const std::vector<std::string> console = lines.console();
  ASSERT_EQ(1u, console.size());
  // English: the console's line, as the block wrote it before its message was made whole.
  const std::string english = withoutLevel(console[0]);
  EXPECT_TRUE(startsWith(english, expected(warning.english, folder.path()))) << english;
  EXPECT_TRUE(endsWith(english, expected(warning.englishEnd, folder.path()))) << english;
  EXPECT_EQ(console, lines.shown()) << "English shown is the console's text";
  if (std::string(warning.englishEnd).empty() && warning.name != std::string("ValueWriterCannotOpen")) {
    EXPECT_EQ(expected(warning.english, folder.path()), english);
  }

  const German german;
  ASSERT_TRUE(german.loaded());
  const std::vector<std::string> shown = lines.shown();
  ASSERT_EQ(1u, shown.size());
  const std::string line = withoutLevel(shown[0]);
  EXPECT_TRUE(startsWith(line, expected(warning.german, folder.path()))) << line;
  EXPECT_TRUE(endsWith(line, expected(warning.germanEnd, folder.path()))) << line;
  if (std::string(warning.germanEnd).empty() && warning.name != std::string("ValueWriterCannotOpen")) {
    EXPECT_EQ(expected(warning.german, folder.path()), line);
  }
}

INSTANTIATE_TEST_SUITE_P(Blocks, BlockMessagesShownTest, ::testing::ValuesIn(warningCases),
                         [](const ::testing::TestParamInfo<WarningCase>& info) { return info.param.name; });

// The faults a block throws while it runs: the reason the run's failure carries, made where it
// arises, in German as the Messages window showed it when it read the English back, and in English
// word for word.
struct FaultCase {
  const char* name;
  /// Runs the block until it throws.
  std::function<void()> run;
  const char* english;
  const char* german;
};

void PrintTo(const FaultCase& entry, std::ostream* out) { *out << entry.name; }

const FaultCase faultCases[] = {
    {"DivisionByZero",
     [] {
       BlockHarness block = BlockHarness::of<kavrik::units::basic::arithmetic::Division>();
       block.set({{"dividend", Variant(1.0f)}, {"divisor", Variant(0.0f)}});
       block.step();
     },
     "Division by zero!", "Division durch Null!"},
    {"VectorDivisionByZero",
     [] {
       BlockHarness block = BlockHarness::of<kavrik::units::basic::vector::ElementDivision>();
       block.set({{"a", Variant(kavrik::units::basic::vector::Vector2f(1.0f, 2.0f))}, {"b", Variant(0.0f)}});
       block.step();
     },
     "Division by zero!", "Division durch Null!"},
    {"ModuloByZero",
     [] {
       BlockHarness block = BlockHarness::of<kavrik::units::basic::arithmetic::Modulo>();
       block.set({{"dividend", Variant(7)}, {"divisor", Variant(0)}});
       block.step();
     },
     "Modulo by zero!", "Modulo durch Null!"},
    {"MeanWindowAboveTheLimit",
     [] {
       BlockHarness block([](plugin::simulation::UnitDelegate& delegate) {
         static_cast<blocktest::NamedValueCallback*>(delegate.getSimCallback())->inputs["n"] =
             Variant(2000000);
         return new kavrik::units::basic::filter::Mean(delegate);
       });
       block.start();
     },
     "The mean filter's window \"n\" of 2000000 is above the limit of 1048576.",
     "Das Fenster „n“ des Mittelwertfilters ist mit 2000000 größer als die Grenze 1048576."},
};

class BlockFaultShownTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(BlockFaultShownTest, TheReasonReadsInGermanAndItsEnglishAsBefore) {
  tyk::core::Message reason;
  try {
    GetParam().run();
    ADD_FAILURE() << "the block did not throw";
  } catch (const std::exception& e) {
    EXPECT_STREQ(GetParam().english, e.what());
    reason = util::Exception::reasonOf(e);
  }
  EXPECT_EQ(GetParam().english, tyk::qt::translation::MessageText::shown(reason).toStdString())
      << "English shown is the console's text";
  const German german;
  ASSERT_TRUE(german.loaded());
  EXPECT_EQ(GetParam().german, tyk::qt::translation::MessageText::shown(reason).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Blocks, BlockFaultShownTest, ::testing::ValuesIn(faultCases),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

} // namespace
} // namespace blockmessagestest
