#ifndef TYK_QT_TOOLWINDOW_H
#define TYK_QT_TOOLWINDOW_H

class QWidget;

namespace tyk {
namespace qt {

/// The application's main window: the top-level widget named "MainWindow"; null when there is
/// none.
QWidget* mainWindow();

/// Makes a top-level window a tool window of the main window that holds `inside` (the
/// application's main window when `inside` is null or lies in none): the window becomes the main
/// window's child tool window (Qt::Tool, which the window system keeps above its owner), then
/// keepWithOwner() holds for it.
void ownToolWindow(QWidget* window, const QWidget* inside = nullptr);

/// A tool window that is already a child window of a main window (a floating dock, say) stays
/// with it: each time it is shown its window system window is made transient for the main
/// window's (a window manager keeps it above the main window and never opens it behind); each
/// time the main window comes to the front it raises its visible tool windows again (for a window
/// manager that does not, or none); and while the tool window has the focus the main window's
/// shortcuts work in it (those of its menus and of its shown tool bars: Save, Quit, ...), except
/// the editing keys (cut, copy, paste, delete, select all, undo and redo), which belong to the
/// window that has the focus.
void keepWithOwner(QWidget* window);

} // namespace qt
} // namespace tyk

#endif
