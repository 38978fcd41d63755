// The elision of the in-scene editors: random texts (any script, combining marks, long runs)
// and widths. The bisection must give exactly the result of dropping one character at a time,
// measured with the same laid-out document as the editors use.
#include <QFont>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

#include "FuzzQtApplication.h"
#include "FuzzSetup.h"
#include "canvo/graphics/TextElision.h"

using canvo::graphics::TextElision;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::qtApplication();
  if (size < 2) {
    return 0;
  }
  // Two bytes: the width (0 to 255 units, negative for one value) and the font; the rest is the
  // text, cut to 400 UTF-16 units so that the one-at-a-time reference stays quick.
  const double width = data[0] == 255 ? -1.0 : double(data[0]);
  QFont font(QStringLiteral("DejaVu Sans"), 6 + (data[1] & 7));
  font.setBold(data[1] & 8);
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 2), int(size - 2)).left(400);
  QTextDocument document;
  document.setDefaultFont(font);
  const auto measure = [&document](const QString& candidate) {
    document.setPlainText(candidate);
    return document.idealWidth();
  };
  if (width < 0) {
    // The editors show the whole text then; the functions are not called, but must not fail.
    TextElision::elide(text, width, measure);
    return 0;
  }
  const QString fast = TextElision::elide(text, width, measure);
  const QString reference = TextElision::elideByLoop(text, width, measure);
  if (fast != reference) {
    fuzz::fail("elision differs for width " + std::to_string(width) + ": \"" + fast.toStdString() +
               "\" instead of \"" + reference.toStdString() + "\" for \"" + text.toStdString() + "\"");
  }
  return 0;
}
