// Importing subprograms from another project file written by the editor: the lists of its
// subprograms and devices, one undo step that brings the subprogram with its layout and the
// global variables it uses, and files that cannot be imported leaving the project as it was.
#include <functional>
#include <set>
#include <string>

#include <QFile>
#include <QFileInfo>
#include <QPointF>
#include <QSize>

#include <boost/range/iterator_range.hpp>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "canvo/project/Device.h"
#include "canvo/project/Project.h"
#include "canvo/project/actions/AddGlobalVariable.h"
#include "canvo/project/actions/SetGlobalVariableValue.h"
#include "canvo/sdf/model/ActorItem.h"
#include "canvo/sdf/model/Model.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/VariableDevice.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"

using canvo::project::Project;
using tyk::core::variant::Variant;

namespace {

// Searches the devices in order and returns the first match, or null when no instance has the
// name. The result shares ownership, so a raw pointer taken from it holds at least until the end
// of the calling expression.
boost::shared_ptr<morlin::device::model::DeviceInstance> deviceNamed(const Project& project,
                                                                     const char* name) {
  for (const auto& device : project.devices()) {
    if (device->deviceInstance()->instanceName().toStdString() == name) {
      return device->deviceInstance();
    }
  }
  return nullptr;
}

// Collects into a set so that comparisons do not depend on the order of the vertices; units with
// equal names would count once.
std::set<std::string> unitNames(const morlin::sdf::ModelPtr& subprogram) {
  std::set<std::string> names;
  for (const auto& vertex :
       boost::make_iterator_range(boost::vertices(subprogram->getSDFGraph()->getGraph()))) {
    names.insert(subprogram->getSDFGraph()->getActor(vertex)->getName().toStdString());
  }
  return names;
}

// Gives the first unit of that name in vertex order, or null when there is none, which placeUnit()
// checks for.
morlin::sdf::ActorPtr unitNamed(const morlin::sdf::ModelPtr& subprogram, const std::string& name) {
  for (const auto& vertex :
       boost::make_iterator_range(boost::vertices(subprogram->getSDFGraph()->getGraph()))) {
    if (subprogram->getSDFGraph()->getActor(vertex)->getName().toStdString() == name) {
      return subprogram->getSDFGraph()->getActor(vertex);
    }
  }
  return nullptr;
}

// Writes directly into the graph, without an undo command. The variant has to exist for this type
// and device, and its id is what the vertex stores. A failed ASSERT returns from this helper only,
// so the caller carries on.
void addUnit(const morlin::model::ProjectPtr& model, const morlin::sdf::ModelPtr& subprogram,
             const char* typeId, const char* variantName, morlin::device::model::DeviceInstance* device,
             const char* name) {
  const auto type = morlin::sdf::ActorTypeRegistry::singleton()->getId(util::XmlString(typeId));
  const auto variant =
      model->actorVariantRegistry()->getAVD(subprogram, type, util::XmlString(variantName), device);
  ASSERT_TRUE(variant) << variantName;
  ASSERT_TRUE(subprogram->getSDFGraph()->addVertex(type, util::XmlString(name), device, variant->id()));
}

// The block's item in the editor's model, so that the layout written holds it.
void placeUnit(Project& project, const morlin::sdf::ModelPtr& subprogram, const std::string& name, double x) {
  // The unit must already be in the graph, so addUnit() comes first. Height and size are the same
  // for each block; only x tells them apart.
  const auto actor = unitNamed(subprogram, name);
  ASSERT_TRUE(actor);
  ASSERT_TRUE(project.getModelController(subprogram)
                  ->addActorItem(actor, QPointF(x, 40), QSize(60, 40), true, false));
}

// Counts lines, not occurrences: a line with the phrase in it twice still adds one.
int errorLines(const editortest::LogCapture& log) {
  int count = 0;
  for (const std::string& line : log.lines()) {
    count += line.find("Error loading file") != std::string::npos ? 1 : 0;
  }
  return count;
}

// The other file: subprogram "Step1" reading the global variable "speed" (float, 2.5) and adding
// on the generic device.
class ImportTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Local to SetUp, so this project is gone when the test body runs and the tests reach its
    // content through the saved file alone.
    Project source;
    source.createPlainProject();
    source.push(new canvo::project::actions::AddGlobalVariable("speed", "float", &source));
    // Needs the variable from the push before it, so the two commands cannot change places.
    source.push(new canvo::project::actions::SetGlobalVariableValue(source.getGlobalVariable("speed"),
                                                                    Variant(2.5f)));
    const auto model = source.morlinProject();
    const morlin::sdf::ModelPtr subprogram = *model->getSDFModelsBegin();
    // The reader belongs to the variable device, and its unit name "speed" ties it to the global
    // variable. This is the use that makes an import bring the variable along.
    addUnit(model, subprogram, "TYK GmbH Global Variable Reader Float", "speed reader",
            model->variableDevice().get(), "speed");
    addUnit(model, subprogram, "TYK GmbH Basic Addition", "Addition", deviceNamed(source, "Generic").get(),
            "adder");
    placeUnit(source, subprogram, "speed", 100);
    placeUnit(source, subprogram, "adder", 300);
    file = QFileInfo(folder.path("other.vtp2"));
    // A fatal failure in SetUp keeps the test body from running, so no test works on a missing
    // file.
    ASSERT_TRUE(source.saveAs(file));
    // The target is a plain project too and has a "Step1" of its own, which gives the imported one
    // a name clash. Its stack is cleared so that the tests count import commands only.
    project.createPlainProject();
    project.undoStack()->clear();
  }

  // Returns the first subprogram with exactly this name, or null. An import whose name clashed is
  // not found under its old name.
  morlin::sdf::ModelPtr subprogramNamed(const std::string& name) const {
    const auto model = project.morlinProject();
    for (auto it = model->getSDFModelsBegin(); it != model->getSDFModelsEnd(); ++it) {
      if ((*it)->getName().toStdString() == name) {
        return *it;
      }
    }
    return nullptr;
  }

  // Declared before the project and therefore destroyed after it, so the folder outlives the
  // project that read from it.
  editortest::TempFolder folder;
  QFileInfo file;
  Project project;
};

