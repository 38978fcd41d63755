#ifndef TYK_QT_WINDOWPLACE_H
#define TYK_QT_WINDOWPLACE_H

#include <QRect>
#include <QSize>

class QWidget;

namespace tyk {
namespace qt {

/// The work area of the main window that holds `inside` (its central widget, below its menu and
/// tool bars) in screen coordinates; empty when `inside` lies in no main window with one.
QRect workArea(const QWidget* inside);

/// The drawing area of the main window that holds `inside`: the largest graphics view shown in
/// its work area (the diagram or the chart, away from the library and the variable table), in
/// screen coordinates; the work area itself when it shows none.
QRect drawingArea(const QWidget* inside);

/// Where a tool window of the given frame size opens first, so that it covers none of the main
/// window's controls (its menu, tool bars, library and variable table): beside the main window's
/// frame, right of it (else left of it), level with the work area's top, when the screen has room
/// there; otherwise over the drawing area's far (bottom right) corner, made smaller where the
/// drawing area is smaller than the window. The place stays on the screen; it never starts above
/// the work area's top and is made shorter where the screen below that top is shorter than the
/// window. An empty work area or screen leaves the size at the screen's top left corner (or at
/// 0, 0).
QRect toolWindowPlace(const QRect& workArea, const QRect& drawingArea, const QRect& mainFrame,
                      const QSize& frame, const QRect& screen);

/// Moves (and if need be shrinks) the top-level window to its first place beside the main window
/// that holds `owner` or over its drawing area; nothing when there is none.
void placeToolWindow(QWidget* window, const QWidget* owner);

} // namespace qt
} // namespace tyk

#endif
