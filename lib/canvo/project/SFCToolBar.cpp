/*
 * Fills the tab's tool bar with the insert actions the tab owns, so whatever the tab changes on an
 * action shows here, and retitles the bar on language changes.
 */
#include "canvo/project/SFCToolBar.h"

#include "canvo/project/SFCView.h"
#include "tyk/qt/translation/Manager.h"

namespace canvo {
namespace project {

SFCToolBar::SFCToolBar(SFCView* tab) : QToolBar(tab) {
  setMovable(false);
  for (QAction* action : tab->insertActions()) {
    addAction(action);
  }
  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          &SFCToolBar::translate);
  translate();
}

void SFCToolBar::translate() { setWindowTitle(tr("Main program tools")); }

} // namespace project
} // namespace canvo
