/*
 * Joins a tree model, its view and a stack of page widgets into one settings dialog. Adding a page
 * puts it in both the stack and the tree, and a click in the tree finds the page through its index
 * and raises it. Accepting asks the pages in stack order and lets one of them veto the close. The
 * window geometry is read in the constructor and written on accept and reject, which also enables
 * the opening action again.
 */
#include "tyk/qt/gui/option/Dialog.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QEvent>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "tyk/qt/gui/option/Page.h"
#include "tyk/qt/gui/option/Tree.h"
#include "tyk/qt/gui/option/TreeItem.h"
#include "tyk/qt/translation/Manager.h"

namespace tyk {
namespace qt {
namespace gui {
namespace option {

namespace {

const char* const group = "gui_option";

// A missing value, a value of another type or a size such as 0 x 300 gives 400 x 300.
QSize storedSize(const QVariant& value) {
  const QSize size = value.userType() == QMetaType::QSize ? value.toSize() : QSize();
  return size.width() > 0 && size.height() > 0 ? size : QSize(400, 300);
}

QPoint storedPos(const QVariant& value) {
  return value.userType() == QMetaType::QPoint ? value.toPoint() : QPoint(200, 200);
}

// Stored sizes that are no list of non-negative numbers with a positive sum give the default.
QList<int> storedSplit(const QVariant& value) {
  QList<int> sizes;
  qint64 sum = 0;
  for (const QVariant& entry : value.toList()) {
    bool ok = false;
    const int size = entry.toInt(&ok);
    // One bad entry discards the whole list: 100 and -1 give 150 and 250, not 100 alone.
    if (!ok || size < 0) {
      return {150, 250};
    }
    sizes << size;
    sum += size;
  }
  if (sizes.isEmpty() || sum <= 0) {
    return {150, 250};
  }
  return sizes;
}

} // namespace

Dialog::Dialog(QWidget* parent, QAction* openingAction)
    : QDialog(parent), _tree(new Tree(this)), _splitter(new QSplitter(this)),
      _treeView(new QTreeView(_splitter)), _pages(new QStackedWidget(_splitter)),
      _buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)),
      _openingAction(openingAction) {
  // Closing deletes the dialog, so it has to be created with new.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  if (parent) {
    parent->installEventFilter(this);
  }
  if (_openingAction) {
    _openingAction->setEnabled(false);
  }

  _treeView->setModel(_tree);
  _treeView->setHeaderHidden(true);
  _treeView->setMinimumWidth(200);
  _splitter->setChildrenCollapsible(false);
  _splitter->addWidget(_treeView);
  _splitter->addWidget(_pages);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(_splitter);
  layout->addWidget(_buttons);

  connect(_treeView, &QTreeView::clicked, this, &Dialog::on_treeView_clicked);
  connect(_buttons, &QDialogButtonBox::accepted, this, &Dialog::accept);
  connect(_buttons, &QDialogButtonBox::rejected, this, &Dialog::reject);

  // Comes after both widgets are in the splitter, because setSizes assigns the widths by position.
  restoreGeometry();
  connect(&translation::Manager::singleton(), &translation::Manager::languageChanged, this,
          &Dialog::translate);
  translate();
}

TreeItem* Dialog::addDir(const char* context, const char* sourceText) {
  return _tree->addDir(QString::fromLatin1(context), QString::fromLatin1(sourceText));
}

// The stack becomes the page's Qt parent and so deletes it; the tree merely keeps a pointer.
void Dialog::addPage(Page* page, TreeItem* folder) {
  _pages->addWidget(page);
  _tree->addPage(page, folder);
}

void Dialog::accept() {
  for (int i = 0; i < _pages->count(); ++i) {
    auto* page = qobject_cast<Page*>(_pages->widget(i));
    // A refusal stops the loop but undoes nothing: if the second of three pages refuses, the first
    // has already finished and the third is not asked.
    if (page && !page->finish()) {
      return;
    }
  }
  storeGeometry();
  QDialog::accept();
}

void Dialog::reject() {
  storeGeometry();
  QDialog::reject();
}

void Dialog::translate() {}

void Dialog::on_treeView_clicked(const QModelIndex& index) {
  if (Page* page = _tree->page(index)) {
    _pages->setCurrentWidget(page);
  }
}

// The first page is selected here because the tree is still empty while the constructor runs.
void Dialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  _treeView->setCurrentIndex(_tree->firstPage());
}

bool Dialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent() && event->type() == QEvent::Close) {
    reject();
  }
  return QDialog::eventFilter(watched, event);
}

void Dialog::restoreGeometry() {
  QSettings settings;
  settings.beginGroup(QLatin1String(group));
  resize(storedSize(settings.value(QStringLiteral("size"))));
  move(storedPos(settings.value(QStringLiteral("pos"))));
  _splitter->setSizes(storedSplit(settings.value(QStringLiteral("splitter"))));
}

void Dialog::storeGeometry() {
  QSettings settings;
  settings.beginGroup(QLatin1String(group));
  settings.setValue(QStringLiteral("size"), size());
  settings.setValue(QStringLiteral("pos"), pos());
  QVariantList sizes;
  for (int size : _splitter->sizes()) {
    sizes << size;
  }
  settings.setValue(QStringLiteral("splitter"), sizes);
  // The guarded pointer is null when the action was deleted before the dialog closed.
  if (_openingAction) {
    _openingAction->setEnabled(true);
  }
}

} // namespace option
} // namespace gui
} // namespace qt
} // namespace tyk
