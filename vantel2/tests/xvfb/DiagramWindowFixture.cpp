/*
 * Drives the editor's main window for the tests with synthetic mouse and key events, and checks
 * each gesture by its effect on the model or the widgets. A window comes first, from
 * showNewProjectWindow() or openBuilt(), then showDiagram(), which sets the `editor`, `view` and
 * `scene` that the block helpers read. Places travel as scene points from portOf() and bodyOf()
 * and become viewport pixels in at() just before an event is sent. Beside the real events,
 * userDid() keeps a list of the steps a person would take, while `countActions` is set. An ASSERT
 * in a helper leaves that helper only, so a caller that must stop too wraps the call in
 * ASSERT_NO_FATAL_FAILURE.
 */
#include "DiagramWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QToolButton>

#include <boost/filesystem/path.hpp>

#include "ExampleLayout.h"
#include "ProjectBuilder.h"
#include "canvo/project/Device.h"
#include "plugin/gui/widgets/ValueEdit.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "canvo/project/SDFView.h"
#include "canvo/project/View.h"
#include "canvo/sdf/ActorTypeRegistry.h"
#include "canvo/sdf/model/DragActorDescriptor.h"
#include "canvo/sdf/schematic/ActorItem.h"
#include "canvo/sdf/schematic/ConnectorItem.h"
#include "canvo/sdf/schematic/Model.h"
#include "canvo/sdf/schematic/NetItem.h"
#include "canvo/sdf/schematic/View.h"
#include "canvo/sdf/schematic/WidgetProxy.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/ActorTypeInfo.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/Model.h"
#include "tessil/thread/XTime.h"
#include "tyk/core/variant/Variant.h"
#include "tyk/qt/tests/WaitFor.h"
#include "tyk/qt/translation/Manager.h"
#include "vantel/MainWindow.h"
#include "vantel/toolbar/Bar.h"

namespace mainwindowtest {

using canvo::sdf::model::ActorItemPtr;
using canvo::sdf::model::ModelIndex;
using canvo::sdf::model::ModelIndexList;
namespace schematic = canvo::sdf::schematic;

void DiagramWindowFixture::TearDown() {
  // The translation manager is a singleton and outlives the test: a language left chosen would
  // carry over into the next test of the same process.
  if (tyk::qt::translation::Manager::singleton().currentLanguageString() != QLatin1String("en")) {
    chooseLanguage(QStringLiteral("en"));
  }
  // No error box came up on the way.
  for (const ShownBox& box : errors.boxes()) {
    ADD_FAILURE() << box.title.toStdString() << ": " << box.text.toStdString();
  }
  // `project` is null when the test ended before it had a window. A run still going is stopped and
  // waited for here, since the base's TearDown comes after and this code still needs the project.
  if (project && project->getMode() != canvo::project::Project::EditMode) {
    project->terminateAction()->trigger();
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return project->getMode() == canvo::project::Project::EditMode; }, 10000));
  }
  MainWindowFixture::TearDown();
}

// The place and size are fixed so that the visible part of a diagram, and with it the pixels that
// at() gives, do not depend on the window manager's choice. No diagram is shown yet: showDiagram()
// has to follow before blocks are dropped.
void DiagramWindowFixture::showNewProjectWindow() {
  makeWindow();
  window->move(0, 0);
  window->resize(1000, 740);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  project = canvo::project::Manager::singleton()->activeProject();
  ASSERT_TRUE(project);
  robot = window->toolBar()->currentRovaloDevice();
  ASSERT_TRUE(robot) << "a new project has the robot";
}

// Clicks the tool bar's own button for the action instead of triggering the action, so an action
// missing from the bar fails the test. A disabled button ignores clicks, hence the wait; the step
// is noted only once the button can take the click.
void DiagramWindowFixture::press(QAction* action) {
  auto* const button = qobject_cast<QToolButton*>(window->toolBar()->widgetForAction(action));
  ASSERT_TRUE(button) << action->toolTip().toStdString();
  ASSERT_WAIT_TRUE(button->isEnabled());
  userDid(QStringLiteral("click \"%1\" on the tool bar").arg(action->toolTip()));
  QTest::mouseClick(button, Qt::LeftButton);
}

