#ifndef CANVO_TESTS_SDF_SCHEMATIC_SCENEFIXTURE_H
#define CANVO_TESTS_SDF_SCHEMATIC_SCENEFIXTURE_H

#include <functional>
#include <memory>
#include <string>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QUndoStack>

#include "../model/ModelDump.h"
#include "../model/ModelFixture.h"
#include "../../project/EditorTestSupport.h"
#include "canvo/Actions.h"
#include "canvo/sdf/schematic/ActorItem.h"
#include "canvo/sdf/schematic/ConnectorItem.h"
#include "canvo/sdf/schematic/LineItem.h"
#include "canvo/sdf/schematic/Model.h"
#include "canvo/sdf/schematic/NetItem.h"
#include "canvo/sdf/schematic/TextItem.h"
#include "canvo/sdf/schematic/View.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"

namespace scenetest {

namespace schematic = canvo::sdf::schematic;
using canvo::sdf::model::ModelIndex;
using canvo::sdf::model::ModelIndexList;

/// The middle of the longest segment of a routed line: open ground where a click picks the line.
inline QPointF longestSegmentMiddle(const QPolygonF& path) {
  QPointF middle;
  double longest = -1;
  for (int i = 0; i + 1 < path.size(); ++i) {
    if (QLineF(path[i], path[i + 1]).length() > longest) {
      longest = QLineF(path[i], path[i + 1]).length();
      middle = (path[i] + path[i + 1]) / 2;
    }
  }
  return middle;
}

/// A plain project held by the case itself, for cases that decide when it goes.
struct OwnProject {
  OwnProject() : project(new canvo::project::Project) {
    project->createPlainProject();
    editor = project->getModelController(*project->morlinProject()->getSDFModelsBegin());
  }
  /// A block of the generic device's variant on the main diagram; null when the variant is unknown.
  canvo::sdf::model::ActorItemPtr addBlock(const char* type, const char* name, const QPointF& position) {
    auto* const device = project->devices().front()->deviceInstance().get();
    const auto id = morlin::sdf::ActorTypeRegistry::singleton()->getId(util::XmlString(type));
    const auto avd = project->morlinProject()->actorVariantRegistry()->getAVD(
        *project->morlinProject()->getSDFModelsBegin(), id, util::XmlString(name), device);
    return avd ? editor->addActorItem(id, position, QSize(-1, -1), device, avd->id(), false)
               : canvo::sdf::model::ActorItemPtr();
  }
  std::unique_ptr<canvo::project::Project> project;
  canvo::sdf::model::ModelPtr editor;
};

/// A plain project's main diagram with its editing model; `makeScene` builds the scene over it and
/// shows a view of it in an active window.
class SceneTest : public modeltest::ModelFixture {
public:
  void SetUp() override {
    ModelFixture::SetUp();
    canvo::Actions::singleton()->magnifierAction.setChecked(false);
    canvo::Actions::singleton()->magnifierAction.setEnabled(true);
    // No program tab sets the two display actions here: off, the scene's own display mode decides.
    displayActions.reset(new editortest::DisplayActionsGuard);
    canvo::Actions::singleton()->showDataAction.setChecked(false);
    canvo::Actions::singleton()->showToolTipsAction.setChecked(false);
  }
  void TearDown() override {
    canvo::Actions::singleton()->magnifierAction.setChecked(false);
    view.reset();
    scene.reset();
    displayActions.reset();
    ModelFixture::TearDown();
  }

  void makeScene(bool show = true) {
    scene = schematic::Model::create(model);
    view.reset(new schematic::View(scene.get(), nullptr));
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->resize(800, 600);
    if (show) {
      view->show();
      view->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(view.get(), 5000));
      view->resetTransform();
      view->centerOn(QPointF(150, 100));
    }
  }

  /// A block added by the model directly (no command), at a grid point.
  canvo::sdf::model::ActorItemPtr block(const QPointF& position, const char* type = "TYK GmbH Basic Addition",
                                        const char* name = "Addition") {
    return addBlock(type, name, position);
  }
  /// A net from the block's first output to the other block's n-th input, made by the model.
  void join(const canvo::sdf::model::ActorItemPtr& from, const canvo::sdf::model::ActorItemPtr& to, int n = 0) {
    ASSERT_TRUE(model->addNet(output(from), input(to, n)));
  }

