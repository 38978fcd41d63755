// Every place of the editor that offers Help, asked for it as a person asks (a right click and the
// menu's Help, or the Help button) right after a library entry's Help: the editor's one Help action
// is shared, and its topic is that of the last look-up, so each place must look its own context up
// again. Each opens its own page and section of the built help set in the language the user chose
// (the English set with English chosen, the German one with German chosen), and the section is there.
#include <functional>
#include <memory>
#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <QUrl>

#include <gtest/gtest.h>

#include "canvo/HelpSystem.h"
#include "canvo/componentlibrary/ActorVariantItem.h"
#include "canvo/componentlibrary/ItemProxy.h"
#include "canvo/componentlibrary/Library.h"
#include "canvo/componentlibrary/LibraryWidget.h"
#include "canvo/componentlibrary/TreeView.h"
#include "canvo/project/Device.h"
#include "canvo/project/DialogWrapper.h"
#include "canvo/project/Project.h"
#include "canvo/sdf/model/ActorItem.h"
#include "canvo/sdf/model/Model.h"
#include "canvo/sdf/schematic/ActorItem.h"
#include "canvo/sdf/schematic/Model.h"
#include "canvo/sdf/schematic/View.h"
#include "canvo/sdf/unitdialog/UnitDialog.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "plugin/gui/DeviceWidget.h"
#include "tyk/qt/discreteapproximator/TableView.h"
#include "tyk/qt/log/View.h"
#include "tyk/qt/translation/Manager.h"

namespace helpcallerstest {
namespace {

const int WaitMs = 5000;

// Takes the pages the help would open instead of the desktop's browser.
class PageCatcher : public QObject {
  Q_OBJECT
public:
  QList<QUrl> pages;
public slots:
  void open(const QUrl& url) { pages << url; }
};

/// Right-clicks `target` at `point` (the press for widgets that open their menu on it, then the
/// context-menu event for those that open it on that) and chooses the menu's Help entry. False
/// when no menu offered an enabled Help.
bool chooseHelp(QWidget* target, const QPoint& point) {
  bool chosen = false;
  QTimer poll;
  poll.setInterval(0);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* const menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) {
      return;
    }
    QAction* help = nullptr;
    // The Help entry as the chosen language names it.
    const QString helpText = QCoreApplication::translate("canvo::HelpSystem", "&Help");
    for (QAction* action : menu->actions()) {
      if (action->text() == helpText && action->isEnabled()) {
        help = action;
      }
    }
    menu->close();
    if (help && !chosen) {
      chosen = true;
      help->trigger();
    }
  });
  poll.start();
  QTest::mousePress(target, Qt::RightButton, Qt::NoModifier, point);
  QTest::mouseRelease(target, Qt::RightButton, Qt::NoModifier, point);
  if (!chosen) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, target->mapToGlobal(point));
    QApplication::sendEvent(target, &event);
  }
  poll.stop();
  return chosen;
}

/// The first child of `root` whose class is `className` (a plug-in's class the test cannot name).
template <class T = QWidget> T* childOfClass(QObject* root, const char* className) {
  for (T* child : root->findChildren<T*>()) {
    if (child->inherits(className)) {
      return child;
    }
  }
  return nullptr;
}

class HelpCallersTest;

struct HelpCase {
  const char* name;
  /// Opens the place (a dialog, a view) before the library entry's Help and asks for Help from it
  /// after; false when it offered none.
  std::function<bool(HelpCallersTest&)> ask;
  /// The page below the help set's language folder, with the section's anchor.
  const char* page;
};

void PrintTo(const HelpCase& place, std::ostream* out) { *out << place.name; }

class HelpCallersTest : public ::testing::TestWithParam<HelpCase> {
public:
  /// The language the user chose: its help set is the one every place opens.
  virtual const char* language() const { return "en"; }