void DiagramWindowFixture::userDid(const QString& action) {
  if (countActions) {
    userActions << action;
  }
}

// Reads the value from the editor's model and not from the text drawn in the diagram, so no
// rounding for display comes in. While a run changes the value, callers poll it with a wait.
float DiagramWindowFixture::portValue(const ActorItemPtr& block, const char* port) const {
  return editor->data(block->getOutConnector(port), canvo::sdf::model::ValueRole)
      .value<tyk::core::variant::Variant>()
      .toFloat();
}

// Gives the controller of the first diagram of that name, or null when there is none;
// showDiagram() turns that null into a test failure.
canvo::sdf::model::ModelPtr DiagramWindowFixture::subprogram(const QString& name) const {
  for (auto it = project->morlinProject()->getSDFModelsBegin();
       it != project->morlinProject()->getSDFModelsEnd(); ++it) {
    if (QString::fromStdString((*it)->getName().toStdString()) == name) {
      return project->getModelController(*it);
    }
  }
  return canvo::sdf::model::ModelPtr();
}

// Makes the diagram the current one for the helpers. They look blocks up in `editor` and `scene`,
// so a block of a diagram shown earlier must not be passed to them until its own diagram is shown
// again.
void DiagramWindowFixture::showDiagram(const canvo::sdf::model::ModelPtr& diagram) {
  ASSERT_TRUE(diagram);
  editor = diagram;
  window->programView()->on_raiseView(editor->getModel(), true);
  canvo::project::SDFView* const tab = window->programView()->sdfView(editor);
  ASSERT_TRUE(tab);
  ASSERT_EQ(tab, window->programView()->currentWidget());
  view = tab->diagramView();
  ASSERT_TRUE(view);
  scene = dynamic_cast<schematic::Model*>(view->scene());
  ASSERT_TRUE(scene);
  ASSERT_WAIT_TRUE(view->isVisible());
}

// Calls the scene's drag handlers directly, with `at` in scene coordinates, instead of moving the
// mouse from the library. Returns null when the type has no variant for this diagram, name and
// device, or when the scene refuses the drag.
ActorItemPtr DiagramWindowFixture::drop(const char* type, const char* name,
                                        morlin::device::model::DeviceInstance* device, const QPointF& at) {
  const auto id = morlin::sdf::ActorTypeRegistry::singleton()->getId(util::XmlString(type));
  const auto avd = project->morlinProject()->actorVariantRegistry()->getAVD(editor->getModel(), id,
                                                                            util::XmlString(name), device);
  // EXPECT and not ASSERT, because ASSERT needs a function that returns void; the null is handled
  // below.
  EXPECT_TRUE(avd) << type;
  const auto actorType = morlin::sdf::ActorTypeRegistry::singleton()->getType(id);
  const QString family =
      actorType && actorType->info()
          ? QString::fromStdString(actorType->info()->annotations().getValue("family", std::string()))
          : QString();
  const QString diagram = editor->data(ModelIndex::null, canvo::sdf::model::NameRole).toString();
  // The folder counts as a step once per diagram and family, as it stays open for the next drag.
  // Two blocks of one family dropped into Drive give one "open" and two "drag" steps; the same
  // family in a second diagram has another key and counts again.
  if (!family.isEmpty() && countActions && !_openedFamilies.contains(diagram + QLatin1Char('/') + family)) {
    _openedFamilies.insert(diagram + QLatin1Char('/') + family);
    userDid(QStringLiteral("open the library's folder %1").arg(family));
  }
  userDid(QStringLiteral("drag %1 from the library").arg(QString::fromLatin1(name)));
  // The order of the two conditions matters: avd->id() is reached only with a variant found.
  if (!avd ||
      !scene->actorDragEnter(canvo::sdf::model::DragActorDescriptor(editor.get(), id, avd->id()), at)) {
    return ActorItemPtr();
  }
  scene->actorDragMove(at);
  scene->actorDropped(at);
  // The block just dropped: the newest of its type.
  ActorItemPtr found;
  // There is no break, so the last match wins: this relies on the role listing newer blocks after
  // older ones. After a second sensor is dropped, the loop passes the first and ends with the
  // second.
  for (const ModelIndex& index :
       editor->data(ModelIndex::null, canvo::sdf::model::AllItemsRole).value<ModelIndexList>()) {
    auto block = boost::dynamic_pointer_cast<canvo::sdf::model::ActorItem>(editor->item(index));
    if (block && block->getActor()->getTypeId() == id) {
      found = block;
    }
  }
  return found;
}