  template <class T = schematic::ModelItem> T* sceneItem(const ModelIndex& index) const {
    return dynamic_cast<T*>(scene->item(index));
  }
  schematic::ActorItem* actor(const canvo::sdf::model::ActorItemPtr& b) const {
    return sceneItem<schematic::ActorItem>(b->index());
  }
  schematic::ConnectorItem* port(const canvo::sdf::model::ModelItemPtr& p) const {
    return sceneItem<schematic::ConnectorItem>(p->index());
  }
  QList<schematic::LineItem*> lines() const {
    QList<schematic::LineItem*> found;
    for (QGraphicsItem* item : scene->items()) {
      if (auto* line = dynamic_cast<schematic::LineItem*>(item)) {
        found << line;
      }
    }
    return found;
  }
  QList<schematic::TextItem*> texts() const {
    QList<schematic::TextItem*> found;
    for (QGraphicsItem* item : scene->items()) {
      if (auto* text = dynamic_cast<schematic::TextItem*>(item)) {
        found << text;
      }
    }
    return found;
  }
  /// The centre of the block's grip bar, in scene coordinates.
  QPointF grip(const canvo::sdf::model::ActorItemPtr& b) const {
    schematic::ActorItem* item = actor(b);
    return item->mapToScene(item->gripRect().center());
  }
  QPointF body(const canvo::sdf::model::ActorItemPtr& b) const {
    schematic::ActorItem* item = actor(b);
    return item->mapToScene(item->clientRect().center());
  }

  QPoint at(const QPointF& scenePoint) const { return view->mapFromScene(scenePoint); }
  QWidget* viewport() const { return view->viewport(); }
  /// A click as a person makes it: the pointer arrives (hover), then presses and releases.
  void click(const QPointF& scenePoint, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             Qt::MouseButton button = Qt::LeftButton) {
    moveTo(scenePoint, Qt::NoButton, modifiers);
    QTest::mouseClick(viewport(), button, modifiers, at(scenePoint));
  }
  void press(const QPointF& p, Qt::KeyboardModifiers m = Qt::NoModifier, Qt::MouseButton b = Qt::LeftButton) {
    moveTo(p, Qt::NoButton, m);
    QTest::mousePress(viewport(), b, m, at(p));
  }
  void release(const QPointF& p, Qt::KeyboardModifiers m = Qt::NoModifier, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mouseRelease(viewport(), b, m, at(p));
  }
  /// A mouse move with the buttons held, as a drag sends it.
  void moveTo(const QPointF& p, Qt::MouseButtons buttons = Qt::LeftButton,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPoint point = at(p);
    QMouseEvent event(QEvent::MouseMove, point, viewport()->mapToGlobal(point), Qt::NoButton, buttons, modifiers);
    QApplication::sendEvent(viewport(), &event);
  }
  void drag(const QPointF& from, const QPointF& to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    press(from, modifiers);
    const int steps = 4;
    for (int i = 1; i <= steps; ++i) {
      moveTo(from + (to - from) * i / steps, Qt::LeftButton, modifiers);
    }
    release(to, modifiers);
  }
  void doubleClick(const QPointF& p) {
    moveTo(p, Qt::NoButton);
    QTest::mouseDClick(viewport(), Qt::LeftButton, Qt::NoModifier, at(p));
  }
  /// Types into a name or comment as its editor: focus, the whole text selected, the keys, and
  /// the focus leaving, which commits the edit.
  void typeInto(QGraphicsTextItem* item, const QString& text) {
    item->setFocus(Qt::OtherFocusReason);
    QTextCursor cursor(item->document());
    cursor.select(QTextCursor::Document);
    item->setTextCursor(cursor);
    QTest::keyClicks(viewport(), text);
    item->clearFocus();
  }
  void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(viewport(), k, modifiers);
  }

  /// The entries of the menu that a right click at the point opens ("|" for a separator, disabled
  /// entries in brackets); empty when no menu opens. `choose` is triggered when given.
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
        const QString text = action->isSeparator() ? QStringLiteral("|") : action->text();
        texts << (action->isEnabled() || action->isSeparator() ? text : "[" + text + "]");
        if (!choose.isEmpty() && action->text() == choose) {
          chosen = action;
        }
      }
      menu->close();
      if (chosen) {
        chosen->trigger();
      }
    });
    poll.start();
    const QPoint point = at(scenePoint);
    QTest::mousePress(viewport(), Qt::RightButton, Qt::NoModifier, point);
    QTest::mouseRelease(viewport(), Qt::RightButton, Qt::NoModifier, point);
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, viewport()->mapToGlobal(point));
    QApplication::sendEvent(viewport(), &event);
    poll.stop();
    return texts;
  }

  /// Checks that the last `steps` commands undo to `before` and redo to `after` (model dumps).
  void checkUndoRedo(const std::string& before, int steps = 1) {
    const std::string after = modeltest::dump(*model);
    EXPECT_NE(before, after);
    for (int i = 0; i < steps; ++i) {
      project.undoStack()->undo();
    }
    EXPECT_EQ(before, modeltest::dump(*model));
    for (int i = 0; i < steps; ++i) {
      project.undoStack()->redo();
    }
    EXPECT_EQ(after, modeltest::dump(*model));
  }
  QString lastCommandText() const {
    QUndoStack* stack = project.undoStack();
    return stack->index() > 0 ? stack->command(stack->index() - 1)->text() : QString();
  }

  schematic::ModelPtr scene;
  std::unique_ptr<schematic::View> view;
  std::unique_ptr<editortest::DisplayActionsGuard> displayActions;
};

} // namespace scenetest

#endif
