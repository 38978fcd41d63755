#ifndef VANTEL2_TESTS_MENU_BARFIXTURE_H
#define VANTEL2_TESTS_MENU_BARFIXTURE_H

#include <QPointF>
#include <QPointer>
#include <QStringList>

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>

#include "EditorTestSupport.h"
#include "canvo/project/Project.h"
#include "canvo/project/View.h"
#include "canvo/sdf/model/ActorItem.h"

class QMenu;

namespace canvo {
namespace sdf {
namespace model {
class Model;
}
} // namespace sdf
} // namespace canvo

namespace menutest {

/// A new project (chart, one subprogram, the generic device) made by the project manager, active,
/// in a program view of its own that is shown.
class BarFixture : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  /// The project's one subprogram, opened in its tab and made the current tab.
  boost::shared_ptr<canvo::sdf::model::Model> raiseSubprogram();
  /// An addition block placed in the subprogram.
  canvo::sdf::model::ActorItemPtr addAddition(const boost::shared_ptr<canvo::sdf::model::Model>& model,
                                              const QPointF& at);

  editortest::DisplayActionsGuard displayActions;
  QPointer<canvo::project::Project> project;
  QPointer<canvo::project::View> view;
};

/// Opens the menu as a click on its title would (its aboutToShow runs), and closes it (its
/// aboutToHide runs).
void openMenu(QMenu* menu);
void closeMenu(QMenu* menu);
/// The entries' texts, "-" for a separator, a sub-menu as "title>".
QStringList entryTexts(const QMenu* menu);

} // namespace menutest

#endif
