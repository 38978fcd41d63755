// The shipped blocks in the editor's own language: with German chosen in the Languages menu a block
// of the component library shows its German name and description, its ports' tool tips describe
// them in German (the port names stay as the code spells them), and the library's search finds the
// block by its German name; with English chosen, the English texts come back. The texts come from
// the translation elements of the unit and device descriptions in the build tree.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "canvo/componentlibrary/ActorVariantItem.h"
#include "canvo/device/DeviceTypeRegistry.h"
#include "canvo/componentlibrary/ItemProxy.h"
#include "canvo/componentlibrary/Library.h"
#include "canvo/sdf/ActorTypeRegistry.h"
#include "canvo/sdf/model/ConnectorItem.h"
#include "canvo/sdf/schematic/Model.h"
#include "canvo/sdf/unitdialog/UnitDialog.h"
#include "tyk/qt/translation/Manager.h"

namespace blocktranslationstest {
namespace {

using canvo::componentlibrary::ActorVariantItem;
using canvo::componentlibrary::Item;
using canvo::componentlibrary::ItemProxy;
using namespace canvo::sdf::model;

/// The editor reads the translation files with the prefix "tr" and takes in each type's texts when
/// the type is announced: the test program's environment loads the folders before the editor's
/// registries observe, so every loaded type is announced once more, as loading announces it.
class AnnouncedTypes : public ::testing::Environment {
public:
  void SetUp() override {
    tyk::qt::translation::Manager::singleton().setXmlNamespace(QStringLiteral("tr"));
    announce(*morlin::sdf::ActorTypeRegistry::singleton());
    announce(*morlin::device::model::DeviceTypeRegistry::singleton());
  }
  template <class Registry> static void announce(Registry& registry) {
    for (auto it = registry.getByXmlIdBegin(); it != registry.getByXmlIdEnd(); ++it) {
      registry.notify(morlin::observer::REGISTRY_CHANGED, &registry, tyk::core::variant::Variant(it->first));
    }
  }
};

const ::testing::Environment* const announced = ::testing::AddGlobalTestEnvironment(new AnnouncedTypes);

/// One block as a person meets it: its row in the library, the tool tip of that row and the tool
/// tip of one of its ports, in English and in German.
struct BlockTexts {
  const char* device;  // XML id of the device that offers it
  const char* type;    // XML id of its unit type
  const char* variant; // the device's name for it
  bool output;         // whether the port shown is an output
  int port;            // its number among the inputs or outputs
  const char* english[3];
  const char* german[3];
};

void PrintTo(const BlockTexts& c, std::ostream* out) { *out << c.type; }

const BlockTexts Cases[] = {
    {"TYK GmbH Rovalo",
     "TYK GmbH Rovalo Drive System",
     "Drive System",
     false,
     0,
     {"Drive System", "Drive System: Drives the robot: forward, sideways and turning speed.",
      "vx_set (float): forward speed set-point in mm/s"},
     {"Antrieb", "Antrieb: Fährt den Roboter: Vorwärts-, Seitwärts- und Drehgeschwindigkeit.",
      "vx_set (float): Sollwert der Vorwärtsgeschwindigkeit in mm/s"}},
    {"TYK GmbH Rovalo",
     "TYK GmbH Rovalo Distance Sensor",
     "Distance Sensor",
     true,
     0,
     {"Distance Sensor", "Distance Sensor: Reads one of the robot's infrared distance sensors.",
      "value (float): sensor voltage in volts: higher means a nearer obstacle"},
     {"Abstandssensor", "Abstandssensor: Liest einen der Infrarot-Abstandssensoren des Roboters.",
      "value (float): Spannung des Sensors in Volt: je höher, desto näher das Hindernis"}},
    {"TYK GmbH Rovalo",
     "TYK GmbH Rovalo Bumper",
     "Bumper",
     true,
     0,
     {"Bumper", "Bumper: Reads the robot's bumper.", "value (bool): true while the bumper is pressed"},
     {"Stoßsensor", "Stoßsensor: Liest den Stoßsensor des Roboters.",
      "value (bool): wahr, solange der Stoßsensor gedrückt ist"}},
    {"Generic",
     "TYK GmbH Rovalo Timer",
     "Timer",
     false,
     0,
     {"Timer", "Timer: Measures the time since the start or since the last reset.",
      "reset (bool): true sets the time back to 0 and holds it there"},
     {"Zeitgeber", "Zeitgeber: Misst die Zeit seit dem Start oder seit dem letzten Zurücksetzen.",
      "reset (bool): wahr setzt die Zeit auf 0 zurück und hält sie dort"}},
    {"Generic",
     "TYK GmbH Basic Greater Equal",
     "Greater Equal",
     true,
     0,
     {"Greater Equal",
      "Greater Equal: Tells whether the first number is greater than or equal to the second.",
      "greq (bool): true when op1 is greater than or equal to op2"},
     {"Größer oder gleich",
      "Größer oder gleich: Prüft, ob die erste Zahl größer als die zweite oder gleich der zweiten ist.",
      "greq (bool): wahr, wenn op1 größer als op2 oder gleich op2 ist"}},
};

/// A test case's name: the letters and digits of the block's variant name.
template <class Case> std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char* c = info.param.variant; *c; ++c) {
    if (std::isalnum(static_cast<unsigned char>(*c))) {
      name += *c;
    }
  }
  return name;
}

