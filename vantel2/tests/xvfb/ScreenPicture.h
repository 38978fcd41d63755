#ifndef VANTEL2_TESTS_XVFB_SCREENPICTURE_H
#define VANTEL2_TESTS_XVFB_SCREENPICTURE_H

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QSize>

namespace xvfbtest {

/// Whether the icon's picture at `size`, drawn over the background found at the top left corner
/// of each candidate place, appears somewhere in the screenshot (each channel within 3).
bool showsPicture(const QImage& screenshot, const QIcon& icon, const QSize& size = QSize(16, 16));

/// The picture's most saturated opaque colour at `size`: what tells it from the others of its set
/// (the red cross of one, the green waves of another) wherever the style draws it smaller.
QColor signatureColour(const QIcon& icon, const QSize& size);
/// How many pixels of the screenshot lie within `tolerance` of the colour in each channel.
int pixelsOfColour(const QImage& screenshot, const QColor& colour, int tolerance = 40);

} // namespace xvfbtest

#endif
