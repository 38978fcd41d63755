// The component library's widgets as a person uses them: clicks in the tree, the buttons with the
// add menu and the rename dialog, the context menu, the search field with the filter proxy, and
// the device-type save, on the offscreen platform.
#include <functional>
#include <string>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <xercesc/dom/DOM.hpp>

#include "../project/EditorTestSupport.h"
#include "LibraryFixture.h"
#include "canvo/HelpSystem.h"
#include "canvo/componentlibrary/AddMenu.h"
#include "canvo/componentlibrary/Buttons.h"
#include "canvo/componentlibrary/Filter.h"
#include "canvo/componentlibrary/FilterClearButton.h"
#include "canvo/componentlibrary/ItemProxy.h"
#include "canvo/componentlibrary/LibraryWidget.h"
#include "canvo/componentlibrary/RenameDeviceValidator.h"
#include "canvo/componentlibrary/TreeView.h"
#include "canvo/gui/RenameDialog.h"
#include "canvo/project/GlobalVariable.h"
#include "canvo/project/settings/Skill.h"
#include "canvo/variablemanager/MainView.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/Project.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/XmlSerializer.h"
#include "tyk/qt/tests/WaitFor.h"

namespace librarytest {
namespace {

using canvo::componentlibrary::AddMenu;
using canvo::componentlibrary::Buttons;
using canvo::componentlibrary::Filter;
using canvo::componentlibrary::ItemProxy;
using canvo::componentlibrary::LibraryWidget;
using canvo::componentlibrary::RenameDeviceValidator;
using canvo::componentlibrary::TreeView;

// Drives the library's widgets with simulated mouse and key events and checks what a person would
// see: enabled buttons, tool tips, menu entries, dialogs and the rows of the tree. A click in the
// tree sets the device that the buttons act on, and commands are checked by comparing the dumped
// tree before and after undo and redo. Menus and dialogs block the call that opens them, so
// whenShown() must be armed before that call. Library items belong to the source model, so their
// indexes have to pass through the filter proxy before the tree can use them. The last groups work
// on the proxy alone, on the save dialog and on a running project.
const char kNoDevice[] = "This operation is currently not available, because no device is selected.";
const char kVariableDevice[] = "This operation is not available for the variable device.";
const char kInUse[] = "This operation is currently not available, because the device is in use.";

/// Runs `act` on the first visible top-level widget of type T once it shows (a modal dialog or a
/// popup menu, which block the test's own call).
template <class T> void whenShown(const std::function<void(T*)>& act) {
  QTimer* const timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      T* const found = qobject_cast<T*>(widget);
      if (found && found->isVisible()) {
        // Stopped before `act` runs, because `act` may process events or open another window, and
        // the timer would then fire a second time.
        timer->stop();
        timer->deleteLater();
        act(found);
        return;
      }
    }
  });
  timer->start();
}

/// The library widget of the fixture's diagram, shown, with a joystick device beside the plain
/// project's devices.
class WidgetsTest : public LibraryFixture {
public:
  void SetUp() override {
    LibraryFixture::SetUp();
    joystick = addDevice("TYK GmbH Joystick");
    ASSERT_TRUE(joystick);
    // Drops the step that added the joystick, so that the tests can count their own steps from 0.
    project.undoStack()->clear();
    widget.reset(new LibraryWidget(nullptr, library, &project));
    widget->resize(400, 600);
    widget->show();
    // The clicks need a laid-out window, because their positions come from the rectangles of the
    // rows.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
  }
  // The widget was given pointers to the library and the project, so it goes before they do.
  void TearDown() override { widget.reset(); }

  TreeView* tree() const { return widget->treeView(); }
  Buttons* buttons() const { return widget->buttons(); }
  /// The item's row as the tree shows it, through the filter proxy.
  QModelIndex indexOf(const QStandardItem* item) const {
    // An index is valid just for its own model, so the library's index is translated. A row that
    // the filter hides gives an invalid index.
    return widget->proxy()->mapFromSource(item->index());
  }
  // Scrolls first, because a row outside the visible part can't be hit. The event goes to the
  // viewport, which is the widget that receives the mouse in an item view.
  void click(const QModelIndex& index, Qt::MouseButton button = Qt::LeftButton) {
    tree()->scrollTo(index);
    QTest::mouseClick(tree()->viewport(), button, Qt::NoModifier, tree()->visualRect(index).center());
  }
  // Null when the library has no row for the device, which is how the tests check a removal.
  QStandardItem* row(const canvo::project::DevicePtr& device) const { return library->deviceItem(device.get()); }

  canvo::project::DevicePtr joystick;
  std::unique_ptr<LibraryWidget> widget;
};

