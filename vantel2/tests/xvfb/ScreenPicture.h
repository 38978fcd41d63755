#ifndef VANTEL2_TESTS_XVFB_SCREENPICTURE_H
#define VANTEL2_TESTS_XVFB_SCREENPICTURE_H

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QSize>

class QWidget;

namespace xvfbtest {

/// Whether the icon's picture at `size`, drawn over the background found at the top left corner
/// of each candidate place, appears somewhere in the screenshot (each channel within 3).
bool showsPicture(const QImage& screenshot, const QIcon& icon, const QSize& size = QSize(16, 16));

/// The picture's most saturated opaque colour at `size`: what tells it from the others of its set
/// (the red cross of one, the green waves of another) wherever the style draws it smaller.
QColor signatureColour(const QIcon& icon, const QSize& size);
/// How many pixels of the screenshot lie within `tolerance` of the colour in each channel.
int pixelsOfColour(const QImage& screenshot, const QColor& colour, int tolerance = 40);

/// Whether the X server stacks the top-level window `upper` above `lower` (both shown): what the
/// screen shows where they overlap. Asked with xwininfo, which lists the root's children from the
/// top of the stack down; false when either window is not listed.
bool isStackedAbove(const QWidget* upper, const QWidget* lower);

/// Whether a window manager would keep the tool window above the main window: its window is
/// transient for the main window's.
bool belongsTo(const QWidget* tool, const QWidget* mainWindow);

/// Whether the X server holds the tool window as the main window's, as a window manager reads it:
/// the tool window's WM_TRANSIENT_FOR (asked with xprop) names the main window's window. Together
/// with belongsTo(): the owner Qt knows is the one the window system was told of.
bool isTransientFor(const QWidget* tool, const QWidget* mainWindow);

} // namespace xvfbtest

#endif