// The pointer is borrowed from the project's device and must not be deleted or kept after the
// project closes. Null when no device has that instance name.
morlin::device::model::DeviceInstance* DiagramWindowFixture::generic() const {
  for (const auto& device : project->devices()) {
    if (device->deviceInstance()->instanceName().toStdString() == "Generic") {
      return device->deviceInstance().get();
    }
  }
  return nullptr;
}

// The result holds only for the present scroll position and zoom, so it is worked out again for
// each event. A scene point out of sight gives a pixel outside the viewport; bring it into view
// first, for example with centerOn().
QPoint DiagramWindowFixture::at(const QPointF& scenePoint) const { return view->mapFromScene(scenePoint); }

// Inputs and outputs are looked up separately, so `output` must match the side the port is on. A
// port without an item in the scene gives the point (0, 0).
QPointF DiagramWindowFixture::portOf(const ActorItemPtr& block, const char* name, bool output) const {
  const ModelIndex index = output ? block->getOutConnector(name) : block->getInConnector(name);
  return scene->item(index) ? dynamic_cast<schematic::ConnectorItem*>(scene->item(index))->scenePos()
                            : QPointF();
}

// The centre is taken in the item's own coordinates and then mapped, so it stays right wherever
// the block lies. The block must belong to the diagram now shown.
QPointF DiagramWindowFixture::bodyOf(const ActorItemPtr& block) const {
  auto* const item = dynamic_cast<schematic::ActorItem*>(scene->item(block->index()));
  return item->mapToScene(item->clientRect().center());
}

// The event is built by hand so that it can carry the buttons held during a drag. A move has no
// button of its own, hence Qt::NoButton beside `buttons`. sendEvent() delivers it at once, so the
// scene has handled the move on return.
void DiagramWindowFixture::moveTo(const QPointF& p, Qt::MouseButtons buttons) {
  const QPoint point = at(p);
  QMouseEvent event(QEvent::MouseMove, point, view->viewport()->mapToGlobal(point), Qt::NoButton, buttons,
                    Qt::NoModifier);
  QApplication::sendEvent(view->viewport(), &event);
}

// The move comes first, as with a real mouse, so the scene has the cursor over the point before
// the press.
void DiagramWindowFixture::click(const QPointF& p) {
  moveTo(p);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at(p));
}

// The first click starts a line and the second ends it, which netItem()->started() confirms after
// each. The input must be free beforehand: the last check expects exactly one line on it.
void DiagramWindowFixture::join(const ActorItemPtr& from, const char* output, const ActorItemPtr& to,
                                const char* input) {
  userDid(QStringLiteral("click the port %1").arg(QString::fromLatin1(output)));
  userDid(QStringLiteral("click the port %1").arg(QString::fromLatin1(input)));
  click(portOf(from, output, true));
  ASSERT_TRUE(scene->netItem()->started()) << output;
  click(portOf(to, input, false));
  ASSERT_FALSE(scene->netItem()->started()) << input;
  ASSERT_EQ(1, editor->data(to->getInConnector(input), canvo::sdf::model::LineCountRole).toInt()) << input;
}

