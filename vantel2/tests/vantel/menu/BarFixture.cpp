/*
 * Gives the menu tests a real project shown in a program view, and helpers that place a block and
 * open, close and read a menu. SetUp has to run first, since raiseSubprogram reads the project and
 * view it sets, and addAddition takes the model that raiseSubprogram returns. TearDown deletes the
 * view and with it the project.
 */
#include "BarFixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include "canvo/project/Device.h"
#include "canvo/project/Manager.h"
#include "canvo/sdf/model/Model.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/Model.h"

namespace menutest {

void BarFixture::SetUp() {
  project = canvo::project::Manager::singleton()->createNewProject();
  ASSERT_TRUE(project);
  view = new canvo::project::View(project);
  view->resize(900, 600);
  view->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
}

void BarFixture::TearDown() {
  delete view;
  EXPECT_TRUE(project.isNull()) << "the view deletes its project";
  // The manager outlives the test, so its active project is cleared for the next one.
  canvo::project::Manager::singleton()->setActiveProject(nullptr);
}

boost::shared_ptr<canvo::sdf::model::Model> BarFixture::raiseSubprogram() {
  // An empty list yields a null pointer here, which is returned without raising a tab.
  const auto model = project->sdfModels().value(0);
  if (model) {
    view->on_raiseView(model->subprogram(), true);
  }
  return model;
}

canvo::sdf::model::ActorItemPtr
BarFixture::addAddition(const boost::shared_ptr<canvo::sdf::model::Model>& model, const QPointF& at) {
  const morlin::sdf::ActorTypeId id =
      morlin::sdf::ActorTypeRegistry::singleton()->getId(util::XmlString("TYK GmbH Basic Addition"));
  // The first device with a matching variant wins; its instance and the variant's id both go into
  // the new block.
  for (const auto& device : project->devices()) {
    const auto found = project->morlinProject()->actorVariantRegistry()->getAVD(
        model->subprogram(), id, util::XmlString("Addition"), device->deviceInstance().get());
    if (found) {
      return model->addActorItem(id, at, QSize(-1, -1), device->deviceInstance().get(), found->id(), false);
    }
  }
  ADD_FAILURE() << "no device offers the addition";
  return canvo::sdf::model::ActorItemPtr();
}

void openMenu(QMenu* menu) {
  menu->popup(QPoint(10, 10));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
}

void closeMenu(QMenu* menu) {
  menu->hide();
  // A failed assertion leaves just this helper, and the calling test runs on.
  ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 5000));
}

QStringList entryTexts(const QMenu* menu) {
  QStringList texts;
  for (const QAction* action : menu->actions()) {
    if (action->isSeparator()) {
      texts.append(QStringLiteral("-"));
    } else if (action->menu()) {
      texts.append(action->menu()->title() + QLatin1Char('>'));
    } else {
      texts.append(action->text());
    }
  }
  return texts;
}

} // namespace menutest