TEST_F(ImportTest, ListsTheSubprogramsWithTheirDevicesAndTheDevicesButTheGenericOne) {
  QMap<QString, QStringList> subprograms;
  QMap<QString, QString> devices;
  ASSERT_TRUE(project.getSDFsAndDevs(file, &subprograms, &devices));
  ASSERT_EQ(QStringList({"Step1"}), subprograms.keys());
  EXPECT_FALSE(subprograms.value("Step1").contains("Generic")) << "the generic device is in neither map";
  EXPECT_FALSE(devices.contains("Generic"));
  // Without a map for the subprograms the call reports failure instead of filling just the other
  // one.
  EXPECT_FALSE(project.getSDFsAndDevs(file, nullptr, &devices));
}

TEST_F(ImportTest, OneUndoStepBringsTheSubprogramAndTheVariableItUses) {
  // The saved bytes stand for the whole state of the project: comparing them covers model and
  // layout at once.
  const QByteArray before = project.saveToMem();
  // The map leads from a device name in the file to the device in this project that takes its
  // place.
  project.importSDFsIntoProject(file, {"Step1"}, {{"Generic", "Generic"}});
  ASSERT_EQ(1, project.undoStack()->count());
  EXPECT_EQ("Add subprograms", project.undoStack()->text(0).toStdString());
  const canvo::project::GlobalVariablePtr speed = project.getGlobalVariable("speed");
  ASSERT_TRUE(speed);
  EXPECT_EQ("float", speed->type().toStdString());
  EXPECT_FLOAT_EQ(2.5f, speed->variable()->read().toFloat());
  morlin::sdf::ModelPtr imported;
  int subprograms = 0;
  for (auto it = project.morlinProject()->getSDFModelsBegin();
       it != project.morlinProject()->getSDFModelsEnd(); ++it) {
    ++subprograms;
    // The project's own subprogram kept the name "Step1", so the one with any other name is the
    // import.
    if ((*it)->getName().toStdString() != "Step1") {
      imported = *it;
    }
  }
  EXPECT_EQ(2, subprograms) << "the own Step1 and the imported one";
  ASSERT_TRUE(imported) << "a clashing name is made unique";
  EXPECT_EQ((std::set<std::string>{"adder", "speed"}), unitNames(imported));
  EXPECT_TRUE(project.getModelController(imported));
  const QByteArray after = project.saveToMem();

  project.undoStack()->undo();
  // Comparing inside EXPECT_TRUE keeps a failure from printing two whole project files.
  EXPECT_TRUE(before == project.saveToMem()) << "undo removes the subprogram and the variable";
  EXPECT_FALSE(project.getGlobalVariable("speed"));
  project.undoStack()->redo();
  // Redo has to give the same bytes as the first import, including the name that was made unique.
  EXPECT_TRUE(after == project.saveToMem());
}