// Does the work of join() with one press, moves and a release. The line has to be started by the
// press already, before the cursor moves.
void DiagramWindowFixture::joinByDrag(const ActorItemPtr& from, const char* output, const ActorItemPtr& to,
                                      const char* input) {
  userDid(QStringLiteral("drag from the port %1 to the port %2")
              .arg(QString::fromLatin1(output), QString::fromLatin1(input)));
  const QPointF start = portOf(from, output, true);
  const QPointF end = portOf(to, input, false);
  moveTo(start);
  QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, at(start));
  ASSERT_TRUE(scene->netItem()->started()) << output;
  // Four even steps with the button held, the last one on the target: from (0, 0) to (200, 100)
  // the cursor passes (50, 25), (100, 50) and (150, 75) and ends at (200, 100), where the release
  // follows.
  for (int i = 1; i <= 4; ++i) {
    moveTo(start + (end - start) * i / 4, Qt::LeftButton);
  }
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, at(end));
  ASSERT_FALSE(scene->netItem()->started()) << input;
  ASSERT_EQ(1, editor->data(to->getInConnector(input), canvo::sdf::model::LineCountRole).toInt()) << input;
}

// The current page may be the line edit itself or a widget that holds one. A null `edit` is
// allowed and gives null, so the result of findChild() can be passed straight in.
QLineEdit* DiagramWindowFixture::lineOf(const plugin::gui::widgets::ValueEdit* edit) {
  QWidget* const page = edit ? edit->currentWidget() : nullptr;
  if (!page) {
    return nullptr;
  }
  return qobject_cast<QLineEdit*>(page) ? qobject_cast<QLineEdit*>(page) : page->findChild<QLineEdit*>();
}

QLineEdit* DiagramWindowFixture::field(const ActorItemPtr& block) const {
  auto* const item = dynamic_cast<schematic::ActorItem*>(scene->item(block->index()));
  QWidget* const body = item && item->proxy() ? item->proxy()->widget() : nullptr;
  if (!body) {
    return nullptr;
  }
  for (QLineEdit* edit : body->findChildren<QLineEdit*>()) {
    // Visibility is asked relative to the block's widget, so edits on hidden pages are passed over
    // even though the widget is embedded in a scene.
    if (edit->isVisibleTo(body)) {
      return edit;
    }
  }
  return nullptr;
}

// Edits the value in the block itself in the diagram, not in its dialog. The click goes to the
// middle of the body and has to give the field the focus, which is awaited before any key is sent.
void DiagramWindowFixture::typeInto(const ActorItemPtr& block, const QString& text) {
  QLineEdit* const edit = field(block);
  ASSERT_TRUE(edit);
  userDid(QStringLiteral("click the field of %1")
              .arg(QString::fromStdString(block->getActor()->getName().toStdString())));
  userDid(QStringLiteral("type %1").arg(text));
  userDid(QStringLiteral("Return"));
  click(bodyOf(block));
  ASSERT_WAIT_TRUE(edit->hasFocus());
  // The click that begins the edit selects the whole value: the keys replace it.
  ASSERT_WAIT_TRUE(!edit->text().isEmpty() && edit->selectedText() == edit->text()) << edit->selectedText().toStdString();
  // The keys go to the viewport because the edit is embedded in the scene: the view hands them on
  // to the item with the focus.
  QTest::keyClicks(view->viewport(), text);
  QTest::keyClick(view->viewport(), Qt::Key_Return);
}

// The built project goes through a file and the window's own open(), so it is loaded as a user's
// project would be. `project` has to be set before subprogram() can search it for the diagram.
void DiagramWindowFixture::openBuilt(examples::ProjectBuilder& builder, const QString& fileName,
                                     const QString& diagram) {
  const QString file = path(fileName);
  examples::writeEditorExample(builder.project(), boost::filesystem::path(file.toStdString()));
  makeWindow();
  window->move(0, 0);
  window->resize(1000, 740);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  window->open(file);
  project = canvo::project::Manager::singleton()->activeProject();
  ASSERT_TRUE(project);
  showDiagram(subprogram(diagram));
  robot = window->toolBar()->currentRovaloDevice();
  ASSERT_TRUE(robot);
}

void DiagramWindowFixture::openDriveProject() {
  examples::ProjectBuilder builder;
  builder.device("TYK GmbH Rovalo", "Robot");
  const auto diagram = builder.diagram("Drive");
  builder.step("Drive", diagram, util::XTime(0.01));
  // The constant false as the condition keeps the run in the step Drive until it is stopped.
  builder.transition("false");
  openBuilt(builder, QStringLiteral("drive.vtpx"), QStringLiteral("Drive"));
}

