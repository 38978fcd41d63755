#include "vantel/menu/File.h"

#include <QDir>
#include <QFileInfo>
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
  addMenu(tyk::qt::FileHistory::singleton().menu());
  addSeparator();
  addAction(&actions->quitAction);
  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          &File::translate);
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

void File::listExamples() {
  _examples->clear();
  const QString folder = canvo::resolveFolder(QSettings().value(QStringLiteral("examplesdir")).toString());
  const QStringList paths = exampleProjects(folder);
  for (const QString& path : paths) {
    QAction* const entry = _examples->addAction(QFileInfo(path).fileName());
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