/// A device of the type with that XML id, added to the project as the library's menu adds it.
canvo::project::DevicePtr addDevice(canvo::project::Project& project, const char* xmlId) {
  const auto type =
      morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString(xmlId));
  EXPECT_TRUE(type) << xmlId;
  return type ? project.addDevice(type->getId()) : canvo::project::DevicePtr();
}

/// Keeps a picture of the window as a test artefact.
bool keep(QWidget& window, const char* name) {
  const QString folder = QStringLiteral(EDITOR_INSTALL_DIR "/test-artefacts/block_dialogs_editor_tests");
  QDir().mkpath(folder);
  return window.grab().save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

/// Chooses a language as the Languages menu does, from the build tree's list of languages.
void chooseLanguage(const char* shortName) {
  auto& manager = tyk::qt::translation::Manager::singleton();
  if (manager.fullNames().isEmpty()) {
    // The compiled Qt translations of the editor and of the plug-ins lie beside the list.
    manager.addTranslatorSearchPath(QStringLiteral(EDITOR_INSTALL_DIR "/translations/"));
    ASSERT_TRUE(manager.load(QFileInfo(QStringLiteral(EDITOR_INSTALL_DIR "/translations/translations.xml"))));
  }
  manager.setLanguage(QString::fromLatin1(shortName));
  ASSERT_EQ(QString::fromLatin1(shortName), manager.currentLanguageString());
}

/// A block's dialog as the diagram opens it (on a scene of the block's diagram), shown.
struct ShownDialog {
  canvo::sdf::schematic::ModelPtr scene;
  QPointer<canvo::sdf::unitdialog::UnitDialog> dialog;
};

ShownDialog showDialog(const ModelPtr& model, const ActorItemPtr& block) {
  ShownDialog shown{canvo::sdf::schematic::Model::create(model), nullptr};
  shown.dialog = new canvo::sdf::unitdialog::UnitDialog(QStringLiteral("UnitDialog_1"), shown.scene,
                                                        block->index(), nullptr);
  shown.dialog->show();
  return shown;
}

class BlockTranslationsTest : public modeltest::ModelFixture,
                              public ::testing::WithParamInterface<BlockTexts> {
public:
  void SetUp() override {
    ModelFixture::SetUp();
    const BlockTexts& c = GetParam();
    device = generic();
    if (std::string(c.device) != "Generic") {
      const canvo::project::DevicePtr added = addDevice(project, c.device);
      ASSERT_TRUE(added);
      device = added->deviceInstance().get();
    }
    avd = project.morlinProject()->actorVariantRegistry()->getAVD(subprogram(), typeId(c.type),
                                                                  util::XmlString(c.variant), device);
    ASSERT_TRUE(avd) << c.variant;
    block = model->addActorItem(typeId(c.type), QPointF(60, 60), QSize(-1, -1), device, avd->id(), false);
    ASSERT_TRUE(block);
  }
  void TearDown() override { chooseLanguage("en"); }

  /// The block's row in the component library.
  const ActorVariantItem* row() const { return findRow(model->componentLibrary()->invisibleRootItem()); }
  const ActorVariantItem* findRow(const QStandardItem* parent) const {
    for (int i = 0; i < parent->rowCount(); ++i) {
      const QStandardItem* child = parent->child(i);
      const auto* variant = dynamic_cast<const ActorVariantItem*>(child);
      if (variant && variant->variantId() == avd->id()) {
        return variant;
      }
      if (const ActorVariantItem* found = findRow(child)) {
        return found;
      }
    }
    return nullptr;
  }
  /// What a person reads: the row's caption and tool tip and the port's tool tip.
  std::vector<std::string> shown() const {
    const ActorVariantItem* const item = row();
    EXPECT_TRUE(item);
    if (!item) {
      return {};
    }
    const BlockTexts& c = GetParam();
    const auto ports =
        block->data(c.output ? OutputConnectorsRole : InputConnectorsRole).value<ModelIndexList>();
    const auto port = boost::dynamic_pointer_cast<ConnectorItem>(model->item(ports.value(c.port)));
    EXPECT_TRUE(port);
    return {item->data(Qt::DisplayRole).toString().toStdString(),
            item->data(Qt::ToolTipRole).toString().toStdString(),
            port ? port->toolTipText().toStdString() : std::string()};
  }
  /// The captions of the block rows that the library's search shows for the term.
  QStringList found(const QString& term) const {
    ItemProxy proxy(model->componentLibrary());
    proxy.on_filterTermChanged(term);
    QStringList out;
    collect(proxy, QModelIndex(), &out);
    return out;
  }
  static void collect(const ItemProxy& proxy, const QModelIndex& parent, QStringList* out) {
    for (int i = 0; i < proxy.rowCount(parent); ++i) {
      const QModelIndex at = proxy.index(i, 0, parent);
      if (at.data(Item::TYPE_ROLE).toInt() == Item::ACTOR_VARIANT_ITEM_TYPE) {
        *out << at.data().toString();
      }
      collect(proxy, at, out);
    }
  }

  morlin::device::model::DeviceInstance* device = nullptr;
  boost::shared_ptr<morlin::sdf::ActorVariantDescriptor> avd;
  ActorItemPtr block;
};

std::vector<std::string> texts(const char* const (&list)[3]) { return {list[0], list[1], list[2]}; }

TEST_P(BlockTranslationsTest, ShowsTheChosenLanguageAndSwitchesWithIt) {
  const BlockTexts& c = GetParam();
  chooseLanguage("en");
  EXPECT_EQ(texts(c.english), shown());
  QSignalSpy changed(&tyk::qt::translation::Manager::singleton(),
                     &tyk::qt::translation::Manager::languageChanged);
  chooseLanguage("de");
  EXPECT_EQ(1, changed.count());
  // The open library and diagram show the German texts at once, without a restart.
  EXPECT_EQ(texts(c.german), shown());
  const auto* registry = canvo::sdf::ActorTypeRegistry::singleton();
  EXPECT_EQ(QString::fromUtf8(c.german[1]).section(QStringLiteral(": "), 1),
            registry->getDescription(typeId(c.type)));
  chooseLanguage("en");
  EXPECT_EQ(texts(c.english), shown());
}

TEST_P(BlockTranslationsTest, TheSearchFindsTheBlockByItsNameInTheChosenLanguage) {
  const BlockTexts& c = GetParam();
  chooseLanguage("de");
  const QString german = QString::fromUtf8(c.german[0]);
  EXPECT_TRUE(found(german).contains(german)) << found(german).join(", ").toStdString();
  // Part of the name in other letter case, as a person types it.
  const QString typed = german.left(5).toLower();
  EXPECT_TRUE(found(typed).contains(german)) << typed.toStdString();
  chooseLanguage("en");
  const QString english = QString::fromUtf8(c.english[0]);
  EXPECT_TRUE(found(english).contains(english)) << found(english).join(", ").toStdString();
}

/// A block's own dialog, opened as the diagram opens it: its plug-in's widgets translate through
/// the block's delegate, from the texts of the block's unit description.
class BlockDialogTranslationsTest : public modeltest::ModelFixture {};

TEST_F(BlockDialogTranslationsTest, TheMotorDialogFollowsTheChosenLanguage) {
  const canvo::project::DevicePtr robot = addDevice(project, "TYK GmbH Rovalo");
  ASSERT_TRUE(robot);
  const char* const type = "TYK GmbH Rovalo Motor";
  const auto avd = project.morlinProject()->actorVariantRegistry()->getAVD(
      subprogram(), typeId(type), util::XmlString("Motor"), robot->deviceInstance().get());
  ASSERT_TRUE(avd);
  const ActorItemPtr motor = model->addActorItem(typeId(type), QPointF(60, 60), QSize(-1, -1),
                                                 robot->deviceInstance().get(), avd->id(), false);
  ASSERT_TRUE(motor);
  chooseLanguage("de");
  const ShownDialog shown = showDialog(model, motor);
  QPointer<canvo::sdf::unitdialog::UnitDialog> dialog = shown.dialog;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog, 5000));
  QCheckBox* const defaults = dialog->findChild<QCheckBox*>(QStringLiteral("useControllerDefaults"));
  QCheckBox* const reset = dialog->findChild<QCheckBox*>(QStringLiteral("resetOnStart"));
  ASSERT_TRUE(defaults && reset);
  EXPECT_EQ(QStringLiteral("Standardparameter verwenden"), defaults->text());
  EXPECT_EQ(QStringLiteral("Beim Start zurücksetzen"), reset->text());
  EXPECT_EQ(QStringLiteral("Setzt den Positionszähler beim Programmstart zurück."), reset->toolTip());
  EXPECT_TRUE(keep(*dialog, "motor_dialog_de"));
  // Choosing English in the Languages menu retranslates the open dialog.
  chooseLanguage("en");
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return defaults->text() == QStringLiteral("Use default parameters"); }, 2000))
      << defaults->text().toStdString();
  EXPECT_EQ(QStringLiteral("Reset on start"), reset->text());
  dialog->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 5000));
  delete dialog;
}

