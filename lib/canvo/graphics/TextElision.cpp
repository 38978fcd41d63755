#include "canvo/graphics/TextElision.h"

namespace canvo {
namespace graphics {

namespace {
const QString kEllipsis = QStringLiteral("...");
}

QString TextElision::elideByLoop(const QString& text, double width, const Measure& measure) {
  if (measure(text) <= width) {
    return text;
  }
  for (int keep = text.size() - 1; keep > 0; --keep) {
    const QString shown = text.left(keep) + kEllipsis;
    if (measure(shown) <= width) {
      return shown;
    }
  }
  return kEllipsis;
}

QString TextElision::elide(const QString& text, double width, const Measure& measure) {
  if (!hasMonotoneWidths(text)) {
    return elideByLoop(text, width, measure);
  }
  if (measure(text) <= width) {
    return text;
  }
  // The largest kept length in [1, size - 1] that fits; 0 stands for "..." alone, which is
  // shown even when it does not fit.
  int fits = 0;
  int low = 1;
  int high = text.size() - 1;
  while (low <= high) {
    const int middle = low + (high - low) / 2;
    if (measure(text.left(middle) + kEllipsis) <= width) {
      fits = middle;
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return text.left(fits) + kEllipsis;
}

bool TextElision::hasMonotoneWidths(const QString& text) {
  for (const QChar c : text) {
    if (c.isSurrogate() || c.isMark() || c == QLatin1Char('\t')) {
      return false;
    }
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_NotAssigned:
    case QChar::Other_PrivateUse:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
      return false;
    default:
      break;
    }
    switch (c.direction()) {
    case QChar::DirL:
    case QChar::DirEN:
    case QChar::DirES:
    case QChar::DirET:
    case QChar::DirCS:
    case QChar::DirWS:
    case QChar::DirON:
      break;
    default:
      return false;
    }
    if (c.joiningType() != QChar::Joining_None && c.joiningType() != QChar::Joining_Transparent) {
      return false;
    }
    // Scripts that shape clusters of letters (Indic, Thai and their neighbours) lay out a grown
    // prefix anew; only scripts of separate letters are measured by bisection.
    const QChar::Script script = c.script();
    if (script != QChar::Script_Common && script != QChar::Script_Latin && script != QChar::Script_Greek &&
        script != QChar::Script_Cyrillic && script != QChar::Script_Han && script != QChar::Script_Hiragana &&
        script != QChar::Script_Katakana) {
      return false;
    }
  }
  return true;
}

} // namespace graphics
} // namespace canvo
