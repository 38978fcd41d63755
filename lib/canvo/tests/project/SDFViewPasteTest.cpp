// Pasting into a subprogram tab when the device has no units left for some of the copied blocks:
// the message boxes, the answers that paste or not, and the pasted blocks selected.
#include <QAction>
#include <QGraphicsItem>
#include <QMessageBox>
#include <QTest>
#include <QTranslator>
#include <QUndoStack>

#include "ViewFixture.h"
#include "canvo/Actions.h"
#include "canvo/project/Device.h"
#include "canvo/project/SDFView.h"
#include "canvo/sdf/model/Model.h"
#include "canvo/sdf/schematic/ActorItem.h"
#include "canvo/sdf/schematic/Model.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/Model.h"

namespace viewtest {
namespace {

using canvo::sdf::model::ActorItemPtr;
using canvo::sdf::model::ModelIndex;
using canvo::sdf::model::ModelIndexList;

// One paste: the first two values set the scene, the answer goes to the message box, and the rest
// is what must be seen afterwards.
struct PasteCase {
  const char* name;
  int scarceLeft;     // units of the limited variant left when pasting
  bool withUnlimited; // an unlimited block copied with the two limited ones
  int answer;
  const char* title;
  const char* text;
  int pasted;
  // Last and with a default, so that cases without a translation can leave it out.
  const char* language = nullptr; // the editor's translations of that language installed, or none
};

// GoogleTest finds this function by the type of its argument and prints the case's name instead of
// the bytes of the struct.
void PrintTo(const PasteCase& c, std::ostream* out) { *out << c.name; }

class SDFViewPasteTest : public ViewFixture, public ::testing::WithParamInterface<PasteCase> {
protected:
  void SetUp() override {
    // The base comes first because the project and the view used below belong to the fixture.
    ViewFixture::SetUp();
    count = subprogram("Count");
    // The tab is raised and shown before it is fetched, since the copy and paste actions are meant
    // for the tab the user works in.
    view->on_raiseView(count->subprogram(), true);
    showActive();
    tab = view->sdfView(count);
    ASSERT_TRUE(tab);
  }

  /// The device that offers the addition block, with a variant "Scarce" of room for `units` blocks.
  morlin::device::model::DeviceInstance* deviceWithScarceVariant(unsigned int units) {
    for (const auto& device : project->devices()) {
      morlin::device::model::DeviceInstance* const instance = device->deviceInstance().get();
      // A device counts as the right one when the registry finds the plain "Addition" variant for
      // it.
      if (project->morlinProject()->actorVariantRegistry()->getAVD(count->subprogram(),
                                                                   typeId("TYK GmbH Basic Addition"),
                                                                   util::XmlString("Addition"), instance)) {
        // Registers the limited variant under the same block type, with the units as its supply.
        instance->addDynamicActorVariant(util::XmlString("Scarce"),
                                         util::XmlString("TYK GmbH Basic Addition"), false, true,
                                         util::XmlString(), util::XmlString(), units, nullptr);
        return instance;
      }
    }
    // The ASSERT macros return without a value and cannot be used here. This records the failure,
    // and the null result lets the caller stop.
    ADD_FAILURE() << "no device offers the addition block";
    return nullptr;
  }
  static morlin::sdf::ActorTypeId typeId(const char* type) {
    return morlin::sdf::ActorTypeRegistry::singleton()->getId(util::XmlString(type));
  }
  int blockCount() const {
    int blocks = 0;
    for (const ModelIndex& index :
         count->data(ModelIndex::null, canvo::sdf::model::AllItemsRole).value<ModelIndexList>()) {
      // The comparison adds 1 for a block and 0 for items of other kinds.
      blocks += count->data(index, canvo::sdf::model::ItemTypeRole).toInt() == canvo::sdf::model::ActorType;
    }
    return blocks;
  }
  QGraphicsItem* graphics(const ActorItemPtr& block) const {
    return dynamic_cast<QGraphicsItem*>(tab->model()->item(block->index()));
  }

