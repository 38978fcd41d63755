#include "tyk/qt/ToolWindow.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace tyk {
namespace qt {

namespace {

const char* const KeeperName = "tyk_qt_ToolWindowKeeper";
const char* const RaiserName = "tyk_qt_ToolWindowRaiser";

// The main window that owns a tool window: the window of its parent.
QWidget* ownerOf(const QWidget* window) {
  QWidget* const parent = window->parentWidget();
  QWidget* const owner = parent ? parent->window() : nullptr;
  return owner != window ? owner : nullptr;
}

bool isToolWindow(const QWidget* widget) {
  const Qt::WindowType type = widget->windowType();
  return widget->isWindow() && (type == Qt::Window || type == Qt::Tool);
}

// The keys that act on what the focused window shows: they are never taken from the main window.
bool isEditingKey(const QKeySequence& key) {
  static const QList<QKeySequence::StandardKey> editing{
      QKeySequence::Cut,       QKeySequence::Copy, QKeySequence::Paste, QKeySequence::Delete,
      QKeySequence::SelectAll, QKeySequence::Undo, QKeySequence::Redo};
  for (const QKeySequence::StandardKey standard : editing) {
    if (QKeySequence::keyBindings(standard).contains(key)) {
      return true;
    }
  }
  return false;
}

void collectMenu(const QMenu* menu, QSet<QAction*>& found, int depth);

void collectAction(QAction* action, QSet<QAction*>& found, int depth) {
  if (action->menu()) {
    collectMenu(action->menu(), found, depth + 1);
  }
  if (action->shortcutContext() != Qt::WindowShortcut) {
    return;
  }
  for (const QKeySequence& key : action->shortcuts()) {
    if (!key.isEmpty() && !isEditingKey(key)) {
      found.insert(action);
      return;
    }
  }
}

void collectMenu(const QMenu* menu, QSet<QAction*>& found, int depth) {
  if (depth > 8) {
    return;
  }
  for (QAction* action : menu->actions()) {
    collectAction(action, found, depth);
  }
}

// The shortcuts that work in the main window now: those of the actions of its visible widgets
// (its menus' included), where the shortcut counts for the whole window.
QSet<QAction*> windowShortcuts(QWidget* owner) {
  QSet<QAction*> found;
  QList<QWidget*> widgets = owner->findChildren<QWidget*>();
  widgets.prepend(owner);
  for (QWidget* widget : widgets) {
    if (widget->window() != owner || !widget->isVisible()) {
      continue;
    }
    for (QAction* action : widget->actions()) {
      collectAction(action, found, 0);
    }
  }
  return found;
}

// On the main window: raises its visible tool windows each time it comes to the front.
class Raiser : public QObject {
public:
  explicit Raiser(QWidget* owner) : QObject(owner), _owner(owner) {
    setObjectName(QLatin1String(RaiserName));
    owner->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == _owner && event->type() == QEvent::WindowActivate) {
      for (QWidget* widget : _owner->findChildren<QWidget*>()) {
        if (isToolWindow(widget) && widget->isVisible() && ownerOf(widget) == _owner) {
          widget->raise();
        }
      }
    }
    return false;
  }

private:
  QWidget* _owner;
};

// On a tool window: its transient parent when shown, the main window's shortcuts when it has the
// focus.
class Keeper : public QObject {
public:
  explicit Keeper(QWidget* window) : QObject(window), _window(window) {
    setObjectName(QLatin1String(KeeperName));
    window->installEventFilter(this);
    // A tool window's shortcuts are its owner's too (Qt lets the main window's shortcuts work in its
    // tool windows): the editing keys are taken back for the widget with the focus.
    QCoreApplication::instance()->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride) {
      const auto* const widget = qobject_cast<const QWidget*>(watched);
      const auto* const key = static_cast<const QKeyEvent*>(event);
      if (widget && widget->window() == _window &&
          isEditingKey(QKeySequence(static_cast<int>(key->modifiers()) | key->key()))) {
        // Accepted: no shortcut takes the key; it goes to the widget with the focus.
        event->accept();
        return true;
      }
    }
    if (watched != _window) {
      // A widget between the window and its main window moved to another parent (a project's tab
      // placed into the main window): the main window may be another one now.
      if (event->type() == QEvent::ParentChange && _window->isVisible() && _watched.contains(watched)) {
        QTimer::singleShot(0, this, [this] { belong(); });
      }
      return false;
    }
    switch (event->type()) {
    case QEvent::Show:
      belong();
      break;
    case QEvent::WindowActivate:
    case QEvent::ShortcutOverride:
      // The main window's set changes with its current project and tab: taken anew before a key
      // is looked up.
      borrowShortcuts();
      break;
    default:
      break;
    }
    return false;
  }

private:
  void belong() {
    watchAncestors();
    QWidget* const owner = ownerOf(_window);
    // A window shown while its parent is not yet in the main window (the dock of a tab being
    // built for a project that is opened) finds its main window once the tab is placed.
    if (!owner || !owner->windowHandle() || !owner->isVisible()) {
      if (_window->isVisible() && _tries++ < 100) {
        QTimer::singleShot(20, this, [this] { belong(); });
      }
      return;
    }
    _tries = 0;
    if (!owner->findChild<Raiser*>(QLatin1String(RaiserName), Qt::FindDirectChildrenOnly)) {
      new Raiser(owner);
    }
    // A window made while its parent was not yet in the main window (a dock of a tab being
    // built) was left transient for no window, or for one that is gone.
    QWindow* const handle = _window->windowHandle();
    QWindow* const ownerHandle = owner->windowHandle();
    if (!handle || !ownerHandle || handle->transientParent() == ownerHandle) {
      return;
    }
    handle->setTransientParent(ownerHandle);
    // The window system learns a window's owner when the window is shown (on X11 its
    // WM_TRANSIENT_FOR): a window already on the screen is shown anew, where it is.
    if (_window->isVisible() && !_reshowing) {
      _reshowing = true;
      const QRect place = _window->geometry();
      _window->hide();
      _window->setGeometry(place);
      _window->show();
      _reshowing = false;
    }
  }

