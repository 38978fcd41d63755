// A device plug-in's English lines read back through its own translations, each with its variable
// parts kept. The framework's messages are made whole where they arise and shown by MessageText
// (zindle/morlin/tests/messages, the blocks' in zindle/kavrik/units/tests/messages).
#include <gtest/gtest.h>

#include "tyk/qt/translation/FrameworkText.h"

namespace translationtest {
namespace {

using tyk::qt::translation::FrameworkText;

class FrameworkTextTest : public ::testing::Test {};

TEST_F(FrameworkTextTest, APlugInsOwnMessagesGoThroughItsTranslations) {
  const QStringList patterns{QStringLiteral("Connected to \"%1\" after %2 tries"), QStringLiteral("Lost.")};
  const auto translate = [](const QString& text) {
    return text == QStringLiteral("Connected to \"%1\" after %2 tries")
               ? QStringLiteral("Nach %2 Versuchen mit „%1“ verbunden")
           : text == QStringLiteral("Lost.") ? QStringLiteral("Verloren.")
                                             : text;
  };
  EXPECT_EQ(FrameworkText::translated(QStringLiteral("Connected to \"Front %1\" after 3 tries"), patterns,
                                      translate),
            QStringLiteral("Nach 3 Versuchen mit „Front %1“ verbunden"));
  EXPECT_EQ(FrameworkText::translated(QStringLiteral("Lost."), patterns, translate),
            QStringLiteral("Verloren."));
  // A line of none of its patterns is no message to read back: as it is.
  EXPECT_EQ(FrameworkText::translated(QStringLiteral("Simulation terminated"), patterns, translate),
            QStringLiteral("Simulation terminated"));
}

// A device's sentence that carries its library's reason: the reason is read against the plug-in's
// patterns as well, and of two patterns that match, the one with more fixed text wins, whatever
// the order the plug-in lists them in.
TEST_F(FrameworkTextTest, APlugInsReasonInsideItsSentenceAndTheMoreSpecificPatternFirst) {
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
  EXPECT_EQ(
      FrameworkText::translated(QStringLiteral("Error selecting camera \"Front\": Unable to start capturing: "
                                               "no buffers: Device busy."),
                                patterns, translate),
      QStringLiteral("Fehler bei der Kamera „Front“: Kein Start, keine Puffer: Device busy."));
  EXPECT_EQ(
      FrameworkText::translated(QStringLiteral("Error selecting camera \"Front\": Unable to start capturing: "
                                               "Device busy."),
                                patterns, translate),
      QStringLiteral("Fehler bei der Kamera „Front“: Kein Start: Device busy."));
  // A reason the plug-in does not know stays as it is.
  EXPECT_EQ(
      FrameworkText::translated(QStringLiteral("Error selecting camera \"Front\": Simulation terminated"),
                                patterns, translate),
      QStringLiteral("Fehler bei der Kamera „Front“: Simulation terminated"));
}

// A plug-in's message whose reason is one of its own messages: both parts read in German, a name
// and a reason of no pattern stay.
TEST_F(FrameworkTextTest, AReasonInAPlugInsMessageIsTranslatedByThePlugIn) {
  const QStringList patterns{QStringLiteral("No requests to \"%1\": %2"), QStringLiteral("no host given")};
  const auto translate = [](const QString& text) {
    return text == QStringLiteral("No requests to \"%1\": %2") ? QStringLiteral("Keine Anfragen an „%1“: %2")
           : text == QStringLiteral("no host given")           ? QStringLiteral("kein Host angegeben")
                                                               : text;
  };
  EXPECT_EQ(
      FrameworkText::translated(QStringLiteral("No requests to \":80\": no host given"), patterns, translate),
      QStringLiteral("Keine Anfragen an „:80“: kein Host angegeben"));
  EXPECT_EQ(
      FrameworkText::translated(QStringLiteral("No requests to \"a\": something else"), patterns, translate),
      QStringLiteral("Keine Anfragen an „a“: something else"));
}

} // namespace
} // namespace translationtest
