/*
 * Builds a menu mostly from global actions, whose entries stay the same after construction, and
 * one sub-menu of examples that is refilled on each opening. For that, listExamples() collects the
 * project files of the examples folder, reads the folder's README into a table of texts by file
 * name, makes one entry text per file and sorts by it. Choosing an entry only emits
 * exampleChosen() with the path; opening the project is left to the receiver.
 */
#include "vantel/menu/File.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include "canvo/Actions.h"
#include "canvo/Singletons.h"
#include "tyk/qt/FileHistory.h"
#include "tyk/qt/translation/Manager.h"

namespace vantel {
namespace menu {

File::File(QWidget* parent) : QMenu(parent) {
  canvo::Actions* const actions = canvo::Actions::singleton();
  addAction(&actions->newProjectAction);
  addAction(&actions->openAction);
  _examples = new QMenu(this);
  _examples->setObjectName(QStringLiteral("ExampleMenu"));
  connect(_examples, &QMenu::aboutToShow, this, &File::listExamples);
  addMenu(_examples);
  addAction(&actions->saveAction);
  addAction(&actions->saveAsAction);
  addAction(&actions->protectAction);
  addSeparator();
  _import = new QMenu(this);
  _import->addAction(&actions->importSdfAction);
  addMenu(_import);
  _export = new QMenu(this);
  _export->addAction(&actions->exportProgramAction);
  _export->addAction(&actions->exportProjectAction);
  addMenu(_export);
  addSeparator();
  // The history's menu comes from a singleton and is only shown here; addMenu() does not make this
  // menu its owner.
  addMenu(tyk::qt::FileHistory::singleton().menu());
  addSeparator();
  addAction(&actions->quitAction);
  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          &File::translate);
  // Has to follow the creation of the three sub-menus, which get their titles only here.
  translate();
}

QStringList File::exampleProjects(const QString& folder) {
  QStringList paths;
  const QDir examples(folder);
  for (const QString& name : examples.entryList({QStringLiteral("*.vtp2"), QStringLiteral("*.vtpx")},
                                                QDir::Files | QDir::Readable, QDir::Name)) {
    paths << examples.filePath(name);
  }
  return paths;
}

// Works in two passes: lines are joined into items, then each item is matched against one pattern.
// The item "`a.vtp2`, `b.vtp2` (draft): **Pair**: Runs at 1.5 Hz. More." gives both files the
// title "Pair" and the line "Runs at 1.5 Hz.", as the line ends at the first full stop followed by
// a space or the item's end. Both are marked shared. An item that does not fit is skipped, and a
// file named in two items keeps the later text.
QHash<QString, File::ExampleText> File::exampleTexts(const QString& readme) {
  // An item goes on in the lines indented below it.
  QStringList items;
  for (const QString& line : readme.split(QLatin1Char('\n'))) {
    if (line.startsWith(QLatin1String("- `"))) {
      items << line.mid(2).trimmed();
    } else if (!items.isEmpty() && !items.last().isEmpty() && line.startsWith(QLatin1String("  ")) &&
               !line.trimmed().isEmpty()) {
      items.last() += QLatin1Char(' ') + line.trimmed();
    } else if (!items.isEmpty() && !items.last().isEmpty()) {
      // The empty string closes the item: indented lines after a blank or unindented one are no
      // longer joined to it. It cannot match the pattern below, so it yields no text.
      items << QString();
    }
  }
  // Names are joined by commas and "and" (in the German README "und").
  static const QRegularExpression head(
      QStringLiteral("^((?:`[^`]+`(?:, | and | und )?)+)(?: \\([^)]*\\))?: \\*\\*([^*]+)\\*\\*: (.+?\\.)(?: |$)"));
  static const QRegularExpression name(QStringLiteral("`([^`]+)`"));
  QHash<QString, ExampleText> texts;
  for (const QString& item : items) {
    const QRegularExpressionMatch match = head.match(item);
    if (!match.hasMatch()) {
      continue;
    }
    QStringList files;
    for (auto names = name.globalMatch(match.captured(1)); names.hasNext();) {
      files << names.next().captured(1);
    }
    for (const QString& file : files) {
      // Projects described together are told apart by their file names.
      texts.insert(file,
                   ExampleText{match.captured(2).trimmed(), match.captured(3).trimmed(), files.size() > 1});
    }
  }
  return texts;
}

// For the file "a.vtp2" with the title "Pair", the line "Runs." and shared set, the result is
// "Pair: Runs. (a.vtp2)".
QString File::exampleEntry(const QString& fileName, const QHash<QString, ExampleText>& texts) {
  const auto found = texts.constFind(fileName);
  if (found == texts.constEnd()) {
    return fileName;
  }
  QString entry = found->title + QStringLiteral(": ") + found->line;
  if (found->shared) {
    entry += QStringLiteral(" (%1)").arg(fileName);
  }
  // A menu entry's text takes "&" for its shortcut.
  return entry.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void File::listExamples() {
  _examples->clear();
  _examples->setToolTipsVisible(true);
  const QString folder = canvo::resolveFolder(QSettings().value(QStringLiteral("examplesdir")).toString());
  const QStringList paths = exampleProjects(folder);
  // The titles in the chosen language where the folder has them (README_de.md), else README.md's.
  const QString language = tyk::qt::translation::Manager::singleton().currentLanguageString();
  QFile readme(QDir(folder).filePath(QStringLiteral("README_%1.md").arg(language)));
  // For the language "de" the name tried first is README_de.md. If neither file can be opened, the
  // table stays empty and the entries show plain file names.
  if (language.isEmpty() || !readme.exists()) {
    readme.setFileName(QDir(folder).filePath(QStringLiteral("README.md")));
  }
  const QHash<QString, ExampleText> texts = readme.open(QIODevice::ReadOnly)
                                                ? exampleTexts(QString::fromUtf8(readme.readAll()))
                                                : QHash<QString, ExampleText>();
  // In the order of what the user reads.
  QList<QPair<QString, QString>> entries;
  for (const QString& path : paths) {
    entries.append({exampleEntry(QFileInfo(path).fileName(), texts), path});
  }
  // Entries that differ only in case count as equal; the stable sort leaves them in the file name
  // order of exampleProjects().
  std::stable_sort(entries.begin(), entries.end(),
                   [](const QPair<QString, QString>& a, const QPair<QString, QString>& b) {
                     return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
                   });
  for (const auto& shown : entries) {
    const QString& path = shown.second;
    const QString fileName = QFileInfo(path).fileName();
    QAction* const entry = _examples->addAction(shown.first);
    entry->setToolTip(fileName);
    entry->setData(fileName);
    // The path is captured by value, because the local list it comes from is gone when the entry
    // is triggered.
    connect(entry, &QAction::triggered, this, [this, path] { emit exampleChosen(path); });
  }
  if (paths.isEmpty()) {
    _examples->addAction(tr("No examples in %1").arg(QDir::toNativeSeparators(folder)))->setEnabled(false);
  }
}

void File::translate() {
  setTitle(tr("&File"));
  _examples->setTitle(tr("Open &Example"));
  _import->setTitle(tr("&Import"));
  _export->setTitle(tr("&Export"));
}

} // namespace menu
} // namespace vantel