// An unknown language gives null, which chooseLanguage() reports with the name asked for.
QAction* DiagramWindowFixture::languageAction(const QString& shortName) {
  tyk::qt::translation::Manager& manager = tyk::qt::translation::Manager::singleton();
  const int index = manager.languageFromShortName(shortName);
  return index < 0 ? nullptr : manager.languageActions().value(index);
}

void DiagramWindowFixture::chooseLanguage(const QString& shortName) {
  tyk::qt::translation::Manager& manager = tyk::qt::translation::Manager::singleton();
  // An empty list means that nothing is loaded yet. The manager is shared by the whole process, so
  // the loading happens on the first call and later calls go straight to the choice.
  if (manager.shortNames().isEmpty()) {
    manager.addTranslatorSearchPath(QStringLiteral(EDITOR_INSTALL_DIR "/translations"));
    ASSERT_TRUE(manager.load(QFileInfo(QStringLiteral(EDITOR_INSTALL_DIR "/translations/translations.xml"))));
    // The shared translations of the block types as the editor's start-up reads them.
    manager.setXmlNamespace(QStringLiteral("tr"));
    QSettings().setValue("translationsdir", QStringLiteral(EDITOR_INSTALL_DIR "/translations"));
    canvo::sdf::ActorTypeRegistry::init();
  }
  QAction* const choice = languageAction(shortName);
  ASSERT_TRUE(choice) << shortName.toStdString();
  choice->trigger();
  ASSERT_EQ(shortName, manager.currentLanguageString());
}

// Pending repaints are handled first, so that the picture shows the latest state. The pixels come
// from the screen and not from a new rendering of the widgets. A picture of the same name is
// overwritten.
void DiagramWindowFixture::keep(const QString& name) {
  QApplication::processEvents();
  QDir().mkpath(QStringLiteral(VANTEL2_TEST_ARTEFACTS));
  EXPECT_TRUE(window->screen()
                  ->grabWindow(window->winId())
                  .save(QStringLiteral(VANTEL2_TEST_ARTEFACTS "/%1.png").arg(name)));
}

// Works on a field at rest and on one being edited. The keys are sent in either case; the notes
// list only what a person would need to do.
void DiagramWindowFixture::connectRobot(const QString& address) {
  QComboBox* const field = robotControl().field;
  QToolButton* const button = robotControl().button;
  ASSERT_TRUE(field && button && robot);
  // A field that shows the address already (a new robot's "sim") takes a click and Return.
  QLineEdit* const line = field->lineEdit();
  field->window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(field->window()));
  // A click into the field selects the whole address; into a field being edited it places the
  // cursor, and Ctrl+A selects the address then.
  const bool editing = line->hasFocus();
  userDid(QStringLiteral("click into the address field"));
  // With "sim" shown and wanted, the notes are the click and Return. With another address wanted
  // while the field is being edited, they are the click, Ctrl+A, the typing and Return.
  if (field->currentText() != address) {
    if (editing) {
      userDid(QStringLiteral("Ctrl+A"));
    }
    userDid(QStringLiteral("type %1").arg(address));
  }
  userDid(QStringLiteral("Return"));
  QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, QPoint(line->width() / 2, line->height() / 2));
  // With `countActions` set and the field at rest, the selection is left to the click alone, and
  // the wait below then proves that the click selects the whole address, as the noted steps
  // assume. Without a full selection the typed address would be mixed with the old one.
  if (editing || !countActions) {
    // Outside the lessons the field's selection is no check of this helper.
    line->selectAll();
  }
  ASSERT_WAIT_TRUE(line->selectedText() == line->text()) << line->selectedText().toStdString();
  QTest::keyClicks(field, address);
  QTest::keyClick(field, Qt::Key_Return);
  // In the language chosen: the robot's own translation of its tool tip.
  ASSERT_WAIT_EQ(button->toolTip(), robot->trans(QStringLiteral("Connected to %1.")).arg(address) +
                                        QLatin1Char('\n') +
                                        robot->trans(QStringLiteral("A click disconnects.")));
}

} // namespace mainwindowtest
