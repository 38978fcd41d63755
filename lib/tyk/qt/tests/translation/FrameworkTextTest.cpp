// The framework's English messages as the editor shows them with German chosen: the condition
// faults of the box that refuses a start, the robot library's connect failures, the run's end,
// each with its variable parts kept, and a plug-in's own messages through its translations.
#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include "tyk/qt/translation/FrameworkText.h"

namespace translationtest {
namespace {

using tyk::qt::translation::FrameworkText;

struct MessageCase {
  const char* name;
  const char* english;
  const char* german;
};

void PrintTo(const MessageCase& entry, std::ostream* out) { *out << entry.name; }

const MessageCase messageCases[] = {
    {"UnknownVariable", "Unknown variable \"dst\" at column 1", "Unbekannte Variable „dst“ in Spalte 1"},
    {"FaultOfATransition",
     "Transition after step \"Count\", condition \"dst >= 100\": Unknown variable \"dst\" at column 1.",
     "Transition nach dem Schritt „Count“, Bedingung „dst >= 100“: Unbekannte Variable „dst“ in Spalte 1."},
    {"TwoStepsJoinedInTheLanguage",
     "Transition after steps \"Drive\" and \"Turn\", condition \"x\": The condition is empty.",
     "Transition nach den Schritten „Drive“ und „Turn“, Bedingung „x“: Die Bedingung ist leer."},
    {"ThreeStepsJoinedInTheLanguage",
     "Transition after steps \"Drive\", \"Turn\" and \"and\", condition \"x\": The condition is empty.",
     "Transition nach den Schritten „Drive“, „Turn“ und „and“, Bedingung „x“: Die Bedingung ist leer."},
    {"StepNamesStayAsGiven",
     "Transition after step \"Simulation terminated\", condition \"x\": The condition is empty.",
     "Transition nach dem Schritt „Simulation terminated“, Bedingung „x“: Die Bedingung ist leer."},
    {"AtTheStart", "Transition at the start of the chart, condition \"a = 1\": Unexpected \"=\" at column 3: compare "
                   "with \"==\".",
     "Transition am Anfang des Ablaufplans, Bedingung „a = 1“: Unerwartetes „=“ in Spalte 3: Vergleichen Sie mit "
     "„==“."},
    {"ValueMissing", "Expected a value after \">\" at column 6", "Nach „>“ in Spalte 6 wird ein Wert erwartet"},
    {"NotATruthValue",
     "Variable \"n\" of type \"int32\" is not a truth value at column 1 (compare it, for example \"n != 0\")",
     "Die Variable „n“ vom Typ „int32“ ist kein Wahrheitswert (Spalte 1); vergleichen Sie sie, zum Beispiel "
     "„n != 0“"},
    {"NoRobot", "No robot is known at the address \"10.0.0.9\"", "Unter der Adresse „10.0.0.9“ ist kein Roboter bekannt"},
    {"NoAnswer", "No answer from the robot at \"sim\"", "Keine Antwort vom Roboter unter „sim“"},
    {"RunEnded", "Simulation terminated", "Simulation beendet"},
    {"UnknownStaysEnglish", "Something else entirely", "Something else entirely"},
};

class FrameworkTextTest : public ::testing::TestWithParam<MessageCase> {
protected:
  static void SetUpTestSuite() {
    german = new QTranslator;
    ASSERT_TRUE(german->load(QStringLiteral(TYK_QT_TRANSLATIONS_DIR "/tyk_qt_de.qm")));
    QCoreApplication::installTranslator(german);
  }
  static void TearDownTestSuite() {
    QCoreApplication::removeTranslator(german);
    delete german;
    german = nullptr;
  }
  static QTranslator* german;
};

QTranslator* FrameworkTextTest::german = nullptr;

TEST_P(FrameworkTextTest, TheMessageReadsInGermanWithItsPartsKept) {
  EXPECT_EQ(FrameworkText::translated(QString::fromUtf8(GetParam().english)).toStdString(), GetParam().german);
}

INSTANTIATE_TEST_SUITE_P(German, FrameworkTextTest, ::testing::ValuesIn(messageCases),
                         [](const ::testing::TestParamInfo<MessageCase>& info) { return info.param.name; });

TEST_F(FrameworkTextTest, APlugInsOwnMessagesGoThroughItsTranslationsThenTheFrameworks) {
  const QStringList patterns{QStringLiteral("Connected to \"%1\" after %2 tries"), QStringLiteral("Lost.")};
  const auto translate = [](const QString& text) {
    return text == QStringLiteral("Connected to \"%1\" after %2 tries") ? QStringLiteral("Nach %2 Versuchen mit „%1“ verbunden")
           : text == QStringLiteral("Lost.")                           ? QStringLiteral("Verloren.")
                                                                       : text;
  };
  EXPECT_EQ(FrameworkText::translated(QStringLiteral("Connected to \"Front %1\" after 3 tries"), patterns, translate),
            QStringLiteral("Nach 3 Versuchen mit „Front %1“ verbunden"));
  EXPECT_EQ(FrameworkText::translated(QStringLiteral("Lost."), patterns, translate), QStringLiteral("Verloren."));
  EXPECT_EQ(FrameworkText::translated(QStringLiteral("Simulation terminated"), patterns, translate),
            QStringLiteral("Simulation beendet"));
}

// A device's sentence that carries its library's reason: the reason is read against the plug-in's
// patterns as well, and of two patterns that match, the one with more fixed text wins, whatever
// the order the plug-in lists them in.
TEST_F(FrameworkTextTest, APlugInsReasonInsideItsSentenceAndTheMoreSpecificPatternFirst) {
  const QStringList patterns{QStringLiteral("Unable to start capturing: %1."), QStringLiteral("Error selecting camera \"%1\": %2"),
                             QStringLiteral("Unable to start capturing: no buffers: %1.")};
  const auto translate = [](const QString& text) {
    return text == QStringLiteral("Error selecting camera \"%1\": %2") ? QStringLiteral("Fehler bei der Kamera „%1“: %2")
           : text == QStringLiteral("Unable to start capturing: %1.")    ? QStringLiteral("Kein Start: %1.")
           : text == QStringLiteral("Unable to start capturing: no buffers: %1.")
               ? QStringLiteral("Kein Start, keine Puffer: %1.")
               : text;
  };
  EXPECT_EQ(FrameworkText::translated(QStringLiteral("Error selecting camera \"Front\": Unable to start capturing: "
                                                     "no buffers: Device busy."),
                                      patterns, translate),
            QStringLiteral("Fehler bei der Kamera „Front“: Kein Start, keine Puffer: Device busy."));
  EXPECT_EQ(FrameworkText::translated(QStringLiteral("Error selecting camera \"Front\": Unable to start capturing: "
                                                     "Device busy."),
                                      patterns, translate),
            QStringLiteral("Fehler bei der Kamera „Front“: Kein Start: Device busy."));
  // A reason the plug-in does not know goes to the framework's patterns.
  EXPECT_EQ(FrameworkText::translated(QStringLiteral("Error selecting camera \"Front\": Simulation terminated"), patterns,
                                      translate),
            QStringLiteral("Fehler bei der Kamera „Front“: Simulation beendet"));
}

} // namespace
} // namespace translationtest
