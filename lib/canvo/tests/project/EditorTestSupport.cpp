/*
 * Gives the editor tests their shared helpers: log capture, saved and restored display actions,
 * small file and project text edits, and a search for widget texts that do not fit. The two
 * classes work by scope: the constructor takes hold of something shared by the whole program and
 * the destructor gives it back. Captured log lines pass from the log's receiver into one list
 * guarded by a mutex, from which the queries take copies. The search for cut texts only measures
 * what is visible, so a window must be shown and laid out before it is asked.
 */
#include "EditorTestSupport.h"

#include <mutex>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QStatusBar>
#include <QTabBar>
#include <QTreeView>

#include "canvo/Actions.h"

namespace editortest {

namespace {
// One list for the whole program, since the receiver carries no reference to its LogCapture. Only
// one capture should live at a time: a second would empty the list of the first, and each message
// would then be filed twice.
std::mutex linesMutex;
std::vector<std::string> capturedLines;
} // namespace

LogCapture::LogCapture() {
  {
    // Lines of an earlier capture are dropped here, not when that capture ends.
    std::lock_guard<std::mutex> lock(linesMutex);
    capturedLines.clear();
  }
  // Registered without the lines' lock: the log calls the receiver with its own lock held.
  _id = tessil::Log::registerReceiver(
      [](tessil::Log::LogMessageVerbosity, const std::string& text) {
        // The order of locks is the log's, then this one. Registering with this lock held would
        // reverse it, and two threads could then wait for each other.
        std::lock_guard<std::mutex> inner(linesMutex);
        capturedLines.push_back(text);
      },
      tessil::Log::VerbosityNote);
}

LogCapture::~LogCapture() { tessil::Log::unregisterReceiver(_id); }

std::vector<std::string> LogCapture::lines() const {
  std::lock_guard<std::mutex> lock(linesMutex);
  // A copy, so the caller can walk the lines while other threads go on logging.
  return capturedLines;
}

bool LogCapture::contains(const std::string& text) const {
  // Each line is searched by itself, on a copy taken at the call: a text spread over two messages
  // is not found.
  for (const std::string& line : lines()) {
    if (line.find(text) != std::string::npos) {
      return true;
    }
  }
  return false;
}

QString schemaDir() { return QStringLiteral(EDITOR_INSTALL_DIR "/schema"); }

QByteArray readFile(const QString& path) {
  QFile file(path);
  // A file that cannot be opened reads as empty, just like one without content.
  if (!file.open(QIODevice::ReadOnly)) {
    return QByteArray();
  }
  return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // Opening for writing empties an existing file, so the bytes replace its content.
  if (file.open(QIODevice::WriteOnly)) {
    file.write(bytes);
  }
}

QByteArray withEmptyLayout(QByteArray project) {
  const int layout = project.indexOf("<md:layout>");
  // Everything from the layout on is cut off, or, without a layout, from the last closing model
  // tag; the line below puts back an empty layout and that tag. The text must hold one of the two.
  project.truncate(layout >= 0 ? layout : project.lastIndexOf("</md:model>"));
  return project.append("<md:layout><md:sdfs/><md:sfcs/></md:layout></md:model>\n");
}

namespace {
// The guard pairs saved states with actions by position, so the order must be the same at each
// call.
std::vector<QAction*> displayActions() {
  canvo::Actions& actions = *canvo::Actions::singleton();
  return {&actions.showDataAction, &actions.showToolTipsAction, &actions.dynamicHelpAction};
}
} // namespace

DisplayActionsGuard::DisplayActionsGuard() {
  for (QAction* action : displayActions()) {
    _states.emplace_back(action->isEnabled(), action->isChecked());
  }
}

DisplayActionsGuard::~DisplayActionsGuard() {
  const std::vector<QAction*> actions = displayActions();
  for (std::size_t i = 0; i < actions.size(); ++i) {
    // Actions are shared by all tests of the program, so a state left changed would reach the next
    // test.
    actions[i]->setEnabled(_states[i].first);
    actions[i]->setChecked(_states[i].second);
  }
}

QStringList driveSystemPortTips() {
  return {"vx_set (float): forward speed set-point in mm/s",
          "vy_set (float): sideways speed set-point in mm/s (positive to the left)",
          "omega_set (float): turn rate set-point in deg/s (positive counter-clockwise)",
          "vx (float): measured forward speed in mm/s",
          "vy (float): measured sideways speed in mm/s",
          "omega (double): measured turn rate in deg/s"};
}

// Each entry reads "kind: text", and an empty result means nothing was cut. Hidden widgets are
// passed over, as is `top` itself, since just its descendants are searched.
std::vector<std::string> cutTexts(const QWidget& top) {
  std::vector<std::string> cut;
  const auto note = [&cut](const char* kind, const QString& text) {
    cut.push_back(std::string(kind) + ": " + text.toStdString());
  };
  for (const QLabel* label : top.findChildren<QLabel*>()) {
    // A label with word wrap breaks its text into more lines, so its width says nothing about a
    // cut.
    if (label->isVisible() && !label->wordWrap() && !label->text().isEmpty() &&
        label->sizeHint().width() > label->width()) {
      note("label", label->text());
    }
  }
  for (const QAbstractButton* button : top.findChildren<QAbstractButton*>()) {
    if (button->isVisible() && !button->text().isEmpty() && button->sizeHint().width() > button->width()) {
      note("button", button->text());
    }
  }
  for (const QGroupBox* box : top.findChildren<QGroupBox*>()) {
    // Allows 16 pixels beside the title: one of 90 pixels needs a box at least 106 wide.
    if (box->isVisible() && box->fontMetrics().horizontalAdvance(box->title()) + 16 > box->width()) {
      note("box", box->title());
    }
  }
  for (const QComboBox* list : top.findChildren<QComboBox*>()) {
    if (list->isVisible() && !list->isEditable() && list->minimumSizeHint().width() > list->width()) {
      note("list", list->currentText());
    }
  }
  // A tab whose rectangle is shorter than its text (and icon) along the text shows it elided.
  for (const QTabBar* bar : top.findChildren<QTabBar*>()) {
    if (!bar->isVisible()) {
      continue;
    }
    for (int i = 0; i < bar->count(); ++i) {
      const QString text = QString(bar->tabText(i)).remove(QLatin1Char('&'));
      const int icon = bar->tabIcon(i).isNull() ? 0 : bar->iconSize().width() + 4;
      const bool across = bar->shape() == QTabBar::RoundedNorth || bar->shape() == QTabBar::RoundedSouth ||
                          bar->shape() == QTabBar::TriangularNorth || bar->shape() == QTabBar::TriangularSouth;
      // On bars at the left or right side the text runs along the tab's height. A text of 80
      // pixels with a 16 pixel icon needs 100, so a tab 95 long is noted.
      const int room = across ? bar->tabRect(i).width() : bar->tabRect(i).height();
      if (bar->isTabVisible(i) && bar->fontMetrics().horizontalAdvance(text) + icon > room) {
        note("tab", text);
      }
    }
  }
  for (const QHeaderView* header : top.findChildren<QHeaderView*>()) {
    if (!header->isVisible() || header->orientation() != Qt::Horizontal || !header->model()) {
      continue;
    }
    for (int section = 0; section < header->count(); ++section) {
      const QString text = header->model()->headerData(section, Qt::Horizontal).toString();
      // The header's own measure of the section's text with its margins.
      const int needed = header->sectionSizeHint(section);
      if (!header->isSectionHidden(section) && !text.isEmpty() && needed > header->sectionSize(section)) {
        note("column", QStringLiteral("%1 (%2 of %3 pixels)").arg(text).arg(header->sectionSize(section)).arg(needed));
      }
    }
  }
  // A tree's item narrower than its icon and text, or reaching past the tree's right edge, shows
  // the text elided or cut.
  for (const QTreeView* tree : top.findChildren<QTreeView*>()) {
    if (!tree->isVisible() || !tree->model()) {
      continue;
    }
    const QRect room = tree->viewport()->rect();
    // Walks down the rows as shown, from the topmost one in view; an empty tree gives an invalid
    // index and ends at once.
    for (QModelIndex index = tree->indexAt(QPoint(1, 1)); index.isValid(); index = tree->indexBelow(index)) {
      const QRect item = tree->visualRect(index);
      if (item.top() > room.bottom()) {
        break;
      }
      // Only the part inside the viewport counts: an item from 40 to 199 in a viewport ending at
      // 149 has 110 pixels, too few for a hint of 120.
      if (qMin(item.right(), room.right()) - item.left() + 1 < tree->sizeHintForIndex(index).width()) {
        note("item", index.data().toString());
      }
    }
  }
  // The message stands left of the size grip, a few pixels in.
  const auto bars = top.findChildren<QStatusBar*>();
  for (const QStatusBar* bar : bars) {
    // Allows 24 pixels beside the message, so one of 200 pixels needs a bar at least 224 wide.
    if (bar->isVisible() && !bar->currentMessage().isEmpty() &&
        bar->fontMetrics().horizontalAdvance(bar->currentMessage()) + 24 > bar->width()) {
      note("status", bar->currentMessage());
    }
  }
  return cut;
}

} // namespace editortest