// Several subprograms with nets in one import: each editing model is built from its own layout,
// with its blocks where the layout put them and the net joining them.
TEST_F(ImportTest, EverySubprogramGetsItsBlocksAndNetsFromTheLayout) {
  // A second source beside the one from SetUp; the fixture's project is still the target.
  Project source;
  source.createPlainProject();
  const auto model = source.morlinProject();
  const auto generic = deviceNamed(source, "Generic");
  const QStringList names{"First", "Second", "Third"};
  for (const QString& name : names) {
    // The subprogram is created for this project model and then added to it, before its units and
    // its editing model are asked for.
    const auto subprogram = morlin::sdf::Model::create(model.get(), util::XmlString(name.toStdString()));
    model->addSDFModel(subprogram);
    addUnit(model, subprogram, "TYK GmbH Basic Addition", "Addition", generic.get(), "left");
    addUnit(model, subprogram, "TYK GmbH Basic Addition", "Addition", generic.get(), "right");
    // On the grid, so that the positions read back are the ones written.
    placeUnit(source, subprogram, "left", 96);
    placeUnit(source, subprogram, "right", 300);
    const auto editor = source.getModelController(subprogram);
    // Looks a block up by its unit's name. The cast skips children that are not actor items, and
    // an empty pointer comes back when no block matches.
    const auto block = [&editor](const char* unit) {
      for (const auto& child : editor->actorContainer()->children()) {
        const auto* item = dynamic_cast<const canvo::sdf::model::ActorItem*>(child.get());
        if (item && item->getActor()->getName().toStdString() == unit) {
          return child;
        }
      }
      return canvo::sdf::model::ModelItemPtr();
    };
    // The role yields indexes, which the editor turns into items further down. The net joins the
    // first output of "left" to the first input of "right".
    const auto out = block("left")
                         ->data(canvo::sdf::model::OutputConnectorsRole)
                         .value<canvo::sdf::model::ModelIndexList>();
    const auto in = block("right")
                        ->data(canvo::sdf::model::InputConnectorsRole)
                        .value<canvo::sdf::model::ModelIndexList>();
    ASSERT_FALSE(out.isEmpty());
    ASSERT_FALSE(in.isEmpty());
    ASSERT_TRUE(editor->addNet(editor->item(out.first()), editor->item(in.first())));
  }
  const QFileInfo several(folder.path("several.vtp2"));
  ASSERT_TRUE(source.saveAs(several));

  editortest::LogCapture log;
  // An empty device map is enough here, although the units sit on the generic device.
  project.importSDFsIntoProject(several, names, {});
  ASSERT_EQ(1, project.undoStack()->count());
  for (const QString& name : names) {
    // These names are free in the target, which holds just "Step1", so each import is found under
    // its own name.
    const auto subprogram = subprogramNamed(name.toStdString());
    ASSERT_TRUE(subprogram) << name.toStdString();
    const auto editor = project.getModelController(subprogram);
    ASSERT_TRUE(editor);
    EXPECT_EQ(1, editor->netContainer()->children().size()) << name.toStdString();
    // Blocks that were lost or lay on top of each other would leave fewer than two values in the
    // set. Both positions are whole numbers, so comparing them exactly works.
    std::set<qreal> xs;
    for (const auto& child : editor->actorContainer()->children()) {
      xs.insert(child->data(canvo::sdf::model::PositionRole).toPointF().x());
    }
    EXPECT_EQ((std::set<qreal>{96, 300}), xs) << name.toStdString();
  }
  EXPECT_EQ(0, errorLines(log));
}