  // Each widget between the window and its main window tells of a new parent of its own.
  void watchAncestors() {
    for (QWidget* ancestor = _window->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
      if (!_watched.contains(ancestor)) {
        _watched.insert(ancestor);
        ancestor->installEventFilter(this);
        connect(ancestor, &QObject::destroyed, this, [this, ancestor] { _watched.remove(ancestor); });
      }
    }
  }

  void borrowShortcuts() {
    QWidget* const owner = ownerOf(_window);
    const QSet<QAction*> wanted = owner ? windowShortcuts(owner) : QSet<QAction*>();
    for (const QPointer<QAction>& action : _borrowed) {
      if (action && !wanted.contains(action.data())) {
        _window->removeAction(action);
      }
    }
    _borrowed.clear();
    const QList<QAction*> own = _window->actions();
    for (QAction* action : wanted) {
      if (!own.contains(action)) {
        _window->addAction(action);
      }
      _borrowed.append(action);
    }
  }

  QWidget* _window;
  QList<QPointer<QAction>> _borrowed;
  /// How often belong() has waited for the main window.
  int _tries = 0;
  /// While belong() shows the window anew.
  bool _reshowing = false;
  /// The window's ancestors, watched for a new parent.
  QSet<QObject*> _watched;
};

} // namespace

QWidget* mainWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == QLatin1String("MainWindow")) {
      return widget;
    }
  }
  return nullptr;
}

void ownToolWindow(QWidget* window, const QWidget* inside) {
  QWidget* owner = inside ? inside->window() : nullptr;
  if (!owner || owner == window) {
    owner = mainWindow();
  }
  // A tool window: the kind of window the window system keeps above its owner (on X11 only such
  // a window gets WM_TRANSIENT_FOR; a plain one is stacked like any other).
  if (owner && owner != window && (window->parentWidget() != owner || window->windowType() != Qt::Tool)) {
    const bool visible = window->isVisible();
    window->setParent(owner, Qt::Tool);
    if (visible) {
      window->show();
    }
  } else if (!window->isWindow()) {
    window->setWindowFlags(Qt::Tool);
  }
  keepWithOwner(window);
}

void keepWithOwner(QWidget* window) {
  if (!window->findChild<Keeper*>(QLatin1String(KeeperName), Qt::FindDirectChildrenOnly)) {
    new Keeper(window);
  }
}

} // namespace qt
} // namespace tyk
