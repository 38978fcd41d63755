#include "vantel/menu/File.h"

#include "canvo/Actions.h"
#include "tyk/qt/FileHistory.h"
#include "tyk/qt/translation/Manager.h"

namespace vantel {
namespace menu {

File::File(QWidget* parent) : QMenu(parent) {
  canvo::Actions* const actions = canvo::Actions::singleton();
  addAction(&actions->newProjectAction);
  addAction(&actions->openAction);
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

void File::translate() {
  setTitle(tr("&File"));
  _import->setTitle(tr("&Import"));
  _export->setTitle(tr("&Export"));
}

} // namespace menu
} // namespace vantel
