#ifndef CANVO_TESTS_SFC_SCHEMATIC_SCENEFIXTURE_H
#define CANVO_TESTS_SFC_SCHEMATIC_SCENEFIXTURE_H

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include "../model/ChartFixture.h"
#include "canvo/Actions.h"
#include "canvo/sfc/schematic/Model.h"
#include "canvo/sfc/schematic/ModelItem.h"
#include "canvo/sfc/schematic/StepItem.h"
#include "canvo/sfc/schematic/TransitionItem.h"
#include "canvo/sfc/schematic/View.h"
#include "morlin/sdf/model/Model.h"

namespace scenetest {

using canvo::sfc::schematic::ModelItem;

/// A chart with every kind of item, its editor model, the scene over it and a view in an
/// active window:
///   S0 - t0 - S1 - t1 - alternative(ta - SA | tb - SB) - t2 - parallel(PA | PB) - t3 - jump S0
class SceneTest : public charttest::ChartTest {
public:
  void SetUp() override {
    ChartTest::SetUp();
    canvo::Actions::singleton()->magnifierAction.setChecked(false);
    e["s0"] = step("S0");
    e["t0"] = transition("true");
    e["s1"] = step("S1");
    e["t1"] = transition();
    e["A"] = alternative();
    e["ta"] = transition();
    e["sa"] = step("SA");
    e["tb"] = transition();
    e["sb"] = step("SB");
    e["t2"] = transition();
    e["P"] = parallel();
    e["pa"] = step("PA");
    e["pb"] = step("PB");
    e["t3"] = transition();
    e["j"] = jump(e["s0"]);
    sequence({e["s0"], e["t0"], e["s1"], e["t1"], e["A"], e["t2"], e["P"], e["t3"], e["j"]}, true);
    branch(e["A"], {e["ta"], e["sa"]});
    branch(e["A"], {e["tb"], e["sb"]});
    branch(e["P"], {e["pa"]});
    branch(e["P"], {e["pb"]});
  }
  void TearDown() override {
    canvo::Actions::singleton()->magnifierAction.setChecked(false);
    view.reset();
    scene.reset();
    ChartTest::TearDown();
  }

  /// The scene and a shown, active view of it.
  void makeScene() {
    makeModel();
    scene = canvo::sfc::schematic::Model::create(model);
    view.reset(new canvo::sfc::schematic::View(scene, nullptr));
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->resize(700, 500);
    view->show();
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get(), 5000));
  }

  ModelItem* item(const std::string& name) const { return scene->item(indexOf(e.at(name))); }
  template <class T> T* itemAs(const std::string& name) const { return dynamic_cast<T*>(item(name)); }
  /// The view point of a scene point.
  QPoint at(const QPointF& scenePoint) const { return view->mapFromScene(scenePoint); }
  /// A point inside the item's shape, away from its editors.
  QPointF inside(const std::string& name) const {
    const ModelItem* const found = item(name);
    const QRectF box = found->mapRectToScene(found->shape().boundingRect());
    if (dynamic_cast<canvo::sfc::schematic::StepItem*>(item(name)) ||
        dynamic_cast<canvo::sfc::schematic::TransitionItem*>(item(name))) {
      return QPointF(box.right() - 4, box.bottom() - 4);
    }
    return box.center();
  }
  void click(const QPointF& scenePoint, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(view->viewport(), button, modifiers, at(scenePoint));
  }
  void clickItem(const std::string& name, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    click(inside(name), modifiers);
  }
  void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(view->viewport(), k, modifiers);
  }
  void type(const QString& text) { QTest::keyClicks(view->viewport(), text); }

  /// The entries of the menu that a right click at the point opens ("|" for a separator); empty
  /// when no menu opens. The menu is closed without a choice, or `choose` is triggered.
  QStringList menuAt(const QPointF& scenePoint, const QString& choose = QString()) {
    QStringList texts;
    bool seen = false;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu || seen) {
        return;
      }
      seen = true;
      QAction* chosen = nullptr;
      for (QAction* action : menu->actions()) {
        texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
        if (!choose.isEmpty() && action->text() == choose) {
          chosen = action;
        }
      }
      if (chosen) {
        menu->setActiveAction(chosen);
        QTest::keyClick(menu, Qt::Key_Return);
      } else {
        menu->close();
      }
    });
    poll.start();
    const QPoint point = at(scenePoint);
    QTest::mousePress(view->viewport(), Qt::RightButton, Qt::NoModifier, point);
    QTest::mouseRelease(view->viewport(), Qt::RightButton, Qt::NoModifier, point);
    if (!seen) {
      QContextMenuEvent event(QContextMenuEvent::Mouse, point, view->viewport()->mapToGlobal(point));
      QApplication::sendEvent(view->viewport(), &event);
    }
    poll.stop();
    // A menu that pops up without waiting for its choice (a text's own menu) is read at once.
    if (!seen) {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        for (QAction* action : menu->actions()) {
          texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
        }
        menu->close();
      }
    }
    return texts;
  }

  /// Adds subprograms to the project (the plain project has "Step1") and forgets the commands.
  void addSubprograms(const QStringList& names) {
    for (const QString& name : names) {
      project.addSDFModel(
          morlin::sdf::Model::create(project.morlinProject().get(), util::XmlString(name.toStdString())));
    }
    project.undoStack()->clear();
  }

  /// The picture of the viewport.
  QImage grab() const { return view->viewport()->grab().toImage(); }

  std::map<std::string, charttest::SFCItemPtr> e;
  canvo::sfc::schematic::ModelPtr scene;
  std::unique_ptr<canvo::sfc::schematic::View> view;
};

} // namespace scenetest

#endif
