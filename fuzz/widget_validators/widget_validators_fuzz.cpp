// The validators of typed numbers in the value editors: the scientific spin box and the hex spin
// box. The first byte picks the bounds and the locale, the rest is the typed text (UTF-8). What
// a box accepts must read as a value inside its bounds.
#include <QApplication>
#include <QLocale>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>

#include "FuzzQtApplication.h"
#include "FuzzSetup.h"
#include "tyk/qt/gui/widgets/HexSpinBox.h"
#include "tyk/qt/gui/widgets/ScienceSpinBox.h"

using tyk::qt::gui::widgets::HexSpinBox;
using tyk::qt::gui::widgets::ScienceSpinBox;

namespace {

struct Bounds {
  double minimum;
  double maximum;
};

const double kLargest = std::numeric_limits<double>::max();
const Bounds kBounds[] = {{-kLargest, kLargest},  {10, 12},    {10, 20}, {-20, -10}, {0, 100}, {5, 5},
                          {1e11, 999999999999.0}, {-1.5, 2.25}};
const QLocale::Language kLanguages[] = {QLocale::C, QLocale::German, QLocale::English, QLocale::Arabic};

void checkScience(const Bounds& bounds, QLocale::Language language, const QString& typed) {
  QLocale::setDefault(QLocale(language));
  ScienceSpinBox box;
  box.setRange(bounds.minimum, bounds.maximum);
  QString text = typed;
  int pos = text.size();
  const QValidator::State state = box.validate(text, pos);
  const double value = box.valueFromText(typed);
  if (state == QValidator::Acceptable && !(value >= bounds.minimum && value <= bounds.maximum)) {
    fuzz::fail("an accepted text reads outside the bounds: " + typed.toStdString());
  }
  QString fixed = typed;
  box.fixup(fixed);
  box.validate(fixed, pos);
  // What the box writes it must read back.
  if (state == QValidator::Acceptable && std::isfinite(value)) {
    QString written = box.textFromValue(value);
    int end = written.size();
    if (box.validate(written, end) == QValidator::Invalid) {
      fuzz::fail("the box cannot read its own text " + written.toStdString());
    }
  }
}

void checkHex(const QString& typed) {
  HexSpinBox box;
  box.setRange(0, std::numeric_limits<int>::max());
  QString text = typed;
  int pos = text.size();
  box.validate(text, pos);
  box.valueFromText(typed);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::qtApplication();
  if (size == 0) {
    return 0;
  }
  const std::uint8_t selector = data[0];
  const QString typed = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), int(size - 1));
  const Bounds& bounds = kBounds[selector % (sizeof kBounds / sizeof kBounds[0])];
  const QLocale::Language language = kLanguages[(selector / 8) % (sizeof kLanguages / sizeof kLanguages[0])];
  const QLocale previous;
  checkScience(bounds, language, typed);
  QLocale::setDefault(previous);
  checkHex(typed);
  return 0;
}