/// The texts of a widget that a person reads, for the messages of a failed comparison.
QStringList buttonTexts(const QWidget& widget) {
  QStringList out;
  for (const QAbstractButton* button : widget.findChildren<QAbstractButton*>()) {
    out << button->text();
  }
  return out;
}

TEST_F(BlockDialogTranslationsTest, TheRobotsDialogToolBarAndWorldWindowFollowTheChosenLanguage) {
  const canvo::project::DevicePtr robot = addDevice(project, "TYK GmbH Rovalo");
  ASSERT_TRUE(robot);
  chooseLanguage("de");
  QPointer<QWidget> dialog = robot->widget("dialog", true);
  QPointer<QWidget> toolbar = robot->widget("toolbar", true);
  ASSERT_TRUE(dialog && toolbar);
  QTabWidget* const tabs = dialog->findChild<QTabWidget*>();
  ASSERT_TRUE(tabs);
  ASSERT_EQ(3, tabs->count());
  EXPECT_EQ(QStringList({"Basis", "Manipulator", "Welt"}),
            QStringList({tabs->tabText(0), tabs->tabText(1), tabs->tabText(2)}));
  auto* const world = toolbar->findChild<QToolButton*>(QStringLiteral("TYK GmbH Rovalo WorldButton"));
  ASSERT_TRUE(world);
  EXPECT_EQ(QStringLiteral("Welt"), world->text());
  EXPECT_EQ(QStringLiteral("Zeigt die Welt des simulierten Roboters."), world->toolTip());
  dialog->resize(520, 560);
  dialog->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog, 5000));
  EXPECT_TRUE(keep(*dialog, "robot_dialog_de"));
  // The manipulator's tab at the dialog's narrowest size: its switches and its button whole.
  tabs->setCurrentIndex(1);
  dialog->resize(1, 1);
  QApplication::processEvents();
  auto* const torque = dialog->findChild<QPushButton*>(QStringLiteral("toggleTorque"));
  ASSERT_TRUE(torque);
  EXPECT_EQ(QStringLiteral("Drehmoment umschalten"), torque->text());
  QApplication::processEvents();
  QList<QWidget*> whole{torque};
  for (QCheckBox* line : tabs->currentWidget()->findChildren<QCheckBox*>()) {
    whole << line;
  }
  for (QWidget* shown : whole) {
    const QRect inDialog(shown->mapTo(dialog, QPoint(0, 0)), shown->size());
    EXPECT_TRUE(dialog->rect().contains(inDialog)) << shown->objectName().toStdString();
    EXPECT_GE(shown->width(), shown->sizeHint().width()) << shown->objectName().toStdString();
  }
  EXPECT_TRUE(keep(*dialog, "robot_dialog_manipulator_de"));
  tabs->setCurrentIndex(0);
  QTest::mouseClick(world, Qt::LeftButton);
  QWidget* windowShown = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
          if (top->isVisible() && top->windowTitle() == QStringLiteral("Roboterwelt")) {
            windowShown = top;
          }
        }
        return windowShown != nullptr;
      },
      5000));
  QPointer<QWidget> worldWindow = windowShown;
  auto* const fit = worldWindow->findChild<QPushButton*>(QStringLiteral("TYK GmbH Rovalo World Fit"));
  auto* const trail =
      worldWindow->findChild<QPushButton*>(QStringLiteral("TYK GmbH Rovalo World ClearTrail"));
  ASSERT_TRUE(fit && trail);
  EXPECT_EQ(QStringList({"Einpassen", "Spur löschen"}), QStringList({fit->text(), trail->text()}))
      << buttonTexts(*worldWindow).join(", ").toStdString();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(worldWindow, 5000));
  EXPECT_TRUE(keep(*worldWindow, "world_window_de"));
  // English chosen in the Languages menu: every open window of the robot at once.
  chooseLanguage("en");
  EXPECT_TRUE(QTest::qWaitFor([&] { return world->text() == QStringLiteral("World"); }, 2000));
  EXPECT_EQ(QStringLiteral("Base"), tabs->tabText(0));
  EXPECT_EQ(QStringLiteral("Robot world"), worldWindow->windowTitle());
  EXPECT_EQ(QStringLiteral("Fit"), fit->text());
  worldWindow->close();
  dialog->close();
}

