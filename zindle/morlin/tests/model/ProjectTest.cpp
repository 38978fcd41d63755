/*
 * Drives a Project through adding, renaming and removing variables, devices and diagrams, and
 * checks both the resulting contents and the notifications sent. The fixture gives each test a new
 * project with one recording observer; tests clear its records after their preparations, so that
 * only the step under test is compared. Variables, devices and diagrams are created with a pointer
 * to the project but join it only through an add call. Name clashes are settled differently: a
 * variable is refused, while devices and diagrams get numbered names. The last part uses probe
 * devices and visitors to see which calls the project makes on them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/VariableDevice.h"
#include "morlin/gen/NoProjectVisitor.h"
#include "morlin/gen/ProjectVisitor.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/model/Project.h"
#include "morlin/model/TypeTemplate.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "tessil/gen/Generator.h"

namespace {

using namespace morlin::model;
using namespace morlin::observer;
using morlin::device::model::DeviceInstance;
using morlin::device::model::DeviceInstancePtr;
using tyk::core::variant::Variant;

class ProjectTest : public modeltest::ValuesCatalogueTest {
protected:
  void SetUp() override {
    modeltest::ValuesCatalogueTest::SetUp();
    project = Project::create();
    // Registered without a role, so notifications of different roles land in one list in the order
    // they were sent. Whatever Project::create does beforehand is not recorded.
    project->registerObserver(&observer);
  }

  GlobalVariablePtr variable(const std::string& name, const TypePtr& type) {
    // The variable knows its project but is not filed in it yet, so a test can create several with
    // the same name and see which one is taken.
    return GlobalVariable::create(type, VariableType::READ_WRITE, name, project.get());
  }

  DeviceInstancePtr device(const std::string& name) {
    // The null type makes an untyped device. The instance may come out with another name than the
    // one asked for if a device in the project already has that name.
    return DeviceInstance::create(boost::shared_ptr<morlin::device::model::DeviceType>(), project.get(),
                                  util::XmlString(name), nullptr);
  }

  std::vector<std::string> variableNames() const {
    std::vector<std::string> names;
    for (auto it = project->getGlobalVariablesBegin(); it != project->getGlobalVariablesEnd(); ++it) {
      // Compares the key with the variable's own name on each step, so a rename that leaves the
      // old key behind fails in any test that lists the names.
      EXPECT_EQ(Project::globalVariableNameFromIterator(it),
                Project::globalVariableFromIterator(it)->getVarName());
      names.push_back(Project::globalVariableNameFromIterator(it));
    }
    return names;
  }

  ProjectPtr project;
  modeltest::RecordingObserver observer;
};

TEST_F(ProjectTest, ANewProjectHoldsOnlyTheVariablesDevice) {
  // The project starts with one device of its own, which is why later counts are one higher than
  // the number of devices a test has added.
  ASSERT_EQ(1u, project->getDeviceInstancesCount());
  const DeviceInstancePtr variables = project->variableDevice();
  ASSERT_TRUE(variables);
  EXPECT_EQ(variables, Project::deviceInstanceFromIterator(project->getDeviceInstancesBeginInOrder()));
  EXPECT_EQ("Variables", variables->instanceName().toStdString());
  EXPECT_FALSE(variables->deviceType());
  EXPECT_TRUE(boost::dynamic_pointer_cast<morlin::device::model::VariableDevice>(variables));
  EXPECT_EQ(tessil::SIMULATION, project->executionMode());
  // The default mode is already present as text in the settings, before setExecutionMode has been
  // called.
  EXPECT_EQ("simulation", project->settings()->getChildren("generic").getValue("executionMode", ""));
  EXPECT_EQ(0u, project->getSFCModelCount());
  EXPECT_EQ(project->getGlobalVariablesBegin(), project->getGlobalVariablesEnd());
  EXPECT_EQ(project->getSDFModelsBegin(), project->getSDFModelsEnd());
  EXPECT_FALSE(project->getProgramRef());
  EXPECT_EQ(nullptr, project->getParentProgram());
}

TEST_F(ProjectTest, GlobalVariablesAreFiledByNameInByteOrder) {
  const GlobalVariablePtr speed = variable("speed", floatType);
  const GlobalVariablePtr limit = variable("Limit", int16);
  EXPECT_TRUE(project->addGlobalVariable(speed));
  EXPECT_TRUE(project->addGlobalVariable(limit));
  // This overload takes only a name and a type and leaves it to the project to make the variable;
  // the checks below fetch it by name and expect read-write access and this project as its owner.
  EXPECT_TRUE(project->addGlobalVariable("count", int16));

  // Upper-case letters come before lower-case ones in byte order: "L" is 0x4C, "c" is 0x63 and "s"
  // is 0x73. The order of adding was speed, Limit, count.
  EXPECT_EQ((std::vector<std::string>{"Limit", "count", "speed"}), variableNames());
  EXPECT_EQ(speed, project->globalVariableByName("speed"));
  EXPECT_FALSE(project->globalVariableByName("Speed"));
  EXPECT_FALSE(project->globalVariableByName(""));
  const GlobalVariablePtr count = project->globalVariableByName("count");
  ASSERT_TRUE(count);
  EXPECT_EQ("int16", count->getType()->getXmlId(false).toStdString());
  EXPECT_EQ(VariableType::READ_WRITE, count->accessMode());
  EXPECT_EQ(project.get(), count->getProject());

  const auto records = observer.records();
  ASSERT_EQ(3u, records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(GLOBAL_VARIABLE_ADDED, records[i].role);
    EXPECT_EQ(project.get(), records[i].source);
  }
  EXPECT_EQ(speed, records[0].payload.get<GlobalVariablePtr>());
  EXPECT_EQ(count, records[2].payload.get<GlobalVariablePtr>());
}

TEST_F(ProjectTest, VariablesWithoutAFreeNameAreNotAdded) {
  const GlobalVariablePtr speed = variable("speed", floatType);
  ASSERT_TRUE(project->addGlobalVariable(speed));
  observer.clear();

  // Refused are the same object again, another object under the taken name, an empty name and a
  // null pointer, then the taken and the empty name through the other overload.
  EXPECT_FALSE(project->addGlobalVariable(speed));
  EXPECT_FALSE(project->addGlobalVariable(variable("speed", int16)));
  EXPECT_FALSE(project->addGlobalVariable(variable("", int16)));
  EXPECT_FALSE(project->addGlobalVariable(GlobalVariablePtr()));
  EXPECT_FALSE(project->addGlobalVariable("speed", int16));
  EXPECT_FALSE(project->addGlobalVariable("", int16));

  EXPECT_EQ((std::vector<std::string>{"speed"}), variableNames());
  // The type of the rejected namesake differs, so replacing the filed variable would change more
  // than a pointer. The first one has to stay.
  EXPECT_EQ(speed, project->globalVariableByName("speed"));
  EXPECT_TRUE(observer.records().empty());
}

TEST_F(ProjectTest, RemovingAVariableStopsItsRelay) {
  const GlobalVariablePtr speed = variable("speed", floatType);
  // Has the same name and type as the filed variable but is a different object, so removal by
  // pointer must compare identity and not just look up the name.
  const GlobalVariablePtr other = variable("speed", floatType);
  ASSERT_TRUE(project->addGlobalVariable(speed));
  ASSERT_TRUE(project->addGlobalVariable("limit", int16));
  observer.clear();

  // Only the variable filed under the name is removed.
  EXPECT_FALSE(project->removeGlobalVariable(other));
  EXPECT_FALSE(project->removeGlobalVariable(GlobalVariablePtr()));
  EXPECT_FALSE(project->removeGlobalVariable(std::string()));
  EXPECT_FALSE(project->removeGlobalVariable("unknown"));
  EXPECT_TRUE(observer.records().empty());

  EXPECT_TRUE(project->removeGlobalVariable(speed));
  EXPECT_TRUE(project->removeGlobalVariable("limit"));
  EXPECT_EQ(project->getGlobalVariablesBegin(), project->getGlobalVariablesEnd());
  const auto records = observer.records();
  ASSERT_EQ(2u, records.size());
  EXPECT_EQ(GLOBAL_VARIABLE_REMOVED, records[0].role);
  EXPECT_EQ(speed, records[0].payload.get<GlobalVariablePtr>());
  EXPECT_EQ(GLOBAL_VARIABLE_REMOVED, records[1].role);

  observer.clear();
  // The test still holds the removed variable, which can therefore be written and renamed. If the
  // project were still listening, these two calls would show up as notifications from it.
  speed->write(Variant(2.5f));
  speed->setVarName("velocity");
  EXPECT_TRUE(observer.records().empty());
}

TEST_F(ProjectTest, VariableNotificationsAreRelayedWithTheVariable) {
  const GlobalVariablePtr speed = variable("speed", floatType);
  ASSERT_TRUE(project->addGlobalVariable(speed));
  struct Case {
    const char* what;
    DataRole role;
    // The lambdas below capture nothing, so they convert to plain function pointers, and the
    // variable is passed in as the argument.
    void (*act)(const GlobalVariablePtr&);
  };
  const Case cases[] = {
      {"value change", VALUE_CHANGED, [](const GlobalVariablePtr& v) { v->write(Variant(4.0f)); }},
      {"history", VALUE_HISTORY,
       [](const GlobalVariablePtr& v) { v->notify(VALUE_HISTORY, v.get(), Variant(3)); }},
      {"type change", TYPE_CHANGED,
       [](const GlobalVariablePtr& v) {
         // The reference cast throws if the variable's type is not a template, which fails the
         // test at once. Choosing the specialization that is already current must still bring
         // exactly one notification.
         auto& choices = dynamic_cast<TypeTemplate&>(*v->getType());
         choices.setCurrentSpecializationId(choices.getCurrentSpecializationId());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    observer.clear();
    c.act(speed);
    std::vector<modeltest::RecordingObserver::Record> relayed;
    for (const auto& record : observer.records()) {
      // Other roles raised by the same action are left out, so the count of one concerns only the
      // role being tested.
      if (record.role == c.role) {
        relayed.push_back(record);
      }
    }
    ASSERT_EQ(1u, relayed.size());
    EXPECT_EQ(project.get(), relayed[0].source);
    // The project appears as the source, and the payload says which variable it was. An observer
    // of the project needs no registration with the single variables.
    EXPECT_EQ(speed, relayed[0].payload.get<GlobalVariablePtr>());
  }

  // Writing an equal value is no change, and plain writes are not relayed.
  observer.clear();
  speed->write(speed->read());
  EXPECT_TRUE(observer.records().empty());
}

/// Looks the renamed variable up while the project announces the rename.
class RenameLookup : public Observer {
public:
  explicit RenameLookup(const Project& project) : _project(project) {}
  // Runs while the notification is being delivered and searches by the new name. If the project
  // announced first and filed afterwards, the lookup would come back empty.
  void on_notify(const DataRole&, const Observable*, const Variant& value) override {
    const GlobalVariablePtr variable = value.get<GlobalVariablePtr>();
    found = variable ? _project.globalVariableByName(variable->getVarName()) : GlobalVariablePtr();
  }
  GlobalVariablePtr found;

private:
  // Held by reference, so the project has to outlive this observer.
  const Project& _project;
};

TEST_F(ProjectTest, ARenamedVariableIsFiledAnewBeforeItIsAnnounced) {
  const GlobalVariablePtr speed = variable("speed", floatType);
  ASSERT_TRUE(project->addGlobalVariable(speed));
  ASSERT_TRUE(project->addGlobalVariable("alpha", int16));
  RenameLookup lookup(*project);
  // Registered for this one role only, because on_notify reads each payload as a variable.
  project->registerObserver(GLOBAL_VARIABLE_RENAMED, &lookup);

  speed->setVarName("velocity");

  EXPECT_EQ(speed, lookup.found);
  // "speed" is gone from the list and "velocity" sorts after "alpha", so the entry was moved and
  // not merely added a second time.
  EXPECT_EQ((std::vector<std::string>{"alpha", "velocity"}), variableNames());
}

TEST_F(ProjectTest, DeviceInstanceNamesAreMadeUnique) {
  struct Case {
    const char* requested;
    const char* given;
  };
  // The search for a free name starts at 2 and respects case, so "camera" is free beside "Camera".
  // A requested name is taken whole: "Camera (2)" is in use and becomes "Camera (2) (2)", not
  // "Camera (4)". The empty name is given unchanged the first time.
  for (const Case& c : {Case{"Camera", "Camera"}, Case{"Camera", "Camera (2)"}, Case{"Camera", "Camera (3)"},
                        Case{"camera", "camera"}, Case{"Camera (2)", "Camera (2) (2)"}, Case{"", ""}}) {
    const DeviceInstancePtr instance = device(c.requested);
    EXPECT_EQ(c.given, instance->instanceName().toStdString()) << c.requested;
    // A name counts as taken only once its device is in the project, so each device must be added
    // before the next one is created.
    project->addDeviceInstance(instance);
  }
  // The empty name was taken by the last case, so the suffix now stands alone, with its leading
  // blank.
  EXPECT_EQ(util::XmlString(" (2)"), project->generateUniqueDeviceInstanceName(util::XmlString("")));
}

TEST_F(ProjectTest, AFreedDeviceNameIsGivenAgain) {
  const DeviceInstancePtr first = device("Camera");
  project->addDeviceInstance(first);
  const DeviceInstancePtr second = device("Camera");
  project->addDeviceInstance(second);
  ASSERT_EQ("Camera (2)", second->instanceName().toStdString());

  EXPECT_TRUE(project->removeDeviceInstance(second));
  // The removed device still exists and still bears this name. Only devices held by the project
  // block a name, and number 2 is given again instead of counting on to 3.
  EXPECT_EQ("Camera (2)", device("Camera")->instanceName().toStdString());
}

TEST_F(ProjectTest, DeviceInstancesAreAddedOnceAndRemoved) {
  const DeviceInstancePtr b = device("B");
  const DeviceInstancePtr a = device("A");
  project->addDeviceInstance(b);
  project->addDeviceInstance(a);
  // Neither the repeated device nor the null pointer may change the count, the order or the
  // notifications checked below.
  project->addDeviceInstance(b);
  project->addDeviceInstance(DeviceInstancePtr());

  EXPECT_EQ(3u, project->getDeviceInstancesCount());
  std::vector<DeviceInstancePtr> inOrder;
  for (auto it = project->getDeviceInstancesBeginInOrder(); it != project->getDeviceInstancesEndInOrder();
       ++it) {
    inOrder.push_back(Project::deviceInstanceFromIterator(it));
  }
  const DeviceInstancePtr variables = project->variableDevice();
  // B was added before A, so this order can come only from the sequence of adding, with the
  // project's own device in front.
  EXPECT_EQ((std::vector<DeviceInstancePtr>{variables, b, a}), inOrder);
  // For the other pair of iterators no order is promised here; the loop checks only that each
  // entry is a known device and that there are three.
  std::size_t byKey = 0;
  for (auto it = project->getDeviceInstancesBegin(); it != project->getDeviceInstancesEnd(); ++it) {
    const DeviceInstancePtr& instance = Project::deviceInstanceFromIterator(it);
    EXPECT_TRUE(instance == a || instance == b || instance == variables);
    ++byKey;
  }
  EXPECT_EQ(3u, byKey);

  EXPECT_TRUE(project->removeDeviceInstance(b));
  EXPECT_FALSE(project->removeDeviceInstance(b));
  EXPECT_FALSE(project->removeDeviceInstance(DeviceInstancePtr()));
  EXPECT_EQ(2u, project->getDeviceInstancesCount());

  const auto records = observer.records();
  ASSERT_EQ(3u, records.size());
  // Four add calls and three remove calls leave just three records, because calls without effect
  // send nothing.
  const DataRole roles[] = {DEVICE_ADDED, DEVICE_ADDED, DEVICE_REMOVED};
  const DeviceInstancePtr payloads[] = {b, a, b};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(roles[i], records[i].role);
    EXPECT_EQ(project.get(), records[i].source);
    EXPECT_EQ(payloads[i], records[i].payload.get<DeviceInstancePtr>());
  }
}

// A removed diagram takes its step records along; another diagram keeps its own.
TEST_F(ProjectTest, RemovingADiagramDropsItsStepRecords) {
  const morlin::sdf::ModelPtr main = morlin::sdf::Model::create(project.get(), util::XmlString("Main"));
  const morlin::sdf::ModelPtr side = morlin::sdf::Model::create(project.get(), util::XmlString("Side"));
  project->addSDFModel(main);
  project->addSDFModel(side);
  const auto chart = morlin::sfc::Model::create(project.get());
  const auto first = morlin::sfc::SFCSimple::create(chart, util::XTime(0.25));
  const auto second = morlin::sfc::SFCSimple::create(chart, util::XTime(0.5));
  project->addSFCSimple(main, first);
  project->addSFCSimple(main, second);
  // The same step is recorded under both diagrams, so dropping the records of one must go by
  // diagram and not by step.
  project->addSFCSimple(side, second);

  project->removeSDFModel(main);
  EXPECT_TRUE(project->getSFCSimples(main).empty());
  EXPECT_EQ(1u, project->getSFCSimples(side).size());
  // Added again, the diagram starts without records.
  project->addSDFModel(main);
  EXPECT_TRUE(project->getSFCSimples(main).empty());
}

TEST_F(ProjectTest, DiagramsAreAddedOnceAndAnnounced) {
  const morlin::sdf::ModelPtr main = morlin::sdf::Model::create(project.get(), util::XmlString("Main"));
  const morlin::sdf::ModelPtr side = morlin::sdf::Model::create(project.get(), util::XmlString("Side"));
  // Creating diagrams comes before this point, so anything it may have announced does not count.
  observer.clear();
  project->addSDFModel(main);
  project->addSDFModel(side);
  // The second add of the same diagram must not produce a second entry: the distance below is 2,
  // not 3.
  project->addSDFModel(main);

  EXPECT_EQ(2, std::distance(project->getSDFModelsBegin(), project->getSDFModelsEnd()));
  const auto found = project->findSDFModel(util::XmlString("Side"));
  ASSERT_NE(project->getSDFModelsEnd(), found);
  EXPECT_EQ(side, Project::sdfModelFromIterator(found));
  // Diagram names respect case, so the lookup of "side" ends at the end iterator although "Side"
  // exists.
  EXPECT_EQ(project->getSDFModelsEnd(), project->findSDFModel(util::XmlString("side")));

  project->removeSDFModel(main);
  // Removing a diagram that is already gone has no effect and sends no second PROGRAM_REMOVED.
  project->removeSDFModel(main);
  EXPECT_EQ(project->getSDFModelsEnd(), project->findSDFModel(util::XmlString("Main")));

  struct Expected {
    DataRole role;
    // For diagrams the source is the diagram itself and the payload is empty, whereas variables
    // and devices are announced with the project as source and the object as payload.
    const Observable* source;
  };
  const Expected expected[] = {
      {PROGRAM_ADDED, main.get()}, {PROGRAM_ADDED, side.get()}, {PROGRAM_REMOVED, main.get()}};
  std::vector<modeltest::RecordingObserver::Record> records;
  for (const auto& record : observer.records()) {
    if (record.role == PROGRAM_ADDED || record.role == PROGRAM_REMOVED) {
      records.push_back(record);
    }
  }
  ASSERT_EQ(3u, records.size());
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(expected[i].role, records[i].role);
    EXPECT_EQ(expected[i].source, records[i].source);
    EXPECT_TRUE(records[i].payload.isEmpty());
  }
}

TEST_F(ProjectTest, DiagramNamesAreMadeUnique) {
  struct Case {
    std::vector<const char*> existing;
    const char* requested;
    const char* given;
  };
  // The number follows the name without a blank, and the lowest free one from 2 upwards is used:
  // with "Main" and "Main3" present the answer is "Main2". The order in which the names were added
  // plays no part. An empty request gives a bare number, 1 in an empty project and 2 beside one
  // diagram.
  const Case cases[] = {
      {{}, "Main", "Main"},
      {{"Main"}, "Main", "Main2"},
      {{"Main", "Main2"}, "Main", "Main3"},
      {{"Main2", "Main"}, "Main", "Main3"},
      {{"Main", "Main3"}, "Main", "Main2"},
      {{"Main"}, "main", "main"},
      {{"Main"}, "Main2", "Main2"},
      {{}, "", "1"},
      {{"Main"}, "", "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    // Each case needs its own project, or the diagrams of earlier cases would occupy names.
    const ProjectPtr fresh = Project::create();
    std::vector<morlin::sdf::ModelPtr> kept;
    for (const char* name : c.existing) {
      kept.push_back(morlin::sdf::Model::create(fresh.get(), util::XmlString(name)));
      // Makes sure the diagram really bears the intended name, since the expected answer rests on
      // exactly these names being taken.
      ASSERT_EQ(name, kept.back()->getName().toStdString());
      fresh->addSDFModel(kept.back());
    }
    EXPECT_EQ(c.given, fresh->generateUniqueSDFName(util::XmlString(c.requested)).toStdString());
    // Asking changes nothing.
    EXPECT_EQ(c.given, fresh->generateUniqueSDFName(util::XmlString(c.requested)).toStdString());
  }
}

TEST_F(ProjectTest, RunSessionChangesReachEveryDiagram) {
  std::vector<morlin::sdf::ModelPtr> diagrams;
  modeltest::RecordingObserver heard;
  for (const char* name : {"A", "B"}) {
    diagrams.push_back(morlin::sdf::Model::create(project.get(), util::XmlString(name)));
    project->addSDFModel(diagrams.back());
    diagrams.back()->registerObserver(EXECUTION_SESSION_CHANGED, &heard);
  }
  const DeviceInstancePtr camera = device("Camera");
  project->addDeviceInstance(camera);
  // Registered for all roles, so two records in total also show that this untyped device announces
  // nothing.
  camera->registerObserver(&heard);
  observer.clear();

  const Variant session(17);
  // Calls the project's own observer entry directly, as a notifier would; the source may be null
  // here.
  project->on_notify(EXECUTION_SESSION_CHANGED, nullptr, session);

  const auto records = heard.records();
  ASSERT_EQ(2u, records.size());
  std::vector<const Observable*> sources;
  for (const auto& record : records) {
    EXPECT_EQ(EXECUTION_SESSION_CHANGED, record.role);
    EXPECT_EQ(session, record.payload);
    sources.push_back(record.source);
  }
  std::vector<const Observable*> expected;
  // The expected order is taken from the project's own iteration, so the test does not assume that
  // A comes before B, only that the diagrams are told in the order they are listed.
  for (auto it = project->getSDFModelsBegin(); it != project->getSDFModelsEnd(); ++it) {
    expected.push_back(Project::sdfModelFromIterator(it).get());
  }
  EXPECT_EQ(expected, sources);
  // The project does not announce the run itself.
  EXPECT_TRUE(observer.records().empty());
}

TEST_F(ProjectTest, TheExecutionModeIsStoredAndWrittenAsText) {
  const ProjectPtr fresh = Project::create();
  EXPECT_EQ(tessil::SIMULATION, fresh->executionMode());
  EXPECT_EQ("simulation", fresh->settings()->getChildren("generic").getValue("executionMode", ""));

  struct Case {
    int mode;
    const char* text;
  };
  // A number outside the three modes is kept as it is in executionMode() but written as
  // "simulation". For 7 the getter returns 7 while the settings say "simulation", so the two can
  // disagree. The repeated 2 shows that a valid mode replaces that text again.
  for (const Case& c : {Case{1, "interpretation"}, Case{2, "codeGeneration"}, Case{0, "simulation"},
                        Case{7, "simulation"}, Case{-1, "simulation"}, Case{2, "codeGeneration"}}) {
    project->setExecutionMode(static_cast<tessil::ExecutionMode_t>(c.mode));
    EXPECT_EQ(c.mode, static_cast<int>(project->executionMode()));
    EXPECT_EQ(c.text,
              project->settings()->getChildren(ProjectSettings::GENERIC).getValue(Project::EXECUTIONMODE, ""))
        << c.mode;
  }
  EXPECT_EQ("executionMode", Project::EXECUTIONMODE);
  EXPECT_EQ("simulation", Project::EXECUTIONMODE_SIMULATION);
  EXPECT_EQ("interpretation", Project::EXECUTIONMODE_INTERPRETATION);
  EXPECT_EQ("codeGeneration", Project::EXECUTIONMODE_CODEGENERATION);
}

TEST_F(ProjectTest, FileNamePasswordAndSettingsAreKept) {
  EXPECT_EQ("", project->filename());
  project->setFilename("/tmp/robot.vtpx");
  EXPECT_EQ("/tmp/robot.vtpx", project->filename());

  EXPECT_FALSE(project->hasPassword());
  project->setPassword("open sesame");
  EXPECT_TRUE(project->hasPassword());
  EXPECT_TRUE(project->checkPassword("open sesame"));
  EXPECT_FALSE(project->checkPassword("open"));
  EXPECT_FALSE(project->settings()->isSet("password"));

  const ProjectSettingsPtr other = ProjectSettings::create();
  // The password lives in the settings object, so exchanging the settings also drops the project's
  // protection.
  project->setSettings(other);
  EXPECT_EQ(other, project->settings());
  EXPECT_FALSE(project->hasPassword());
  // A null pointer is refused with an exception, and the check after it shows that the previous
  // settings stay in place.
  EXPECT_THROW(project->setSettings(ProjectSettingsPtr()), util::Exception);
  EXPECT_EQ(other, project->settings());
}

// Records what the project asks of a device instance.
class ProbeDevice : public DeviceInstance {
public:
  static boost::shared_ptr<ProbeDevice> make(const boost::shared_ptr<morlin::device::model::DeviceType>& type,
                                             Project* project, const std::string& name) {
    return boost::shared_ptr<ProbeDevice>(new ProbeDevice(type, project, name));
  }
  // The overrides only note the call and do not pass it on to DeviceInstance, so no device is
  // really initialised or connected.
  void init() override { calls.push_back("init"); }
  bool connect() override {
    calls.push_back("connect");
    return true;
  }
  bool disconnect() override {
    calls.push_back("disconnect");
    return true;
  }
  std::vector<std::string> calls;

private:
  ProbeDevice(const boost::shared_ptr<morlin::device::model::DeviceType>& type, Project* project,
              const std::string& name)
      : DeviceInstance(type, project, util::XmlString(name), nullptr) {}
};

boost::shared_ptr<morlin::device::model::DeviceType> deviceType(const char* xmlId, bool autoConnect) {
  const auto type = morlin::device::model::DeviceType::create(util::XmlString(xmlId), "", "");
  type->setAutoConnect(autoConnect);
  return type;
}

TEST_F(ProjectTest, AddedDevicesAreInitialisedAndConnectedWhenTheirTypeAsks) {
  struct Case {
    const char* name;
    bool typed;
    bool autoConnect;
    bool allowAutoConnect;
    std::vector<std::string> calls;
  };
  // A device without a type gets neither call. With a type, init comes first, and connect follows
  // only if the type asks for it and the caller allows it, as the last two rows show by differing
  // in that one flag.
  const Case cases[] = {
      {"untyped", false, false, true, {}},
      {"manual", true, false, true, {"init"}},
      {"automatic", true, true, true, {"init", "connect"}},
      {"being read", true, true, false, {"init"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto probe =
        ProbeDevice::make(c.typed ? deviceType("Camera", c.autoConnect) : nullptr, project.get(), c.name);
    // The probes of earlier cases stay in the project, but their notifications must not count
    // towards this case.
    observer.clear();
    project->addDeviceInstance(probe, c.allowAutoConnect);
    EXPECT_EQ(c.calls, probe->calls);
    EXPECT_EQ(std::vector<DataRole>{DEVICE_ADDED}, observer.roles());
    // Adding again does nothing.
    project->addDeviceInstance(probe, c.allowAutoConnect);
    EXPECT_EQ(c.calls, probe->calls);
  }
}

TEST_F(ProjectTest, DevicesWithoutAPlugInConnectionHearNoRunSessionChange) {
  // The types do not ask for a connection, so adding these probes never calls connect.
  const auto generic = ProbeDevice::make(deviceType("Generic", false), project.get(), "Generic");
  const auto untyped = ProbeDevice::make(nullptr, project.get(), "Untyped");
  const auto camera = ProbeDevice::make(deviceType("Camera", false), project.get(), "Camera");
  modeltest::RecordingObserver heard;
  for (const auto& device : {generic, untyped, camera}) {
    project->addDeviceInstance(device);
    device->registerObserver(EXECUTION_SESSION_CHANGED, &heard);
  }
  // The project's own device is watched too, so the empty result covers typed, untyped and
  // built-in devices alike.
  project->variableDevice()->registerObserver(EXECUTION_SESSION_CHANGED, &heard);
  project->on_notify(EXECUTION_SESSION_CHANGED, nullptr, Variant(5));
  EXPECT_TRUE(heard.records().empty());
}

// A plain Generator without the ProjectVisitor side, which the project must turn away with an
// exception.
class NotAProjectVisitor : public tessil::gen::Generator {};

class CountingProjectVisitor : public tessil::gen::Generator, public morlin::gen::ProjectVisitor {
public:
  void visitProject(boost::shared_ptr<Project> visited) override { projects.push_back(visited); }
  void visitProjectSettings(boost::shared_ptr<ProjectSettings>) override {}
  std::vector<ProjectPtr> projects;
};

TEST_F(ProjectTest, OnlyProjectVisitorsAreAccepted) {
  NotAProjectVisitor other;
  EXPECT_THROW(project->acceptGenerator(other), morlin::gen::NoProjectVisitor);
  CountingProjectVisitor visitor;
  project->acceptGenerator(visitor);
  // Holds the same pointer as the fixture, so the project hands out shared ownership of itself and
  // not a copy.
  EXPECT_EQ(std::vector<ProjectPtr>{project}, visitor.projects);
}

} // namespace