TEST_F(WidgetsTest, NoDeviceIsCurrentAtFirst) {
  EXPECT_FALSE(buttons()->removeButton()->isEnabled());
  EXPECT_FALSE(buttons()->renameButton()->isEnabled());
  // Adding needs no current device, so this button is enabled where the other two aren't.
  EXPECT_TRUE(buttons()->addButton()->isEnabled());
  EXPECT_EQ(QString(kNoDevice), buttons()->removeButton()->toolTip());
  EXPECT_EQ(QString(kNoDevice), buttons()->renameButton()->toolTip());
  EXPECT_EQ(QString("Add"), buttons()->addButton()->text());
  EXPECT_EQ(QString("Rename..."), buttons()->renameButton()->text());
  EXPECT_EQ(QString("Remove"), buttons()->removeButton()->text());
  // The generic device is open from the start, without a click.
  EXPECT_TRUE(tree()->isExpanded(indexOf(row(generic()))));
}

// One row to click and the state expected of the buttons afterwards. The tips may contain %1,
// which stands for the joystick's name.
struct ClickCase {
  std::string name;
  /// Which row to click: "generic", "variables", "joystick" or "variant" (of the joystick).
  std::string target;
  // Holds for Remove and Rename alike.
  bool enabled;
  const char* removeTip;
  const char* renameTip;
};