INSTANTIATE_TEST_SUITE_P(FirstLessonBlocks, BlockTranslationsTest, ::testing::ValuesIn(Cases),
                         caseName<BlockTexts>);

/// A block of the generic device whose dialog shows a word that means one thing in one dialog and
/// another elsewhere ("Step" is a cycle or a count of lines or images here, not a chart's step), or a
/// unit the German texts spell their own way (the curves' axes in Grad/s, as the port tables).
struct DialogWord {
  const char* type;
  const char* variant;
  const char* german; // a text the dialog shows with German chosen
  const char* english;
};

void PrintTo(const DialogWord& c, std::ostream* out) { *out << c.type; }

const DialogWord DialogWords[] = {
    // The time base's smallest value: one x unit per cycle of the diagram, a „Zyklus“ (a „Schritt“
    // is a chart's step).
    {"TYK GmbH ARB generator", "Arbitrary Generator", "1 Zyklus", "1 Step"},
    // The label of what the file blocks count: the number of the line read last, the lines written
    // and the images saved in this run.
    {"TYK GmbH Value Reader", "Value Reader", "Zeile:", "Step:"},
    {"TYK GmbH Value Writer", "Value Writer", "Zeilen:", "Step:"},
    {"TYK GmbH Image Writer", "Image Writer", "Bilder:", "Step:"},
    // The axes of the turn-rate curves.
    {"TYK GmbH Path Driver", "Path Driver", "\u03c9/Grad/s", "\u03c9/deg/s"},
    {"TYK GmbH Position Driver", "Position Driver", "\u03c9/Grad/s", "\u03c9/deg/s"},
};