  void SetUp() override {
    auto& languages = tyk::qt::translation::Manager::singleton();
    languages.addTranslatorSearchPath(QStringLiteral(EDITOR_INSTALL_DIR "/translations/"));
    ASSERT_TRUE(languages.load(QFileInfo(QStringLiteral(EDITOR_INSTALL_DIR "/translations/translations.xml"))));
    languages.setLanguage(QString::fromUtf8(language()));
    ASSERT_EQ(QString::fromUtf8(language()), languages.currentLanguageString());
    QSettings().setValue("helpdir", QStringLiteral(EDITOR_INSTALL_DIR "/help"));
    ASSERT_TRUE(canvo::HelpSystem::init(4));
    QDesktopServices::setUrlHandler("file", &catcher, "open");
    project.createPlainProject();
    subprogram = *project.morlinProject()->getSDFModelsBegin();
    model = project.getModelController(subprogram);
    ASSERT_TRUE(model);
    robot = addDevice("TYK GmbH Rovalo");
    ASSERT_TRUE(robot);
    library.reset(new canvo::componentlibrary::LibraryWidget(nullptr, model->componentLibrary(), &project));
    library->resize(400, 600);
    library->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(library.get()));
  }
  void TearDown() override {
    dialog.reset();
    windows.clear();
    view.reset();
    scene.reset();
    library.reset();
    QDesktopServices::unsetUrlHandler("file");
    canvo::HelpSystem::done();
    QSettings().remove("helpdir");
    tyk::qt::translation::Manager::singleton().setLanguage(QStringLiteral("en"));
  }

  canvo::project::DevicePtr addDevice(const char* typeId) {
    const auto type =
        morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString(typeId));
    EXPECT_TRUE(type) << typeId;
    if (!type) {
      return canvo::project::DevicePtr();
    }
    canvo::project::DevicePtr added = project.addDevice(type->getId());
    project.undoStack()->clear();
    return added;
  }

  /// A block of the device's variant (the generic device's when null) in the diagram.
  canvo::sdf::model::ActorItemPtr addBlock(const char* type, const char* variant,
                                           const canvo::project::DevicePtr& owner = nullptr) {
    morlin::device::model::DeviceInstance* const device =
        (owner ? owner : project.devices().front())->deviceInstance().get();
    const auto typeId = morlin::sdf::ActorTypeRegistry::singleton()->getId(util::XmlString(type));
    const auto avd = project.morlinProject()->actorVariantRegistry()->getAVD(
        subprogram, typeId, util::XmlString(variant), device);
    EXPECT_TRUE(avd) << type;
    return avd ? model->addActorItem(typeId, QPointF(60, 60), QSize(-1, -1), device, avd->id(), false)
               : canvo::sdf::model::ActorItemPtr();
  }

  /// A window the case shows (a block's dialog, a device's tool bar), kept until the case ends.
  QWidget* show(QWidget* window) {
    if (!window) {
      return nullptr;
    }
    windows.emplace_back(window);
    window->resize(700, 500);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window, WaitMs));
    return window;
  }

  /// The device's dialog as the editor makes it, shown.
  QWidget* openDialog(const canvo::project::DevicePtr& device) {
    auto* const wrapper = qobject_cast<canvo::project::DialogWrapper*>(device->widget("dialog", true));
    EXPECT_TRUE(wrapper);
    if (!wrapper) {
      return nullptr;
    }
    wrapper->window()->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(wrapper->window(), WaitMs));
    return wrapper->deviceDialog();
  }

  /// The robot dialog with the tab of that class brought to the front.
  QWidget* robotTab(const char* className) {
    QWidget* const robotDialog = openDialog(robot);
    if (!robotDialog) {
      return nullptr;
    }
    auto* const tabs = robotDialog->findChild<QTabWidget*>();
    QWidget* const tab = childOfClass(robotDialog, className);
    EXPECT_TRUE(tabs && tab) << className;
    if (!tabs || !tab) {
      return nullptr;
    }
    tabs->setTabVisible(tabs->indexOf(tab), true);
    tabs->setCurrentWidget(tab);
    QApplication::processEvents();
    return tab;
  }

  /// The scene of the diagram, shown in a view.
  void makeScene() {
    scene = canvo::sdf::schematic::Model::create(model);
    view.reset(new canvo::sdf::schematic::View(scene.get(), nullptr));
    view->resize(800, 600);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get(), WaitMs));
  }

  /// A right click on the robot's Bumper row of the library and its Help.
  bool libraryEntryClick() {
    const auto typeId =
        morlin::sdf::ActorTypeRegistry::singleton()->getId(util::XmlString("TYK GmbH Rovalo Bumper"));
    const auto avd = project.morlinProject()->actorVariantRegistry()->getAVD(
        subprogram, typeId, util::XmlString("Bumper"), robot->deviceInstance().get());
    EXPECT_TRUE(avd);
    QStandardItem* const row = avd ? model->componentLibrary()->findActorVariantItem(avd->id()) : nullptr;
    EXPECT_TRUE(row);
    if (!row) {
      return false;
    }
    canvo::componentlibrary::TreeView* const tree = library->treeView();
    const QModelIndex index = library->proxy()->mapFromSource(row->index());
    tree->expand(index.parent());
    tree->scrollTo(index);
    return chooseHelp(tree->viewport(), tree->visualRect(index).center());
  }

  /// A library entry's Help: it must open the Bumper's page.
  void libraryEntryHelp() {
    catcher.pages.clear();
    ASSERT_TRUE(libraryEntryClick());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !catcher.pages.isEmpty(); }, WaitMs));
    ASSERT_EQ(pageUrl("blocks/rovalo-bumper.html"), catcher.pages.first());
    catcher.pages.clear();
  }

  QUrl pageUrl(const QString& page) const {
    QUrl url = QUrl::fromLocalFile(QStringLiteral(EDITOR_INSTALL_DIR "/help/") + language() + "/" +
                                   page.section('#', 0, 0));
    url.setFragment(page.section('#', 1));
    return url;
  }

  canvo::project::Project project;
  boost::shared_ptr<morlin::sdf::Model> subprogram;
  canvo::sdf::model::ModelPtr model;
  canvo::project::DevicePtr robot;
  std::unique_ptr<canvo::componentlibrary::LibraryWidget> library;
  canvo::sdf::schematic::ModelPtr scene;
  std::unique_ptr<canvo::sdf::schematic::View> view;
  std::unique_ptr<QWidget> dialog;
  std::vector<std::unique_ptr<QWidget>> windows;
  PageCatcher catcher;
  /// What the case asks Help from once the library entry's Help ran.
  std::function<bool()> later;

  /// The case's place asked for Help after a library entry's: the one page and section it opens.
  void expectItsOwnPageAndSection();
};

