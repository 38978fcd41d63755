// The framework's English messages as the editor shows them with German chosen (those not yet made
// whole where they arise; the condition faults, the skipped blocks, the run's failures and the
// model's warnings are: zindle/morlin/tests/messages): the robot library's connect failures, the
// run's end as a device's reason, each with its variable parts kept, and a plug-in's own messages
// through its translations.
#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include "tyk/qt/translation/FrameworkText.h"

namespace translationtest {
namespace {

using tyk::qt::translation::FrameworkText;

// One row of the parameterized test: the English message as it arises and the full German sentence
// expected for it.
struct MessageCase {
  // Becomes part of the test's name, so it must be unique among the rows and hold only ASCII
  // letters, digits or underscores.
  const char* name;
  const char* english;
  const char* german;
};

// GoogleTest finds this function through the namespace of its argument, so it must stay in the
// same namespace as MessageCase. Without it, a failure would show the row as raw bytes.
void PrintTo(const MessageCase& entry, std::ostream* out) { *out << entry.name; }

// Whether a part is translated depends on the sentence around it. "No script" after "reports an
// error:" turns German, while "output" after "says:" is the block's own print and stays, as does
// the word standing alone. Names and numbers are carried over unchanged, and an unknown message
// comes back as it was.
const MessageCase messageCases[] = {
    {"NoRobot", "No robot is known at the address \"10.0.0.9\"",
     "Unter der Adresse „10.0.0.9“ ist kein Roboter bekannt"},
    {"NoAnswer", "No answer from the robot at \"sim\"", "Keine Antwort vom Roboter unter „sim“"},
    {"RunEnded", "Simulation terminated", "Simulation beendet"},
    {"BlockSays", "Block \"Print\" says: 42", "Block „Print“ meldet: 42"},
    {"MissingInputOfADevice",
     "Attempt to read from nonexistent input connector \"speed\" of device \"Robot\"!",
     "Lesen nicht möglich: Gerät „Robot“ hat kein Element „speed“ (Eingang)!"},
    {"ABlockPrintsAWordAsItIs", "Block \"Print\" says: output", "Block „Print“ meldet: output"},
    {"ABlocksErrorInGerman", "Block \"Script\" reports an error: No script",
     "Block „Script“ meldet einen Fehler: Kein Skript"},
    {"ConnectorOutOfRange", "Block \"Script\" reports an error: readFloat connector 21 out of range",
     "Block „Script“ meldet einen Fehler: readFloat: Anschluss 21 außerhalb des gültigen Bereichs"},
    {"AWordAloneStaysEnglish", "output", "output"},
    {"TenParts",
     "Path Driver: the angular velocity coupling (w_rise 0.5, w_range with fewer than two elements, min 0, "
     "max 1, "
     "w_dphi 3, w_reset 0.2) breaks 0 <= min <= max <= 1, delta dphi >= 0 or 0 <= reset min <= 1; the last "
     "valid "
     "coupling stays",
     "Pfadregler: Die Kopplung für die Winkelgeschwindigkeit (w_rise 0.5, w_range mit weniger als zwei "
     "Elementen, "
     "min 0, max 1, w_dphi 3, w_reset 0.2) verletzt 0 <= min <= max <= 1, delta dphi >= 0 oder 0 <= reset "
     "min <= 1; "
     "die letzte gültige Kopplung bleibt"},
    {"NoTypeConversion",
     "Cannot connect \"Add.sum\" and \"Show.text\" in \"Main\": no type conversion available.",
     "„Add.sum“ und „Show.text“ in „Main“ lassen sich nicht verbinden: Es gibt keine Typumwandlung."},
    {"RobotWarningWithItsStop",
     "The robot reports charger 4, which has no variables; its values are ignored.",
     "Der Roboter meldet das Ladegerät 4, für das es keine Variablen gibt; seine Werte werden nicht "
     "beachtet."},
    {"ValuesPastTheTenth", "The robot reported 12 values for \"ir\"; those past the tenth are ignored.",
     "Der Roboter hat 12 Werte für „ir“ gemeldet; die Werte nach dem zehnten werden nicht beachtet."},
    {"UnknownStaysEnglish", "Something else entirely", "Something else entirely"},
};

// Serves both the TEST_P and the TEST_F tests. GoogleTest treats these as separate suites, so the
// setup and teardown run once for each, and only the TEST_P test may call GetParam.
class FrameworkTextTest : public ::testing::TestWithParam<MessageCase> {
protected:
  static void SetUpTestSuite() {
    german = new QTranslator;
    // A failed load ends the setup here, before the translator is installed. The directory macro
    // must expand to a string literal, since it is joined to the file name at compile time.
    ASSERT_TRUE(german->load(QStringLiteral(TYK_QT_TRANSLATIONS_DIR "/tyk_qt_de.qm")));
    // Installing makes the German texts visible to the whole application, and Qt needs an existing
    // application object for it. Qt does not take ownership, so the pointer is kept for the
    // teardown.
    QCoreApplication::installTranslator(german);
  }
  static void TearDownTestSuite() {
    QCoreApplication::removeTranslator(german);
    delete german;
    // Cleared so that no stale pointer remains between the two suites that use this fixture.
    german = nullptr;
  }
  static QTranslator* german;
};

QTranslator* FrameworkTextTest::german = nullptr;

TEST_P(FrameworkTextTest, TheMessageReadsInGermanWithItsPartsKept) {
  // Both sides are compared as UTF-8 bytes, so the German quotation marks and umlauts in the table
  // rely on this source being compiled as UTF-8.
  EXPECT_EQ(FrameworkText::translated(QString::fromUtf8(GetParam().english)).toStdString(),
            GetParam().german);
}

// The lambda names each test after its row instead of its index, for example
// German/FrameworkTextTest.TheMessageReadsInGermanWithItsPartsKept/NoRobot.
INSTANTIATE_TEST_SUITE_P(German, FrameworkTextTest, ::testing::ValuesIn(messageCases),
                         [](const ::testing::TestParamInfo<MessageCase>& info) { return info.param.name; });

TEST_F(FrameworkTextTest, APlugInsOwnMessagesGoThroughItsTranslationsThenTheFrameworks) {
  const QStringList patterns{QStringLiteral("Connected to \"%1\" after %2 tries"), QStringLiteral("Lost.")};
  // Plays the plug-in's translation lookup: it is asked for a pattern with its %1 and %2 still in
  // place, not for the finished message, and returns an unknown text unchanged.
  const auto translate = [](const QString& text) {
    return text == QStringLiteral("Connected to \"%1\" after %2 tries")
               ? QStringLiteral("Nach %2 Versuchen mit „%1“ verbunden")
           : text == QStringLiteral("Lost.") ? QStringLiteral("Verloren.")
                                             : text;
  };
  // The German pattern names %2 before %1, so the parts must go in by number. The value "Front %1"
  // itself looks like a marker and must not be filled again: chained arg calls would put the 3
  // into it and give "Front 3".
  EXPECT_EQ(FrameworkText::translated(QStringLiteral("Connected to \"Front %1\" after 3 tries"), patterns,
                                      translate),
            QStringLiteral("Nach 3 Versuchen mit „Front %1“ verbunden"));
  EXPECT_EQ(FrameworkText::translated(QStringLiteral("Lost."), patterns, translate),
            QStringLiteral("Verloren."));
  // None of the plug-in's patterns fits this message, so the framework's translation answers.
  EXPECT_EQ(FrameworkText::translated(QStringLiteral("Simulation terminated"), patterns, translate),
            QStringLiteral("Simulation beendet"));
}

// A device's sentence that carries its library's reason: the reason is read against the plug-in's
// patterns as well, and of two patterns that match, the one with more fixed text wins, whatever
// the order the plug-in lists them in.
TEST_F(FrameworkTextTest, APlugInsReasonInsideItsSentenceAndTheMoreSpecificPatternFirst) {
  // The general pattern is listed before the specific one on purpose. "Unable to start capturing:
  // no buffers: Device busy." fits both, and taking the first match would leave "no buffers:
  // Device busy" in English as the value of %1.
  const QStringList patterns{QStringLiteral("Unable to start capturing: %1."),
                             QStringLiteral("Error selecting camera \"%1\": %2"),
                             QStringLiteral("Unable to start capturing: no buffers: %1.")};
  const auto translate = [](const QString& text) {
    return text == QStringLiteral("Error selecting camera \"%1\": %2")
               ? QStringLiteral("Fehler bei der Kamera „%1“: %2")
           : text == QStringLiteral("Unable to start capturing: %1.") ? QStringLiteral("Kein Start: %1.")
           : text == QStringLiteral("Unable to start capturing: no buffers: %1.")
               ? QStringLiteral("Kein Start, keine Puffer: %1.")
               : text;
  };
  // Translation goes two levels deep: the camera sentence gives "Front" and a reason, and that
  // reason is matched again as a message of its own. "Device busy" is known to neither side and
  // stays.
  EXPECT_EQ(
      FrameworkText::translated(QStringLiteral("Error selecting camera \"Front\": Unable to start capturing: "
                                               "no buffers: Device busy."),
                                patterns, translate),
      QStringLiteral("Fehler bei der Kamera „Front“: Kein Start, keine Puffer: Device busy."));
  // Without "no buffers" only the general pattern fits, so the specific one must not be chosen
  // here.
  EXPECT_EQ(
      FrameworkText::translated(QStringLiteral("Error selecting camera \"Front\": Unable to start capturing: "
                                               "Device busy."),
                                patterns, translate),
      QStringLiteral("Fehler bei der Kamera „Front“: Kein Start: Device busy."));
  // A reason the plug-in does not know goes to the framework's patterns.
  EXPECT_EQ(
      FrameworkText::translated(QStringLiteral("Error selecting camera \"Front\": Simulation terminated"),
                                patterns, translate),
      QStringLiteral("Fehler bei der Kamera „Front“: Simulation beendet"));
}

// A plug-in's message whose reason is one of its own messages or one of the framework's: both
// parts read in German, a name stays.
TEST_F(FrameworkTextTest, AReasonInAPlugInsMessageIsTranslatedByThePlugInThenTheFramework) {
  const QStringList patterns{QStringLiteral("No requests to \"%1\": %2"), QStringLiteral("no host given")};
  const auto translate = [](const QString& text) {
    return text == QStringLiteral("No requests to \"%1\": %2") ? QStringLiteral("Keine Anfragen an „%1“: %2")
           : text == QStringLiteral("no host given")           ? QStringLiteral("kein Host angegeben")
                                                               : text;
  };
  // The address ":80" contains a colon itself, so the split between the two parts has to follow
  // the closing quote and the colon together.
  EXPECT_EQ(
      FrameworkText::translated(QStringLiteral("No requests to \":80\": no host given"), patterns, translate),
      QStringLiteral("Keine Anfragen an „:80“: kein Host angegeben"));
  EXPECT_EQ(FrameworkText::translated(QStringLiteral("No requests to \"a\": Simulation terminated"), patterns,
                                      translate),
            QStringLiteral("Keine Anfragen an „a“: Simulation beendet"));
  // An unknown reason does not hold back the rest: the sentence around it is still translated, and
  // the reason is put in as it came.
  EXPECT_EQ(
      FrameworkText::translated(QStringLiteral("No requests to \"a\": something else"), patterns, translate),
      QStringLiteral("Keine Anfragen an „a“: something else"));
}

} // namespace
} // namespace translationtest
