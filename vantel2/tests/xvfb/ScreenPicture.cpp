/*
 * Tests use these helpers to check what reached the screen, either in a screenshot or in the X
 * server's own records. The picture helpers bring icon and screenshot to ARGB32 and compare them
 * pixel by pixel. A colour from signatureColour() can be handed to pixelsOfColour() when an exact
 * match by showsPicture() is too strict. The window helpers compare native window ids with the
 * output of xwininfo and xprop, or look at Qt's own window objects. A failed query gives false,
 * just as a negative answer does.
 */
#include "ScreenPicture.h"

#include <cstdlib>

#include <QColor>
#include <QProcess>
#include <QRegularExpression>
#include <QWidget>
#include <QWindow>

namespace xvfbtest {

bool showsPicture(const QImage& screenshot, const QIcon& icon, const QSize& size) {
  const QImage picture = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
  const QImage shot = screenshot.convertToFormat(QImage::Format_ARGB32);
  const int width = picture.width();
  const int height = picture.height();
  // Only places where the whole picture fits are tried: a 16 pixel high picture in a 20 pixel high
  // shot gives tops 0 to 4, and a larger picture gives none.
  for (int top = 0; top + height <= shot.height(); ++top) {
    for (int left = 0; left + width <= shot.width(); ++left) {
      const QColor base = shot.pixelColor(left, top);
      bool same = true;
      for (int y = 0; y < height && same; ++y) {
        for (int x = 0; x < width && same; ++x) {
          const QColor p = picture.pixelColor(x, y);
          const QColor s = shot.pixelColor(left + x, top + y);
          const double a = p.alphaF();
          // Blends as the painter does, rounding to nearest: 200 over 100 at alpha 128/255 gives
          // 150. One background pixel serves the whole place, so the background behind the icon
          // must be nearly uniform.
          const auto mix = [a](int over, int under) { return int(over * a + under * (1 - a) + 0.5); };
          same = std::abs(mix(p.red(), base.red()) - s.red()) <= 3 &&
                 std::abs(mix(p.green(), base.green()) - s.green()) <= 3 &&
                 std::abs(mix(p.blue(), base.blue()) - s.blue()) <= 3;
        }
      }
      if (same) {
        return true;
      }
    }
  }
  return false;
}

QColor signatureColour(const QIcon& icon, const QSize& size) {
  const QImage picture = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
  QColor best;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QColor colour = picture.pixelColor(x, y);
      // The first opaque pixel is taken even if grey; later ones must be strictly more saturated.
      // With no opaque pixel the result stays an invalid colour.
      if (colour.alpha() == 255 && (!best.isValid() || colour.hsvSaturation() > best.hsvSaturation())) {
        best = colour;
      }
    }
  }
  return best;
}

int pixelsOfColour(const QImage& screenshot, const QColor& colour, int tolerance) {
  const QImage shot = screenshot.convertToFormat(QImage::Format_ARGB32);
  int count = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      const QColor s = shot.pixelColor(x, y);
      // The comparison adds 0 or 1; with tolerance 40, a red of 200 accepts 160 to 240.
      count += std::abs(s.red() - colour.red()) <= tolerance &&
               std::abs(s.green() - colour.green()) <= tolerance &&
               std::abs(s.blue() - colour.blue()) <= tolerance;
    }
  }
  return count;
}

bool isStackedAbove(const QWidget* upper, const QWidget* lower) {
  QProcess query;
  query.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")});
  if (!query.waitForFinished(10000) || query.exitCode() != 0) {
    return false;
  }
  // One line per child: "     0x400005 "title": ..." from the top of the stack down.
  const QString listing = QString::fromLocal8Bit(query.readAllStandardOutput());
  int upperLine = -1;
  int lowerLine = -1;
  const QStringList lines = listing.split(QLatin1Char('\n'));
  // Anchored to the line start, so that header lines and ids further along a line are passed over.
  static const QRegularExpression id(QStringLiteral("^\\s+0x([0-9a-f]+)\\s"));
  for (int i = 0; i < lines.size(); ++i) {
    const QRegularExpressionMatch match = id.match(lines[i]);
    if (!match.hasMatch()) {
      continue;
    }
    const WId window = WId(match.captured(1).toULongLong(nullptr, 16));
    if (window == upper->winId()) {
      upperLine = i;
    } else if (window == lower->winId()) {
      lowerLine = i;
    }
  }
  return upperLine >= 0 && lowerLine >= 0 && upperLine < lowerLine;
}

bool belongsTo(const QWidget* tool, const QWidget* mainWindow) {
  const QWindow* const handle = tool->windowHandle();
  // Without the null checks, a tool window without a transient parent would match a main window
  // that has no native window yet.
  return handle && mainWindow->windowHandle() && handle->transientParent() == mainWindow->windowHandle();
}

bool isTransientFor(const QWidget* tool, const QWidget* mainWindow) {
  // Tested before winId(), which can itself create a native window.
  if (!tool->isVisible() || !mainWindow->isVisible()) {
    return false;
  }
  QProcess query;
  // The id is passed in decimal, while the answer comes back in hexadecimal: 0x400005 is 4194309.
  query.start(QStringLiteral("xprop"),
              {QStringLiteral("-id"), QString::number(tool->winId()), QStringLiteral("WM_TRANSIENT_FOR")});
  if (!query.waitForFinished(10000) || query.exitCode() != 0) {
    return false;
  }
  // "WM_TRANSIENT_FOR(WINDOW): window id # 0x400005"
  static const QRegularExpression id(QStringLiteral("window id # 0x([0-9a-f]+)"));
  const QRegularExpressionMatch match = id.match(QString::fromLocal8Bit(query.readAllStandardOutput()));
  // If the property is not set, the output holds no window id and the result is false.
  return match.hasMatch() && WId(match.captured(1).toULongLong(nullptr, 16)) == mainWindow->winId();
}

} // namespace xvfbtest