QPoint middle(QWidget* widget) { return widget->rect().center(); }

/// A log view's context menu.
bool logHelp(QWidget* place) {
  auto* const log = place ? place->findChild<tyk::qt::log::View*>() : nullptr;
  EXPECT_TRUE(log);
  return log && chooseHelp(log->viewport(), middle(log->viewport()));
}

/// A right click on the widget's own background, away from its children.
bool backgroundHelp(QWidget* place) {
  if (!place) {
    return false;
  }
  for (int y = place->height() - 2; y > 0; y -= 4) {
    for (int x = 2; x < place->width(); x += 8) {
      if (!place->childAt(x, y)) {
        return chooseHelp(place, QPoint(x, y));
      }
    }
  }
  ADD_FAILURE() << "no free spot on " << place->metaObject()->className();
  return false;
}

/// Each curve editor of a block's dialog: the point table's menu.
bool curveHelp(QWidget* blockDialog) {
  auto* const table =
      blockDialog ? blockDialog->findChild<tyk::qt::discreteapproximator::TableView*>() : nullptr;
  EXPECT_TRUE(table);
  return table && chooseHelp(table->viewport(), QPoint(5, 5));
}

/// The block's dialog as the editor's block item makes it.
QWidget* blockDialog(HelpCallersTest& t, const char* type, const char* variant) {
  const canvo::sdf::model::ActorItemPtr block = t.addBlock(type, variant);
  return block ? t.show(block->widget("dialog", true)) : nullptr;
}

bool deviceLog(HelpCallersTest& t, const char* typeId) {
  const canvo::project::DevicePtr device = t.addDevice(typeId);
  QWidget* const opened = device ? t.openDialog(device) : nullptr;
  t.later = [opened] { return logHelp(opened); };
  return opened != nullptr;
}