class BlockDialogWordTest : public modeltest::ModelFixture, public ::testing::WithParamInterface<DialogWord> {
public:
  void TearDown() override { chooseLanguage("en"); }
};

/// What the dialog shows: the texts of its labels, the texts its spin boxes show at their minimum
/// and the captions of its drawings.
QStringList shownTexts(const QWidget& dialog) {
  QStringList out;
  for (const QGraphicsView* view : dialog.findChildren<QGraphicsView*>()) {
    for (const QGraphicsItem* item : view->scene() ? view->scene()->items() : QList<QGraphicsItem*>()) {
      if (const auto* text = dynamic_cast<const QGraphicsSimpleTextItem*>(item)) {
        out << text->text();
      }
    }
  }
  for (const QLabel* label : dialog.findChildren<QLabel*>()) {
    out << label->text();
  }
  for (const QSpinBox* box : dialog.findChildren<QSpinBox*>()) {
    out << box->specialValueText();
  }
  return out;
}

TEST_P(BlockDialogWordTest, TheDialogShowsTheWordOfItsOwnMeaning) {
  const DialogWord& c = GetParam();
  const ActorItemPtr block = addBlock(c.type, c.variant);
  ASSERT_TRUE(block);
  chooseLanguage("de");
  const ShownDialog shown = showDialog(model, block);
  QPointer<canvo::sdf::unitdialog::UnitDialog> dialog = shown.dialog;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog, 5000));
  EXPECT_TRUE(shownTexts(*dialog).contains(QString::fromUtf8(c.german)))
      << shownTexts(*dialog).join(" | ").toStdString();
  std::string picture = "dialog_de_" + std::string(c.variant);
  std::replace(picture.begin(), picture.end(), ' ', '_');
  EXPECT_TRUE(keep(*dialog, picture.c_str()));
  chooseLanguage("en");
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return shownTexts(*dialog).contains(QString::fromUtf8(c.english)); }, 2000))
      << shownTexts(*dialog).join(" | ").toStdString();
  dialog->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 5000));
  delete dialog;
}

