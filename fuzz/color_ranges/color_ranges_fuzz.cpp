// The colour range finder's pasted bounds: a clipboard text "(h h s s v v)". Whatever the text,
// the dialog keeps six bounds inside their boxes' ranges and changes them only for six numbers.
#include <QApplication>
#include <QClipboard>

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzQtApplication.h"
#include "FuzzSetup.h"
#include "tyk/qt/colorrangefinder/Dialog.h"

using tyk::qt::colorrangefinder::Dialog;

namespace {

Dialog& dialog() {
  static Dialog* d = new Dialog;
  return *d;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::qtApplication();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const tyk::core::IntVector parsed = Dialog::rangesFromText(text);
  if (text.find('(') == std::string::npos && !parsed.isEmpty()) {
    fuzz::fail("a text without \"(\" gave bounds");
  }

  Dialog& d = dialog();
  d.setRanges(1, 2, 3, 4, 5, 6);
  QApplication::clipboard()->setText(QString::fromStdString(text));
  d.paste();
  const tyk::core::IntVector ranges = d.ranges();
  if (ranges.size() != 6) {
    fuzz::fail("the dialog lost its six bounds");
  }
  const int top[6] = {360, 360, 100, 100, 100, 100};
  for (int i = 0; i < 6; ++i) {
    if (ranges[i] < 0 || ranges[i] > top[i]) {
      fuzz::fail("a pasted bound lies outside its range");
    }
  }
  if (parsed.size() != 6) {
    const int unchanged[6] = {1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 6; ++i) {
      if (ranges[i] != unchanged[i]) {
        fuzz::fail("a text without six numbers changed the bounds");
      }
    }
  }
  return 0;
}