const HelpCase helpCases[] = {
    {"LibraryEntryAfterTheRobotDialog",
     [](HelpCallersTest& t) {
       t.openDialog(t.robot);
       t.later = [&t] { return t.libraryEntryClick(); };
       return true;
     },
     "blocks/rovalo-bumper.html"},
    {"BlockContextMenu",
     [](HelpCallersTest& t) {
       const auto block = t.addBlock("TYK GmbH Basic Addition", "Addition");
       t.makeScene();
       auto* const item = dynamic_cast<canvo::sdf::schematic::ActorItem*>(t.scene->item(block->index()));
       EXPECT_TRUE(item);
       t.later = [&t, item] {
         const QPoint at = t.view->mapFromScene(item->mapToScene(item->clientRect().center()));
         return chooseHelp(t.view->viewport(), at);
       };
       return item != nullptr;
     },
     "blocks/basic-addition.html"},
    {"BlockDialogHelpButton",
     [](HelpCallersTest& t) {
       const auto block = t.addBlock("TYK GmbH ARB generator", "Arbitrary Generator");
       t.makeScene();
       t.dialog.reset(new canvo::sdf::unitdialog::UnitDialog("arb", t.scene, block->index(), nullptr));
       t.dialog->show();
       t.later = [&t] {
         for (QToolButton* button : t.dialog->findChildren<QToolButton*>()) {
           if (!button->icon().isNull() && button->text().isEmpty() && button->isVisible()) {
             QTest::mouseClick(button, Qt::LeftButton);
             return true;
           }
         }
         return false;
       };
       return true;
     },
     "blocks/arb-generator.html#dialog"},
    {"ArbGeneratorCurve",
     [](HelpCallersTest& t) {
       QWidget* const d = blockDialog(t, "TYK GmbH ARB generator", "Arbitrary Generator");
       t.later = [d] { return curveHelp(d); };
       return d != nullptr;
     },
     "blocks/arb-generator.html#dialog"},
    {"TransferFunctionCurve",
     [](HelpCallersTest& t) {
       QWidget* const d = blockDialog(t, "TYK GmbH Transferfunction", "Transfer Function");
       t.later = [d] { return curveHelp(d); };
       return d != nullptr;
     },
     "blocks/transferfunction.html#dialog"},
    {"PositionDriverCurve",
     [](HelpCallersTest& t) {
       QWidget* const d = blockDialog(t, "TYK GmbH Position Driver", "Position Driver");
       t.later = [d] { return curveHelp(d); };
       return d != nullptr;
     },
     "blocks/position-driver.html#dialog"},
    {"PathDriverCurve",
     [](HelpCallersTest& t) {
       QWidget* const d = blockDialog(t, "TYK GmbH Path Driver", "Path Driver");
       t.later = [d] { return curveHelp(d); };
       return d != nullptr;
     },
     "blocks/path-driver.html#dialog"},
    {"RobotBaseLog",
     [](HelpCallersTest& t) {
       QWidget* const tab = t.robotTab("rovalogui::BaseDialog");
       t.later = [tab] { return logHelp(tab); };
       return tab != nullptr;
     },
     "devices/rovalo.html#base"},
    {"RobotBaseBackground",
     [](HelpCallersTest& t) {
       QWidget* const tab = t.robotTab("rovalogui::BaseDialog");
       t.later = [tab] { return backgroundHelp(tab); };
       return tab != nullptr;
     },
     "devices/rovalo.html#base"},
    {"RobotBaseAddressField",
     [](HelpCallersTest& t) {
       QWidget* const tab = t.robotTab("rovalogui::BaseDialog");
       auto* const field = tab ? childOfClass<QLineEdit>(tab, "rovalogui::AddressInputEdit") : nullptr;
       t.later = [field] { return field && chooseHelp(field, middle(field)); };
       return field != nullptr;
     },
     "devices/rovalo.html#base"},
    {"RobotManipulatorLog",
     [](HelpCallersTest& t) {
       QWidget* const tab = t.robotTab("rovalogui::ManipulatorDialog");
       t.later = [tab] { return logHelp(tab); };
       return tab != nullptr;
     },
     "devices/rovalo.html#manipulator"},
    {"RobotManipulatorTable",
     [](HelpCallersTest& t) {
       QWidget* const tab = t.robotTab("rovalogui::ManipulatorDialog");
       auto* const table = tab ? childOfClass<QAbstractScrollArea>(tab, "rovalogui::PositionView") : nullptr;
       t.later = [table] { return table && chooseHelp(table->viewport(), QPoint(5, 5)); };
       return table != nullptr;
     },
     "devices/rovalo.html#manipulator"},
    {"RobotManipulatorBackground",
     [](HelpCallersTest& t) {
       QWidget* const tab = t.robotTab("rovalogui::ManipulatorDialog");
       t.later = [tab] { return backgroundHelp(tab); };
       return tab != nullptr;
     },
     "devices/rovalo.html#manipulator"},
    {"RobotWorldBackground",
     [](HelpCallersTest& t) {
       QWidget* const tab = t.robotTab("rovalogui::WorldPanel");
       t.later = [tab] { return backgroundHelp(tab); };
       return tab != nullptr;
     },
     "devices/rovalo.html#world"},
    {"RobotToolbarAddressField",
     [](HelpCallersTest& t) {
       QWidget* const bar = t.show(t.robot->widget("toolbar", true));
       auto* const field = bar ? childOfClass<QLineEdit>(bar, "rovalogui::AddressInputEdit") : nullptr;
       t.later = [field] { return field && chooseHelp(field, middle(field)); };
       return field != nullptr;
     },
     "devices/rovalo.html#toolbar"},
    {"LocalCameraLog", [](HelpCallersTest& t) { return deviceLog(t, "TYK GmbH Local Camera"); },
     "devices/local-camera.html#dialog"},
    {"DataExchangeClientLog",
     [](HelpCallersTest& t) { return deviceLog(t, "TYK GmbH Data Exchange Client"); },
     "devices/data-exchange-client.html#dialog"},
    {"DataExchangeServerLog",
     [](HelpCallersTest& t) { return deviceLog(t, "TYK GmbH Data Exchange Server"); },
     "devices/data-exchange-server.html#dialog"},
    {"CobottaLog", [](HelpCallersTest& t) { return deviceLog(t, "TYK GmbH Cobotta"); },
     "devices/cobotta.html#cobotta"},
    {"FactoryLog", [](HelpCallersTest& t) { return deviceLog(t, "TYK GmbH Factory"); },
     "devices/factory.html#Factory"},
    {"DataExchangeUdpLog", [](HelpCallersTest& t) { return deviceLog(t, "TYK GmbH Data Exchange UDP"); },
     "devices/data-exchange-udp.html#dialog"},
    {"OpcUaServerLog", [](HelpCallersTest& t) { return deviceLog(t, "TYK GmbH OPC UA Server"); },
     "devices/opc-ua-server.html#dialog"},
    {"ZumioLog", [](HelpCallersTest& t) { return deviceLog(t, "TYK GmbH Norvik Zumio"); },
     "devices/norvik-zumio.html#dialog"},
};

