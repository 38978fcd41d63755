/*
 * Shows task steps as a list with the newest on top and an icon for each kind. addLogEntry puts a
 * row in and remembers it in _newest, which append, currentText and the timer then work on. For a
 * running entry the timer swaps two cog pictures until the next entry stops it. The icons are
 * shared by all lists and built on first use.
 */
#include "vantel/LogList.h"

#include <array>

#include <QCoreApplication>
#include <QIcon>
#include <QTimer>

#include "vantel/SplashBackground.h"

namespace vantel {

namespace {

// The order has to match the file list in icon(), and IconCount stays last because it gives the
// array its size.
enum IconIndex { FineIcon, InfoIcon, WarningIcon, ErrorIcon, Cog0Icon, Cog1Icon, IconCount };

std::array<QIcon*, IconCount> icons{};

void releaseIcons() {
  for (QIcon*& icon : icons) {
    delete icon;
    icon = nullptr;
  }
}

const QIcon& icon(IconIndex index) {
  // The first slot stands for the whole set, as all icons are made together. After releaseIcons it
  // is null again, so a later call would build the set anew.
  if (!icons[FineIcon]) {
    initResources();
    const char* const files[IconCount] = {":/images/accept.png", ":/images/info.png", ":/images/warning.png",
                                          ":/images/cancel.png", ":/images/cog0.png", ":/images/cog1.png"};
    for (int i = 0; i < IconCount; ++i) {
      icons[i] = new QIcon(QString::fromLatin1(files[i]));
    }
    // Qt runs this routine while the application object is being destroyed, so the pictures do not
    // outlive it.
    qAddPostRoutine(releaseIcons);
  }
  return *icons[index];
}

} // namespace

const QIcon& LogList::iconFine() { return icon(FineIcon); }
const QIcon& LogList::iconInfo() { return icon(InfoIcon); }
const QIcon& LogList::iconWarning() { return icon(WarningIcon); }
const QIcon& LogList::iconError() { return icon(ErrorIcon); }
const QIcon& LogList::iconRunning(int frame) { return icon(frame == 0 ? Cog0Icon : Cog1Icon); }

const QIcon& LogList::iconFor(LogEntry::Type type) {
  switch (type) {
  case LogEntry::Fine:
    return iconFine();
  case LogEntry::Warning:
    return iconWarning();
  case LogEntry::Error:
    return iconError();
  case LogEntry::Running:
    return iconRunning(0);
  case LogEntry::Info:
  default:
    return iconInfo();
  }
}

LogList::LogList(QWidget* parent) : QListWidget(parent), _runningTimer(new QTimer(this)) {
  _runningTimer->setInterval(500);
  connect(_runningTimer, &QTimer::timeout, this, &LogList::on_runningTimer_timeout);
  setSelectionMode(QAbstractItemView::NoSelection);
  setWordWrap(true);
  // Laying out only the visible rows keeps a new top line cheap however long the log grows.
  setLayoutMode(QListView::Batched);
  setBatchSize(50);
  // The newest line is forgotten with the rows that take it, so that `append` never reaches a
  // deleted item when the list is cleared from outside.
  connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] { _newest = nullptr; });
  connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
          [this](const QModelIndex&, int first, int last) {
            const int newestRow = _newest ? row(_newest) : -1;
            if (newestRow >= first && newestRow <= last) {
              _newest = nullptr;
            }
          });
}

void LogList::addLogEntry(const LogEntry& entry) {
  // Stopped first, since the timer draws on _newest, which is about to become another row.
  stopRunningTimer();
  auto* const item = new QListWidgetItem(iconFor(entry.type), entry.text);
  item->setFlags(Qt::ItemIsEnabled);
  insertItem(0, item);
  _newest = item;
  if (entry.type == LogEntry::Running) {
    startRunningTimer();
  }
  scrollToItem(item);
}

void LogList::append(const QString& text) {
  if (!_newest) {
    return;
  }
  QString line = _newest->text();
  // With steps of "....", a line of 9 letters grows to 9 + 23 * 4 = 101 characters; the next call
  // finds it above 99, takes the dots out and leaves the 9 letters. The text given to that call is
  // not added.
  if (line.size() > 99) {
    line.remove(QStringLiteral("...."));
  } else {
    line += text;
  }
  _newest->setText(line);
}

QString LogList::currentText() const { return _newest ? _newest->text() : QString(); }

void LogList::startRunningTimer() {
  _frame = 0;
  _runningTimer->start();
}

void LogList::stopRunningTimer() { _runningTimer->stop(); }

bool LogList::isRunning() const { return _runningTimer->isActive(); }

QSize LogList::sizeHint() const { return QSize(300, 150); }

void LogList::on_runningTimer_timeout() {
  _frame = (_frame + 1) % 2;
  if (_newest) {
    _newest->setIcon(iconRunning(_frame));
  }
}

} // namespace vantel