TEST_F(ImportTest, AnExistingVariableOfAnotherTypeIsUsedWithAWarning) {
  // Puts a "speed" of type string in the way of the float one in the file. Clearing the stack
  // afterwards keeps the variable.
  project.push(new canvo::project::actions::AddGlobalVariable("speed", "string", &project));
  project.undoStack()->clear();
  editortest::LogCapture log;
  project.importSDFsIntoProject(file, {"Step1"}, {});
  EXPECT_EQ("string", project.getGlobalVariable("speed")->type().toStdString());
  // The quotes are part of the search, so a bare word such as "float" elsewhere in the log does
  // not satisfy it.
  EXPECT_TRUE(log.contains("\"string\"") && log.contains("\"float\"")) << "both types are named";
}

TEST_F(ImportTest, AnEmptyListReadsNothing) {
  editortest::LogCapture log;
  // The file does not exist, and reading it would log an error line as in the "Missing" case
  // below. No line therefore means that the empty list was noticed first.
  project.importSDFsIntoProject(QFileInfo(folder.path("missing.vtp2")), {}, {});
  EXPECT_EQ(0, project.undoStack()->count());
  EXPECT_EQ(0, errorLines(log));
}

struct BrokenImport {
  // Also used as the suffix of the test's name, so it must be unique in the list and made of
  // letters, digits and underscores.
  const char* name;
  /// Turns the good file's text into the one to import; null writes no file.
  std::function<QByteArray(QByteArray)> edit;
  QStringList names;
  QMap<QString, QString> mapping;
};

// GoogleTest prints the parameter through this; without it a failure would show the raw bytes of
// the struct.
std::ostream& operator<<(std::ostream& out, const BrokenImport& b) { return out << b.name; }

// Builds on ImportTest so that the good file and the plain target are ready; the interface adds
// only the parameter.
class BrokenImportTest : public ImportTest, public ::testing::WithParamInterface<BrokenImport> {};

TEST_P(BrokenImportTest, LeavesTheProjectAsItWasWithOneErrorLine) {
  const BrokenImport& broken = GetParam();
  QString path = folder.path("broken.vtp2");
  // An empty function tests as false, so nothing is written and the path leads to no file.
  if (broken.edit) {
    editortest::writeFile(path, broken.edit(editortest::readFile(file.filePath())));
  }
  const QByteArray before = project.saveToMem();
  editortest::LogCapture log;
  project.importSDFsIntoProject(QFileInfo(path), broken.names, broken.mapping);
  EXPECT_TRUE(before == project.saveToMem());
  EXPECT_EQ(0, project.undoStack()->count());
  // Exactly one line: the failure is reported, and it is not repeated by an outer step.
  EXPECT_EQ(1, errorLines(log));
  // The variable must not be left behind, even when the failure has nothing to do with it, as with
  // an unknown subprogram or device.
  EXPECT_FALSE(project.getGlobalVariable("speed"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenImportTest,
    ::testing::Values(
        BrokenImport{"Missing", nullptr, {"Step1"}, {}},
        BrokenImport{"NotXml", [](QByteArray) { return QByteArray("not a project"); }, {"Step1"}, {}},
        BrokenImport{"NoLayout",
                     [](QByteArray text) {
                       const int start = text.indexOf("<md:layout");
                       // indexOf gives where the closing tag begins, so its length is added to cut
                       // it as well. With the start at 100 and the closing tag, 12 characters
                       // long, at 500, the end is 512 and 412 bytes go.
                       const int end = text.indexOf("</md:layout>") + int(qstrlen("</md:layout>"));
                       return text.remove(start, end - start);
                     },
                     {"Step1"},
                     {}},
        BrokenImport{"NoLayoutSubprograms",
                     [](QByteArray text) {
                       // The search starts at the layout, so an element of the same name earlier
                       // in the text is passed over and only the layout's list is cut.
                       const int start = text.indexOf("<md:sdfs", text.indexOf("<md:layout"));
                       const int end = text.indexOf("</md:sdfs>", start) + int(qstrlen("</md:sdfs>"));
                       return text.remove(start, end - start);
                     },
                     {"Step1"},
                     {}},
        BrokenImport{"UnknownSubprogram", [](QByteArray text) { return text; }, {"Step1", "Nope"}, {}},
        BrokenImport{
            "UnknownDevice", [](QByteArray text) { return text; }, {"Step1"}, {{"Generic", "No Device"}}}),
    [](const ::testing::TestParamInfo<BrokenImport>& info) { return std::string(info.param.name); });
} // namespace