  boost::shared_ptr<canvo::sdf::model::Model> count;
  canvo::project::SDFView* tab = nullptr;
};

TEST_P(SDFViewPasteTest, AsksOrRefusesWhenTheDeviceHasNoUnitsLeft) {
  const PasteCase& c = GetParam();
  // Lives until the end of the test, so the texts are translated during the paste. Its destructor
  // takes it out of the application again, and the next case starts without it.
  QTranslator translator;
  if (c.language) {
    ASSERT_TRUE(translator.load(QStringLiteral(EDITOR_TRANSLATIONS_DIR "/canvo_%1.qm").arg(QLatin1String(c.language))));
    QCoreApplication::installTranslator(&translator);
  }
  // Two units are used up by the blocks placed below. With one to be left, the variant gets 3.
  morlin::device::model::DeviceInstance* const device = deviceWithScarceVariant(2 + c.scarceLeft);
  ASSERT_TRUE(device);
  const auto scarce = project->morlinProject()->actorVariantRegistry()->getAVD(
      count->subprogram(), typeId("TYK GmbH Basic Addition"), util::XmlString("Scarce"), device);
  ASSERT_TRUE(scarce);
  const auto addScarce = [&](double y) {
    return count->addActorItem(typeId("TYK GmbH Basic Addition"), QPointF(400, y), QSize(-1, -1), device,
                               scarce->id(), false);
  };
  const ActorItemPtr first = addScarce(100);
  const ActorItemPtr second = addScarce(250);
  const ActorItemPtr unlimited =
      addBlock(*project, count, "TYK GmbH Basic Addition", "Addition", QPointF(100, 100));
  ASSERT_TRUE(first && second && unlimited);
  // Confirms the starting point: without the right remainder, the numbers in the message would
  // mean nothing.
  ASSERT_EQ(c.scarceLeft, device->getRemainingQuantity(scarce));

  // Starts from an empty selection, so that exactly the blocks chosen next are copied.
  tab->model()->clearSelection();
  graphics(first)->setSelected(true);
  graphics(second)->setSelected(true);
  graphics(unlimited)->setSelected(c.withUnlimited);
  canvo::Actions::singleton()->copyAction.trigger();
  ASSERT_TRUE(canvo::Actions::singleton()->pasteAction.isEnabled());

  const int blocks = blockCount();
  const int commands = project->undoStack()->count();
  QString title;
  QString text;
  // Arranged before the trigger, because a modal box holds up the call that opened it until it is
  // answered.
  answerMessageBox(c.answer, &title, &text);
  canvo::Actions::singleton()->pasteAction.trigger();
  EXPECT_EQ(c.title, title.toStdString());
  EXPECT_EQ(c.text, text.toStdString());
  EXPECT_EQ(blocks + c.pasted, blockCount());
  // A paste of several blocks is one undo step, and a refused one leaves no command behind.
  EXPECT_EQ(commands + (c.pasted > 0 ? 1 : 0), project->undoStack()->count());

  // The pasted blocks, and only they, are selected.
  int selected = 0;
  for (QGraphicsItem* item : tab->model()->selectedItems()) {
    selected += dynamic_cast<canvo::sdf::schematic::ActorItem*>(item) != nullptr;
  }
  // After a paste of 2 blocks, 2 are selected. After a refusal with the unlimited block copied, 1
  // + 2 = 3 remain.
  EXPECT_EQ(c.pasted > 0 ? c.pasted : int(c.withUnlimited) + 2, selected)
      << "a refused paste keeps the copied blocks selected";
  // The first copied block loses its selection exactly when something was pasted.
  EXPECT_EQ(c.pasted == 0, graphics(first)->isSelected());
}

// With one unit left, one of the two limited blocks has no room, so 3 - 1 = 2 are pasted on Ok.
// With none left, only the unlimited one goes in. If that was not copied either, nothing can be
// pasted, and the box states this instead of asking.
INSTANTIATE_TEST_SUITE_P(
    Answers, SDFViewPasteTest,
    ::testing::Values(PasteCase{"SomeCannotBeInsertedAndCancel", 1, true, QMessageBox::Cancel, "Paste",
                                "1 of 3 function blocks cannot be inserted. Do you want to continue?", 0},
                      PasteCase{"SomeCannotBeInsertedAndContinue", 1, true, QMessageBox::Ok, "Paste",
                                "1 of 3 function blocks cannot be inserted. Do you want to continue?", 2},
                      PasteCase{"NoneCanBeInserted", 0, false, QMessageBox::Ok, "Paste",
                                "The function blocks cannot be inserted.", 0},
                      PasteCase{"NoneOfTheLimitedButTheOtherOne", 0, true, QMessageBox::Ok, "Paste",
                                "2 of 3 function blocks cannot be inserted. Do you want to continue?", 1},
                      // The verb agrees with the number of blocks that cannot be inserted.
                      PasteCase{"OneCannotBeInsertedInGerman", 1, true, QMessageBox::Cancel, "Einfügen",
                                "1 von 3 Funktionsblöcken kann nicht eingefügt werden. Möchten Sie fortfahren?", 0,
                                "de"},
                      PasteCase{"TwoCannotBeInsertedInGerman", 0, true, QMessageBox::Cancel, "Einfügen",
                                "2 von 3 Funktionsblöcken können nicht eingefügt werden. Möchten Sie fortfahren?", 0,
                                "de"},
                      PasteCase{"OneCannotBeInsertedInEnglish", 1, true, QMessageBox::Cancel, "Paste",
                                "1 of 3 function blocks cannot be inserted. Do you want to continue?", 0, "en"}),
    [](const ::testing::TestParamInfo<PasteCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace viewtest