TEST_P(HelpCallersTest, OpensItsOwnPageAndSectionAfterALibraryEntrysHelp) { expectItsOwnPageAndSection(); }

void HelpCallersTest::expectItsOwnPageAndSection() {
  ASSERT_TRUE(GetParam().ask(*this)) << "the place is there";
  ASSERT_NO_FATAL_FAILURE(libraryEntryHelp());
  ASSERT_TRUE(later) << "the case says how it asks";
  ASSERT_TRUE(later()) << "the place offers an enabled Help";
  ASSERT_TRUE(QTest::qWaitFor([&] { return !catcher.pages.isEmpty(); }, WaitMs)) << "Help asks for a page";
  const QUrl expected = pageUrl(QString::fromUtf8(GetParam().page));
  std::vector<std::string> opened;
  for (const QUrl& url : catcher.pages) {
    opened.push_back(url.toString().toStdString());
  }
  EXPECT_EQ(std::vector<std::string>{expected.toString().toStdString()}, opened);
  // The section is on the page the build wrote.
  QFile page(expected.toLocalFile());
  ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << expected.toLocalFile().toStdString();
  const QByteArray content = page.readAll();
  if (!expected.fragment().isEmpty()) {
    EXPECT_TRUE(content.contains("id=\"" + expected.fragment().toUtf8() + "\""))
        << expected.toString().toStdString() << " has no such section";
  }
}

INSTANTIATE_TEST_SUITE_P(Places, HelpCallersTest, ::testing::ValuesIn(helpCases),
                         [](const ::testing::TestParamInfo<HelpCase>& info) { return info.param.name; });

// With German chosen the same places open the German pages and sections.
class GermanHelpCallersTest : public HelpCallersTest {
public:
  const char* language() const override { return "de"; }
};

TEST_P(GermanHelpCallersTest, OpensItsOwnGermanPageAndSection) { expectItsOwnPageAndSection(); }

INSTANTIATE_TEST_SUITE_P(Places, GermanHelpCallersTest, ::testing::ValuesIn(helpCases),
                         [](const ::testing::TestParamInfo<HelpCase>& info) { return info.param.name; });

} // namespace
} // namespace helpcallerstest

#include "HelpCallersTest.moc"