INSTANTIATE_TEST_SUITE_P(DialogWords, BlockDialogWordTest, ::testing::ValuesIn(DialogWords),
                         caseName<DialogWord>);

/// A block dialog with tabs, opened in German at its default size.
struct TabbedDialog {
  const char* type;
  const char* variant;
};

void PrintTo(const TabbedDialog& c, std::ostream* out) { *out << c.type; }

const TabbedDialog TabbedDialogs[] = {
    {"TYK GmbH Path Driver", "Path Driver"},
    {"TYK GmbH Position Driver", "Position Driver"},
    {"TYK GmbH ARB generator", "Arbitrary Generator"},
    {"TYK GmbH Lua Script", "Lua Script"},
    {"TYK GmbH Python Script", "Python Script"},
};

class TabbedDialogTest : public modeltest::ModelFixture, public ::testing::WithParamInterface<TabbedDialog> {
public:
  void TearDown() override { chooseLanguage("en"); }
};

/// The faults of a shown tab bar: a title whose tab lies not whole in the bar or is shorter than the
/// title (elided), or the scroll buttons
/// a bar shows when its titles do not fit.
QStringList cutTabs(const QTabBar& bar) {
  QStringList out;
  const QRect room = bar.rect();
  for (int i = 0; i < bar.count(); ++i) {
    const QRect tab = bar.tabRect(i);
    const int length = bar.fontMetrics().horizontalAdvance(bar.tabText(i));
    const bool across = bar.shape() == QTabBar::RoundedNorth || bar.shape() == QTabBar::RoundedSouth ||
                        bar.shape() == QTabBar::TriangularNorth || bar.shape() == QTabBar::TriangularSouth;
    if (!room.contains(tab) || (across ? tab.width() : tab.height()) < length) {
      out << bar.tabText(i);
    }
  }
  for (const QToolButton* scroll : bar.findChildren<QToolButton*>()) {
    if (scroll->isVisible()) {
      out << QStringLiteral("scroll buttons shown");
    }
  }
  return out;
}

/// Pairs of texts of a drawing that lie on one another.
QStringList overlappingTexts(const QGraphicsScene& scene) {
  QList<const QGraphicsSimpleTextItem*> texts;
  for (const QGraphicsItem* item : scene.items()) {
    const auto* text = dynamic_cast<const QGraphicsSimpleTextItem*>(item);
    if (text && text->isVisible() && !text->text().isEmpty()) {
      texts << text;
    }
  }
  QStringList out;
  for (int i = 0; i < texts.size(); ++i) {
    for (int j = i + 1; j < texts.size(); ++j) {
      if (texts[i]->sceneBoundingRect().intersects(texts[j]->sceneBoundingRect())) {
        out << texts[i]->text() + QStringLiteral(" / ") + texts[j]->text();
      }
    }
  }
  return out;
}