class ClickedRow : public WidgetsTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickedRow, SetsTheButtonsDevice) {
  const ClickCase& c = GetParam();
  const auto variant = addVariant(joystick, "Stick", 0);
  ASSERT_TRUE(variant);
  // Each case starts with the joystick as the current device. Without this click the cases that
  // expect no device would pass on the state the buttons start in.
  click(indexOf(row(joystick)));
  ASSERT_EQ(joystick.get(), buttons()->getCurrentDevice());
  QModelIndex target;
  if (c.target == "generic") {
    target = indexOf(row(generic()));
  } else if (c.target == "variables") {
    target = indexOf(row(variables()));
  } else if (c.target == "joystick") {
    target = indexOf(row(joystick));
  } else {
    target = indexOf(library->findActorVariantItem(variant->id()));
  }
  click(target);
  EXPECT_EQ(c.enabled, buttons()->removeButton()->isEnabled());
  EXPECT_EQ(c.enabled, buttons()->renameButton()->isEnabled());
  const QString name = joystick->name();
  // For the joystick "Remove device %1" becomes "Remove device " and its name; the fixed texts
  // have no marker to fill.
  EXPECT_EQ(QString(c.removeTip).arg(name), buttons()->removeButton()->toolTip());
  EXPECT_EQ(QString(c.renameTip).arg(name), buttons()->renameButton()->toolTip());
  if (c.target == "joystick") {
    EXPECT_EQ(joystick->deviceInstance().get(), buttons()->getCurrentDeviceInstance());
  }
  // The variant belongs to the joystick, yet clicking it must not leave the joystick as the device
  // to be removed or renamed.
  if (c.target == "variant") {
    EXPECT_EQ(nullptr, buttons()->getCurrentDeviceInstance());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ClickedRow,
    ::testing::Values(ClickCase{"Generic", "generic", false, kNoDevice, kNoDevice},
                      ClickCase{"VariableDevice", "variables", false, kVariableDevice, kVariableDevice},
                      ClickCase{"OwnDevice", "joystick", true, "Remove device %1", "Rename device %1"},
                      ClickCase{"VariantAfterDevice", "variant", false, kNoDevice, kNoDevice}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return info.param.name; });

TEST_F(WidgetsTest, RemoveFollowsTheDevicesUseCount) {
  const auto variant = addVariant(joystick, "Stick", 0);
  click(indexOf(row(joystick)));
  ASSERT_TRUE(buttons()->removeButton()->isEnabled());
  // The joystick stays the current device while the block is added, so the button has to react to
  // the use count without another click.
  const auto block = addBlock(variant);
  ASSERT_TRUE(block);
  EXPECT_FALSE(buttons()->removeButton()->isEnabled());
  EXPECT_EQ(QString(kInUse), buttons()->removeButton()->toolTip());

  // A removal asked for all the same is refused with a box, and nothing is pushed.
  QString boxText;
  // Armed before the slot is called, because the box blocks until its OK button is clicked. The
  // text is copied while the box still exists.
  whenShown<QMessageBox>([&boxText](QMessageBox* box) {
    boxText = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  // The slot is called directly because a disabled button ignores click().
  buttons()->on_removeButton_clicked();
  EXPECT_EQ(QString("Device can not be removed since it is used in at least one SDF program."), boxText);
  EXPECT_EQ(0, project.undoStack()->count());
  EXPECT_TRUE(row(joystick));

  model->removeActorItem(block);
  // The block's removal reaches the button with some delay, so its state is awaited; the tip is
  // read afterwards.
  ASSERT_WAIT_TRUE(buttons()->removeButton()->isEnabled());
  EXPECT_EQ(QString("Remove device %1").arg(joystick->name()), buttons()->removeButton()->toolTip());
}

TEST_F(WidgetsTest, RemoveIsUndoneAndRedone) {
  const QStringList before = dump();
  click(indexOf(row(joystick)));
  buttons()->removeButton()->click();
  // The fixture still holds the device, so its address remains usable as a key for the lookup
  // after the removal.
  EXPECT_FALSE(row(joystick));
  // The buttons must let go of the removed device; otherwise Remove and Rename would go on acting
  // on it.
  EXPECT_EQ(nullptr, buttons()->getCurrentDevice());
  const QStringList after = dump();
  // Shows that the removal changed the tree at all, without which the comparisons after undo and
  // redo would mean nothing.
  EXPECT_NE(before, after);
  project.undoStack()->undo();
  EXPECT_EQ(before, dump());
  project.undoStack()->redo();
  EXPECT_EQ(after, dump());
}

TEST_F(WidgetsTest, AddMenuOffersTopLevelTypesAndAddingIsUndoable) {
  AddMenu* const menu = buttons()->addMenu();
  // The menu isn't opened here, so the slot that a popup would trigger is called by hand before
  // the entries are read.
  menu->on_aboutToShow();
  QStringList offered;
  for (QAction* action : menu->actions()) {
    // The entries for device types carry the type's id as data. Others, such as the separator,
    // have none and aren't counted.
    if (action->data().isValid()) {
      offered << action->text();
    }
  }
  auto* const registry = morlin::device::model::DeviceTypeRegistry::singleton();
  // Counted from the registry, so that the test holds whichever device types are loaded.
  int topLevel = 0;
  for (auto it = registry->getByIdBegin(); it != registry->getByIdEnd(); ++it) {
    topLevel += it->second->topLevel() ? 1 : 0;
  }
  EXPECT_EQ(topLevel, offered.size()) << offered.join(", ").toStdString();

  QAction* factory = nullptr;
  QAction* joystickAction = nullptr;
  const auto factoryType = registry->getByXmlId(util::XmlString("TYK GmbH Factory"));
  for (QAction* action : menu->actions()) {
    // The entry is found by the type's id and not by its text, which is meant for display.
    if (action->data().toUInt() == factoryType->getId().toUnsignedInt()) {
      factory = action;
    }
    if (action->data().toUInt() == joystick->deviceTypeId().toUnsignedInt()) {
      joystickAction = action;
    }
  }
  ASSERT_TRUE(factory && joystickAction);

  // A type the project has already: a Note, nothing added.
  {
    editortest::LogCapture log;
    const int devices = project.devices().size();
    joystickAction->trigger();
    EXPECT_TRUE(log.contains("Project already contains TYK GmbH Joystick"));
    EXPECT_EQ(devices, project.devices().size());
  }

  const QStringList before = dump();
  factory->trigger();
  const QStringList after = dump();
  // The tree must have grown, and the check on the next line wants the addition to be a single
  // undo step.
  EXPECT_EQ(before.size() < after.size(), true);
  EXPECT_EQ(1, project.undoStack()->count());
  project.undoStack()->undo();
  EXPECT_EQ(before, dump());
  project.undoStack()->redo();
  EXPECT_EQ(after, dump());
}

// The Add button offers a global variable after the devices: chosen from the button's menu it asks
// for the name and the type, as the variable table's Add... does, and adds the variable as one
// step of Undo; the variable device's row lists its blocks.
TEST_F(WidgetsTest, AddMenuOffersAGlobalVariableAfterTheDevices) {
  QPushButton* const add = buttons()->addButton();
  ASSERT_TRUE(add->isEnabled());
  AddMenu* const menu = buttons()->addMenu();
  const int devices = project.devices().size();
  QStringList entries;
  QStringList asked;
  // The button's menu and the variable's dialog each run a loop of their own: they are answered
  // from timers while they are open.
  whenShown<QDialog>([&asked](QDialog* dialog) {
    asked << dialog->windowTitle();
    QTest::keyClicks(dialog->findChild<QLineEdit*>(), "target");
    dialog->findChild<QComboBox*>()->setCurrentText("float");
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  // Runs while the click on the Add button is still blocked by the open menu. It notes the
  // entries, saves a picture and clicks the variable's entry, which opens the dialog that the
  // other timer answers.
  whenShown<AddMenu>([&entries](AddMenu* shown) {
    for (QAction* action : shown->actions()) {
      entries << (action->isSeparator() ? QStringLiteral("|") : action->text());
    }
    // Saving a picture doesn't create missing folders, so the folder is made first.
    QDir().mkpath(QStringLiteral(CANVO_TEST_ARTEFACTS));
    EXPECT_TRUE(shown->grab().save(QStringLiteral(CANVO_TEST_ARTEFACTS "/library_add_menu.png")));
    QAction* const variable = shown->globalVariableAction();
    ASSERT_TRUE(variable);
    // An action has no widget of its own, so the click goes to the menu at the place where the
    // action is drawn.
    QTest::mouseClick(shown, Qt::LeftButton, Qt::NoModifier, shown->actionGeometry(variable).center());
  });
  QTest::mouseClick(add, Qt::LeftButton);
  // The dialog may open after the click has returned, so its answer is awaited before the results
  // are read.
  ASSERT_WAIT_TRUE(!asked.isEmpty());
  ASSERT_GE(entries.size(), 3) << entries.join(", ").toStdString();
  // A separator is noted as "|", so the last two entries must be that sign and the variable's
  // caption, in this order.
  EXPECT_EQ(entries.mid(entries.size() - 2), QStringList({"|", "Global variable..."}));
  EXPECT_EQ(QStringList{"Add variable"}, asked);
  ASSERT_WAIT_TRUE(project.getGlobalVariable("target"));
  EXPECT_FALSE(menu->isVisible());
  EXPECT_EQ(devices, project.devices().size()) << "no device added";
  // Filling in the dialog must lead to one step, so that a single undo takes the whole variable
  // away.
  EXPECT_EQ(1, project.undoStack()->count());
  project.undoStack()->undo();
  EXPECT_FALSE(project.getGlobalVariable("target"));
}

// A project mode and whether adding a variable is allowed in it. The one flag is compared both
// with the table's button and with the menu's entry.
struct ModeCase {
  const char* name;
  canvo::project::Project::Mode_t mode;
  bool addEnabled;
};

// GoogleTest finds this function by the argument's namespace and prints the mode's name in place
// of the raw bytes of the struct.
void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }

class AddMenuInMode : public WidgetsTest, public ::testing::WithParamInterface<ModeCase> {};

// In each mode of the project the Add button's "Global variable..." is enabled exactly when the
// variable table's "Add..." is: both are ways to the same command.
TEST_P(AddMenuInMode, OffersAGlobalVariableWhenTheVariableTableDoes) {
  // Set before the table is created and the menu opened, so that both meet the project in this
  // mode.
  project.setMode(GetParam().mode);
  canvo::variablemanager::MainView table(&project, nullptr);
  ASSERT_EQ(GetParam().addEnabled, table.addButton()->isEnabled());
  bool shown = false;
  // Starts as the opposite of what is expected, so the check fails if the menu's callback never
  // stored a value.
  bool enabled = !GetParam().addEnabled;
  whenShown<AddMenu>([&](AddMenu* menu) {
    shown = true;
    QAction* const variable = menu->globalVariableAction();
    EXPECT_TRUE(variable);
    enabled = variable && variable->isEnabled();
    // Closing the menu ends its event loop and lets the click below return without choosing
    // anything.
    QTest::keyClick(menu, Qt::Key_Escape);
  });
  QTest::mouseClick(buttons()->addButton(), Qt::LeftButton);
  ASSERT_WAIT_TRUE(shown);
  EXPECT_EQ(GetParam().addEnabled, enabled);
  EXPECT_EQ(0, project.undoStack()->count()) << "nothing added";
}

INSTANTIATE_TEST_SUITE_P(Modes, AddMenuInMode,
                         ::testing::Values(ModeCase{"Editing", canvo::project::Project::EditMode, true},
                                           ModeCase{"Running", canvo::project::Project::RunMode, true},
                                           ModeCase{"Debugging", canvo::project::Project::DebugMode, false}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(WidgetsTest, RenameDialogAcceptsOnlyFreeWellFormedNames) {
  click(indexOf(row(joystick)));
  const QString oldName = joystick->name();
  // Collects whatever goes against expectation while the dialog is open, so that one failure can
  // report all the names at once.
  QStringList refused;
  QString title;
  whenShown<canvo::gui::RenameDialog>([&](canvo::gui::RenameDialog* dialog) {
    title = dialog->windowTitle();
    QLineEdit* const edit = dialog->findChild<QLineEdit*>();
    QPushButton* const ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    // The device's own name, another device's name, an empty one, one with a period and one with a
    // letter outside ASCII. Each must leave OK disabled.
    for (const QString& name : {oldName, generic()->name(), QString(), QString("a.b"), QString::fromUtf8("Käfer")}) {
      edit->setText(name);
      if (ok->isEnabled()) {
        refused << "accepted: " + name;
      }
    }
    edit->selectAll();
    edit->del();
    // Typed key by key as a person would. The name holds a space and the signs # _ - | as well as
    // a digit, so the permitted signs are tried in one go.
    QTest::keyClicks(edit, "Pad #2_x-y|z");
    if (!ok->isEnabled()) {
      refused << "refused the good name";
    }
    ok->click();
  });
  const QStringList before = dump();
  // Returns after the dialog has been closed by the callback, so the title, the list and the new
  // name can be read right away.
  buttons()->renameButton()->click();
  EXPECT_EQ(QString("Rename device"), title);
  EXPECT_TRUE(refused.isEmpty()) << refused.join(", ").toStdString();
  EXPECT_EQ(QString("Pad #2_x-y|z"), joystick->name());
  const QStringList after = dump();
  project.undoStack()->undo();
  EXPECT_EQ(oldName, joystick->name());
  EXPECT_EQ(before, dump());
  project.undoStack()->redo();
  EXPECT_EQ(after, dump());
}

// A text and the state the validator must give it. The name labels the case in the test's output.
struct NameCase {
  std::string name;
  QString text;
  QValidator::State state;
};

class DeviceName : public ::testing::TestWithParam<NameCase> {};

TEST_P(DeviceName, Validates) {
  RenameDeviceValidator validator(nullptr);
  // The comparison with these names respects case: "Taken" is refused and "taken" is accepted.
  validator.setInvalidNames({"Taken", "Generic"});
  QString text = GetParam().text;
  int position = 0;
  // Bad names are Intermediate and not Invalid. A line edit blocks input that is Invalid, whereas
  // Intermediate lets the person type on towards a good name while the text doesn't yet count as
  // acceptable. The text and position are locals because validate() takes both by reference.
  EXPECT_EQ(GetParam().state, validator.validate(text, position));
}

INSTANTIATE_TEST_SUITE_P(
    Names, DeviceName,
    ::testing::Values(NameCase{"Letters", "Pad", QValidator::Acceptable},
                      NameCase{"AllowedSigns", "a b#c_d-e|f9", QValidator::Acceptable},
                      NameCase{"Taken", "Taken", QValidator::Intermediate},
                      NameCase{"TakenOtherCase", "taken", QValidator::Acceptable},
                      NameCase{"Empty", "", QValidator::Intermediate},
                      NameCase{"Period", "a.b", QValidator::Intermediate},
                      NameCase{"NonAscii", QString::fromUtf8("Käfer"), QValidator::Intermediate},
                      NameCase{"Slash", "a/b", QValidator::Intermediate}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return info.param.name; });

TEST_F(WidgetsTest, ContextMenuOfAVariantOffersHelpForTypeAndVariant) {
  // The help system is shared by the process, so it is created just when no earlier test has done
  // so.
  if (!canvo::HelpSystem::singleton()) {
    canvo::HelpSystem::init(4);
  }
  ASSERT_TRUE(canvo::HelpSystem::singleton());
  const auto variant = addVariant(joystick, "Stick", 0);
  QStringList texts;
  // Closing the menu from the callback ends its loop; the click below can then return and the
  // collected texts be checked.
  whenShown<QMenu>([&texts](QMenu* menu) {
    for (QAction* action : menu->actions()) {
      texts << (action->isSeparator() ? QString("--") : action->text());
    }
    menu->close();
  });
  click(indexOf(library->findActorVariantItem(variant->id())), Qt::RightButton);
  EXPECT_FALSE(texts.isEmpty());
  EXPECT_FALSE(texts.contains("&Properties...")) << texts.join(", ").toStdString();
  // The context joins the type's id and the variant's name with "|": here the Addition's id and
  // "Stick".
  EXPECT_EQ(QString("TYK GmbH Basic Addition|Stick"), canvo::HelpSystem::singleton()->lastContext());

  // The joystick's own row offers its properties first.
  texts.clear();
  whenShown<QMenu>([&texts](QMenu* menu) {
    for (QAction* action : menu->actions()) {
      texts << action->text();
    }
    menu->close();
  });
  click(indexOf(row(joystick)), Qt::RightButton);
  ASSERT_FALSE(texts.isEmpty());
  EXPECT_EQ(QString("&Properties..."), texts.first());
  // A device row has no variant, so the context is the device type's id alone.
  EXPECT_EQ(QString("TYK GmbH Joystick"), canvo::HelpSystem::singleton()->lastContext());

  // The generic device offers only help.
  texts.clear();
  whenShown<QMenu>([&texts](QMenu* menu) {
    for (QAction* action : menu->actions()) {
      texts << action->text();
    }
    menu->close();
  });
  click(indexOf(row(generic())), Qt::RightButton);
  // The generic device has no properties entry, so the list shrinks to a single one.
  EXPECT_EQ(1, texts.size()) << texts.join(", ").toStdString();
}

TEST_F(WidgetsTest, DoubleClickOnAVariantNeitherExpandsNorOpens) {
  const auto variant = addVariant(joystick, "Stick", 0);
  const QModelIndex index = indexOf(library->findActorVariantItem(variant->id()));
  tree()->scrollTo(index);
  // The state is recorded rather than assumed, since the test is about the double click leaving it
  // as it was, open or closed.
  const bool expanded = tree()->isExpanded(indexOf(row(joystick)));
  QTest::mouseDClick(tree()->viewport(), Qt::LeftButton, Qt::NoModifier, tree()->visualRect(index).center());
  EXPECT_EQ(expanded, tree()->isExpanded(indexOf(row(joystick))));
  // No callback is armed for a dialog here; the check makes sure that none was left open either.
  EXPECT_EQ(nullptr, QApplication::activeModalWidget());
}

TEST_F(WidgetsTest, SearchFieldSignalsOnce350msAfterTheLastKey) {
  Filter filter(nullptr);
  filter.show();
  QSignalSpy terms(&filter, &Filter::filterTermChanged);
  // The two bursts follow each other without a pause, so they must count as one input: no signal
  // yet, and later a single one with the whole text "abcdef".
  QTest::keyClicks(filter.lineEdit(), "abc");
  QTest::keyClicks(filter.lineEdit(), "def");
  EXPECT_EQ(0, terms.count());
  ASSERT_TRUE(terms.wait(3000));
  ASSERT_EQ(1, terms.count());
  EXPECT_EQ(QString("abcdef"), terms.first().first().toString());
  // Waits twice the 350 ms delay, so that a late second signal would still be caught. wait()
  // answers false when none arrives.
  EXPECT_FALSE(terms.wait(700));
  EXPECT_EQ(1, terms.count());
}

/// The captions of the variant rows a view shows, depth first.
QStringList shownBlocks(const QAbstractItemModel* model, const QModelIndex& parent = QModelIndex()) {
  QStringList out;
  for (int row = 0; row < model->rowCount(parent); ++row) {
    const QModelIndex at = model->index(row, 0, parent);
    if (at.data(Item::TYPE_ROLE).toInt() == Item::ACTOR_VARIANT_ITEM_TYPE) {
      out << at.data().toString();
    } else {
      out << shownBlocks(model, at);
    }
  }
  return out;
}

/// Typing part of a block's name into the palette's search field narrows the tree to the blocks
/// that match; the clear button and Esc bring every block back.
TEST_F(WidgetsTest, TheSearchFieldFindsABlockByPartOfItsName) {
  ASSERT_TRUE(addDevice("TYK GmbH Rovalo"));
  const QAbstractItemModel* const shown = tree()->model();
  // Taken before anything is typed, as the list that must come back after Esc and after the clear
  // button.
  const QStringList all = shownBlocks(shown);
  ASSERT_TRUE(all.contains("Distance Sensor"));
  QLineEdit* const field = widget->filter()->lineEdit();
  field->setFocus();
  QTest::keyClicks(field, "dist");
  // The field reports its text after a delay, so the list is awaited. It is compared as a whole,
  // and one block too many would fail.
  ASSERT_WAIT_EQ(shownBlocks(shown), QStringList({"Distance Sensor"}));
  // The match is expanded, so that it can be seen and dragged.
  const QModelIndex found = shown
                                ->match(shown->index(0, 0), Qt::DisplayRole, "Distance Sensor", 1,
                                        Qt::MatchExactly | Qt::MatchRecursive)
                                .value(0);
  ASSERT_TRUE(found.isValid());
  EXPECT_TRUE(tree()->isExpanded(found.parent()));
  EXPECT_TRUE(tree()->visualRect(found).isValid());

  QTest::keyClick(field, Qt::Key_Escape);
  EXPECT_EQ(QString(), field->text());
  ASSERT_WAIT_EQ(shownBlocks(shown), all);

  // Typed in capitals to show that case doesn't matter. Part of a name is enough, so both
  // "Greater" and "Greater Equal" remain.
  QTest::keyClicks(field, "GREATER");
  ASSERT_WAIT_EQ(shownBlocks(shown), QStringList({"Greater", "Greater Equal"}));
  QTest::mouseClick(widget->filter()->clearButton(), Qt::LeftButton);
  EXPECT_EQ(QString(), field->text());
  ASSERT_WAIT_EQ(shownBlocks(shown), all);
}

/// The library through the filter proxy in a test view, as a view that places them would.
class FilterProxyTest : public LibraryFixture {
public:
  void SetUp() override {
    LibraryFixture::SetUp();
    // The proxy stands directly on the library, without the search field, so the tests can set
    // terms without waiting for its delay.
    proxy.reset(new ItemProxy(library));
    view.setModel(proxy.get());
  }
  /// The captions of the variant rows the proxy shows, over all devices and their families.
  QStringList shownVariants(const QModelIndex& parent = QModelIndex()) const {
    QStringList out;
    for (int row = 0; row < proxy->rowCount(parent); ++row) {
      const QModelIndex at = proxy->index(row, 0, parent);
      if (at.data(Item::TYPE_ROLE).toInt() == Item::ACTOR_VARIANT_ITEM_TYPE) {
        out << at.data().toString();
      } else {
        out << shownVariants(at);
      }
    }
    return out;
  }
  // Declared before the view, so that it is destroyed after it: the view uses the proxy as its
  // model.
  std::unique_ptr<ItemProxy> proxy;
  TreeView view{nullptr};
};

TEST_F(FilterProxyTest, AllTermsMustMatchIgnoringCase) {
  addVariant(generic(), "Alpha Beta", 0);
  addVariant(generic(), "Alpha Gamma", 0);
  const int all = shownVariants().size();
  // Extra spaces at either end and between the words must vanish: two terms are left, with their
  // case kept. "Alpha Beta" contains both, while "Alpha Gamma" contains just the first.
  proxy->on_filterTermChanged("  aLPha   beta ");
  EXPECT_EQ(QStringList({"aLPha", "beta"}), proxy->terms());
  const QStringList shown = shownVariants();
  EXPECT_TRUE(shown.contains("Alpha Beta")) << shown.join(", ").toStdString();
  EXPECT_FALSE(shown.contains("Alpha Gamma"));
  proxy->on_filterTermChanged("");
  EXPECT_EQ(all, shownVariants().size());
  proxy->on_filterTermChanged("nothing-matches-this");
  EXPECT_TRUE(shownVariants().isEmpty());
  // The variable device stays while its skill level is enabled.
  bool variableShown = false;
  for (int row = 0; row < proxy->rowCount(); ++row) {
    variableShown |= proxy->index(row, 0).data().toString() == variables()->name();
  }
  EXPECT_TRUE(variableShown);
}

TEST_F(FilterProxyTest, HiddenDevicesAndSkillLevelsFilter) {
  const auto joystick = addDevice("TYK GmbH Joystick");
  addVariant(joystick, "Stick", 0);
  // Reads the captions of the top rows anew at each call, because every filter change may alter
  // them.
  auto rows = [this] {
    QStringList out;
    for (int row = 0; row < proxy->rowCount(); ++row) {
      out << proxy->index(row, 0).data().toString();
    }
    return out;
  };
  EXPECT_TRUE(rows().contains(joystick->name()));
  // A device that offers no block (no unit of the fleet server is loaded here) stays reachable,
  // unless a search passes it by.
  const auto fleet = addDevice("TYK GmbH Factory");
  ASSERT_TRUE(fleet);
  // Makes sure that the device really has no block, since a device with blocks wouldn't test this
  // case.
  ASSERT_FALSE(library->deviceItem(fleet.get())->hasChildren());
  EXPECT_TRUE(rows().contains(fleet->name()));
  // The term matches the joystick's variant and so keeps the joystick, while the empty device has
  // nothing that matches.
  proxy->on_filterTermChanged("Stick");
  EXPECT_FALSE(rows().contains(fleet->name()));
  EXPECT_TRUE(rows().contains(joystick->name()));
  // A device can also be found by its own name: the first three letters in lower case are enough,
  // even though it has no blocks.
  proxy->on_filterTermChanged(fleet->name().left(3).toLower());
  EXPECT_TRUE(rows().contains(fleet->name()));
  proxy->on_filterTermChanged("");
  joystick->deviceInstance()->setHidden(true);
  // Has the proxy judge its rows again after the flag was changed on the instance, before the
  // captions are read.
  proxy->invalidate();
  EXPECT_FALSE(rows().contains(joystick->name()));
  joystick->deviceInstance()->setHidden(false);
  proxy->invalidate();
  EXPECT_TRUE(rows().contains(joystick->name()));
  // Unit skill level 0 keeps variants of level 0; a negative level filters nothing.
  project.skill()->setUnitSkillLevel(-1);
  const int all = shownVariants().size();
  project.skill()->setUnitSkillLevel(0);
  // How many variants have level 0 depends on the loaded units, so just an upper bound is checked.
  EXPECT_LE(shownVariants().size(), all);
  project.skill()->setUnitSkillLevel(-1);
  EXPECT_EQ(all, shownVariants().size());
}

class SaveTest : public LibraryFixture {
public:
  /// Runs the save slot for the type, answering the file dialog with `file`.
  void save(const char* xmlId, const QString& file, QString* caption = nullptr) {
    const auto type = morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString(xmlId));
    ASSERT_TRUE(type);
    QAction action(nullptr);
    // The slot learns which device type to save from the action's data, the same id that the add
    // menu's entries carry.
    action.setData(type->getId().toUnsignedInt());
    Buttons buttons(nullptr, &project);
    // Armed before the slot runs, because the dialog blocks it. The file name is captured by
    // value, while the caption is written through the pointer and has to outlive the call.
    whenShown<QFileDialog>([file, caption](QFileDialog* dialog) {
      if (caption) {
        *caption = dialog->windowTitle() + " / " + dialog->nameFilters().join(";");
      }
      dialog->setDirectory(QFileInfo(file).path());
      dialog->selectFile(file);
      // The name field is what an accepted save dialog answers with.
      if (QLineEdit* const name = dialog->findChild<QLineEdit*>("fileNameEdit")) {
        name->setText(QFileInfo(file).fileName());
      }
      // Accepted as it stands: the dialog would step into a folder of that name instead.
      static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
    });
    // Returns once the callback has ended the dialog, so the caller can check the file and the log
    // straight away.
    buttons.on_saveMenu_triggered(&action);
  }
  editortest::TempFolder folder;
};

TEST_F(SaveTest, WritesADeviceDescriptionThatReadsBack) {
  const QString file = folder.path("joystick.xml");
  editortest::LogCapture log;
  QString caption;
  save("TYK GmbH Joystick", file, &caption);
  // The window title and the name filters, put together with " / " by save().
  EXPECT_EQ(QString("Save Device As / Lumbra devices (*.xml)"), caption);
  EXPECT_TRUE(log.contains("DeviceType saved to file \"" + file.toStdString() + "\""));
  // The file validates against the device schema and names the type.
  util::XmlSerializer serializer;
  // A document that doesn't load stops the test at the assertion below, before its root is used.
  XERCES_CPP_NAMESPACE::DOMDocument* const document = serializer.load(file.toStdString(), true);
  ASSERT_TRUE(document);
  XERCES_CPP_NAMESPACE::DOMElement* const root = document->getDocumentElement();
  EXPECT_EQ(std::string("dev:device"), util::XmlString(root->getTagName()).toStdString());
  EXPECT_EQ(std::string("TYK GmbH Joystick"),
            util::XmlString(root->getAttribute(util::XmlString("dev:id"))).toStdString());
  EXPECT_EQ(std::string("true"), util::XmlString(root->getAttribute(util::XmlString("dev:toplevel"))).toStdString());
  // A Xerces document isn't freed when the pointer goes out of scope, so it is released by hand.
  document->release();
}

TEST_F(SaveTest, AnUnwritablePathLogsTheError) {
  const QString file = folder.path("taken.xml");
  // A folder takes the place of the file. Opening it for writing fails whatever the user's rights
  // are, which makes the error certain.
  ASSERT_TRUE(QDir().mkpath(file));
  editortest::LogCapture log;
  save("TYK GmbH Joystick", file);
  // The log is gathered into one text, so that a failure shows what was written in place of the
  // expected line.
  std::string lines;
  for (const std::string& line : log.lines()) {
    lines += line + "\n";
  }
  EXPECT_TRUE(log.contains("Error writing to file \"" + file.toStdString() + "\": ")) << lines;
  EXPECT_FALSE(log.contains("DeviceType saved"));
}

} // namespace
} // namespace librarytest

namespace librarytest {
namespace {

/// Add and Remove while the whole project runs.
class RunningTest : public LibraryFixture {
public:
  // A failed assertion can end the test while the program still runs. The run is then terminated
  // and the return to edit mode awaited, so that the widget isn't destroyed in the middle of it.
  void TearDown() override {
    if (project.execution() && project.getExecutionState() != morlin::sim::ExecutionState::TERMINATED) {
      project.terminateAction()->trigger();
      EXPECT_TRUE(
          QTest::qWaitFor([this] { return project.getMode() == canvo::project::Project::EditMode; }, 5000));
    }
    widget.reset();
  }
  std::unique_ptr<LibraryWidget> widget;
};

TEST_F(RunningTest, AddAndRemoveStayAvailableWhileAProgramRuns) {
  widget.reset(new LibraryWidget(nullptr, library, &project));
  widget->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
  project.startAllAction()->trigger();
  // Starting isn't immediate, so the running state is awaited; otherwise the checks would meet a
  // project that hasn't started yet.
  ASSERT_TRUE(QTest::qWaitFor(
      [this] { return project.getExecutionState() == morlin::sim::ExecutionState::RUNNING; }, 5000));
  Buttons* const buttons = widget->buttons();
  EXPECT_TRUE(buttons->addButton()->isEnabled());

  AddMenu* const menu = buttons->addMenu();
  menu->on_aboutToShow();
  const auto factoryType =
      morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString("TYK GmbH Factory"));
  QAction* factory = nullptr;
  for (QAction* action : menu->actions()) {
    if (action->data().toUInt() == factoryType->getId().toUnsignedInt()) {
      factory = action;
    }
  }
  ASSERT_TRUE(factory);
  const int devices = project.devices().size();
  factory->trigger();
  ASSERT_EQ(devices + 1, project.devices().size());
  // This copy keeps the device alive past its removal, so its address can still be used for the
  // lookup below.
  const auto added = project.devices().last();
  QStandardItem* const row = library->deviceItem(added.get());
  ASSERT_TRUE(row);

  TreeView* const tree = widget->treeView();
  // The row comes from the library, and the tree needs the proxy's index to scroll to it and find
  // its place.
  const QModelIndex shown = widget->proxy()->mapFromSource(row->index());
  tree->scrollTo(shown);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(shown).center());
  // Confirms that the click reached the new device before Remove is pressed, so that no other
  // device can be removed by mistake.
  ASSERT_EQ(added.get(), buttons->getCurrentDevice());
  EXPECT_TRUE(buttons->removeButton()->isEnabled());
  buttons->removeButton()->click();
  EXPECT_EQ(devices, project.devices().size());
  EXPECT_FALSE(library->deviceItem(added.get()));
  // Neither adding nor removing the device may have stopped the program.
  EXPECT_EQ(morlin::sim::ExecutionState::RUNNING, project.getExecutionState());

  // The test ends the run itself and checks the way back to edit mode; the clean-up then has just
  // the widget left to remove.
  project.terminateAction()->trigger();
  EXPECT_TRUE(QTest::qWaitFor([this] { return project.getMode() == canvo::project::Project::EditMode; }, 5000));
}

} // namespace
} // namespace librarytest