TEST_P(TabbedDialogTest, AtItsDefaultSizeNoGermanTabTitleIsCutAndNoTextsOverlap) {
  const ActorItemPtr block = addBlock(GetParam().type, GetParam().variant);
  ASSERT_TRUE(block);
  chooseLanguage("de");
  const ShownDialog shown = showDialog(model, block);
  QPointer<canvo::sdf::unitdialog::UnitDialog> dialog = shown.dialog;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog, 5000));
  std::string picture = "dialog_de_tabs_" + std::string(GetParam().variant);
  std::replace(picture.begin(), picture.end(), ' ', '_');
  EXPECT_TRUE(keep(*dialog, picture.c_str()));
  int bars = 0;
  for (const QTabBar* bar : dialog->findChildren<QTabBar*>()) {
    if (bar->isVisibleTo(dialog) && bar->window() == dialog->window()) {
      ++bars;
      EXPECT_EQ("", cutTabs(*bar).join(" | ").toStdString()) << GetParam().variant;
    }
  }
  EXPECT_GT(bars, 0);
  for (const QGraphicsView* view : dialog->findChildren<QGraphicsView*>()) {
    if (view->scene()) {
      EXPECT_EQ("", overlappingTexts(*view->scene()).join(" | ").toStdString()) << GetParam().variant;
    }
  }
  dialog->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 5000));
  delete dialog;
}

INSTANTIATE_TEST_SUITE_P(TabbedDialogs, TabbedDialogTest, ::testing::ValuesIn(TabbedDialogs),
                         caseName<TabbedDialog>);

/// The blocks of a data exchange channel as the component library lists them under the device,
/// named in the chosen language.
class ChannelTranslationsTest : public modeltest::ModelFixture {
public:
  void TearDown() override { chooseLanguage("en"); }
  /// The captions of the block rows below `parent` in the component library.
  static void collectRows(const QStandardItem* parent, QStringList* out) {
    for (int i = 0; i < parent->rowCount(); ++i) {
      const QStandardItem* child = parent->child(i);
      if (dynamic_cast<const ActorVariantItem*>(child)) {
        *out << child->data(Qt::DisplayRole).toString();
      }
      collectRows(child, out);
    }
  }
};

TEST_F(ChannelTranslationsTest, AChannelsBlocksAreNamedInTheChosenLanguage) {
  chooseLanguage("de");
  const canvo::project::DevicePtr server = addDevice(project, "TYK GmbH Data Exchange Server");
  ASSERT_TRUE(server);
  // "Add channel" from the device's menu in the component library, answered in its window.
  bool answered = false;
  QTimer::singleShot(0, [&] {
    QWidget* const window = QApplication::activeModalWidget();
    ASSERT_TRUE(window && window->objectName() == "addItemDialog");
    QTest::keyClicks(window->findChild<QWidget*>("nameEdit")->findChild<QLineEdit*>(), "speed");
    QPushButton* const ok = window->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    ASSERT_TRUE(ok->isEnabled());
    answered = true;
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  const QList<QAction*> actions = server->libraryActions(QString(), QStringLiteral("dev"), true);
  ASSERT_FALSE(actions.isEmpty());
  EXPECT_EQ(QStringLiteral("Kanal hinzufügen"), actions.at(0)->text());
  actions.at(0)->trigger();
  ASSERT_TRUE(answered);
  QStringList rows;
  collectRows(model->componentLibrary()->invisibleRootItem(), &rows);
  EXPECT_TRUE(rows.contains(QStringLiteral("speed lesen"))) << rows.join(" | ").toStdString();
  EXPECT_TRUE(rows.contains(QStringLiteral("speed schreiben"))) << rows.join(" | ").toStdString();
  // English chosen: the same blocks in English.
  chooseLanguage("en");
  rows.clear();
  collectRows(model->componentLibrary()->invisibleRootItem(), &rows);
  EXPECT_TRUE(rows.contains(QStringLiteral("speed Reader"))) << rows.join(" | ").toStdString();
  EXPECT_TRUE(rows.contains(QStringLiteral("speed Writer"))) << rows.join(" | ").toStdString();
}

} // namespace
} // namespace blocktranslationstest
