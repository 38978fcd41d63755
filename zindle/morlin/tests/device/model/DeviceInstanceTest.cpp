#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "morlin/device/gen/DeviceInstanceVisitor.h"
#include "morlin/device/gen/NoDeviceInstanceVisitor.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/model/Project.h"
#include "tessil/gen/Generator.h"

namespace {

using namespace morlin::device::model;
using namespace morlin::observer;
using morlin::model::Project;
using morlin::model::ProjectPtr;
using tyk::core::variant::Variant;

class DeviceInstanceTest : public ::testing::Test {
protected:
  DeviceInstancePtr create(const std::string& name, DeviceInstance* parent = nullptr) {
    return DeviceInstance::create(boost::shared_ptr<DeviceType>(), project.get(), util::XmlString(name),
                                  parent);
  }

  ProjectPtr project = Project::create();
};

TEST_F(DeviceInstanceTest, AnInstanceWithoutTypeIsBare) {
  const DeviceInstancePtr camera = create("Camera");
  EXPECT_EQ("Camera", camera->instanceName().toStdString());
  EXPECT_FALSE(camera->deviceType());
  EXPECT_EQ(project.get(), camera->getProject());
  EXPECT_EQ(camera.get(), camera->topLevelDeviceInstance());
  EXPECT_EQ(nullptr, camera->getParentDeviceInstance());
  EXPECT_EQ(nullptr, camera->getParent());
  EXPECT_EQ(0, camera->getUseCount());
  EXPECT_FALSE(camera->hidden());
  EXPECT_EQ(camera->getInputsBegin(), camera->getInputsEnd());
  EXPECT_EQ(camera->getOutputsBegin(), camera->getOutputsEnd());
  EXPECT_EQ(camera->getStateVarsBegin(), camera->getStateVarsEnd());
  EXPECT_EQ(camera->getConfigVarsBegin(), camera->getConfigVarsEnd());
  EXPECT_EQ(camera->getDynamicActorVariantsBegin(), camera->getDynamicActorVariantsEnd());
  EXPECT_FALSE(camera->getInput("x"));
  EXPECT_FALSE(camera->getStateVar("x"));
  EXPECT_EQ(std::string(), camera->basePath());

  // Without a plug-in connection the instance reports the state it is given.
  EXPECT_FALSE(camera->connect());
  EXPECT_TRUE(camera->disconnect());
  EXPECT_TRUE(camera->isConnected());
  camera->setConnected(false);
  EXPECT_FALSE(camera->isConnected());
  EXPECT_TRUE(camera->simulationDirectExec(Variant(1), Variant(2)).isEmpty());
  camera->setHidden(true);
  EXPECT_TRUE(camera->hidden());
}

TEST_F(DeviceInstanceTest, AChildHasItsParentsTopLevelInstance) {
  const DeviceInstancePtr robot = create("Robot");
  const DeviceInstancePtr arm = create("Arm", robot.get());
  const DeviceInstancePtr gripper = create("Gripper", arm.get());
  EXPECT_EQ(robot.get(), arm->getParentDeviceInstance());
  EXPECT_EQ(robot.get(), arm->topLevelDeviceInstance());
  EXPECT_EQ(arm.get(), gripper->getParentDeviceInstance());
  EXPECT_EQ(robot.get(), gripper->topLevelDeviceInstance());
}

TEST_F(DeviceInstanceTest, InstancesOfOneNameAreNumbered) {
  std::vector<std::string> names;
  for (int i = 0; i < 3; ++i) {
    const DeviceInstancePtr camera = create("Camera");
    project->addDeviceInstance(camera);
    names.push_back(camera->instanceName().toStdString());
  }
  EXPECT_EQ((std::vector<std::string>{"Camera", "Camera (2)", "Camera (3)"}), names);
}

TEST_F(DeviceInstanceTest, RenamingTakesAFreeNameAndIsAnnounced) {
  const DeviceInstancePtr camera = create("Camera");
  project->addDeviceInstance(camera);
  project->addDeviceInstance(create("Joystick"));
  modeltest::RecordingObserver observer;
  camera->registerObserver(&observer);

  camera->setInstanceName(util::XmlString("Joystick"));
  EXPECT_EQ("Joystick (2)", camera->instanceName().toStdString());
  camera->setInstanceName(util::XmlString("Front"));
  EXPECT_EQ("Front", camera->instanceName().toStdString());
  // Its own name counts as taken.
  camera->setInstanceName(util::XmlString("Front"));
  EXPECT_EQ("Front (2)", camera->instanceName().toStdString());

  const auto records = observer.records();
  ASSERT_EQ(3u, records.size());
  for (const auto& record : records) {
    EXPECT_EQ(DEVICE_RENAMED, record.role);
    EXPECT_EQ(camera.get(), record.source);
    EXPECT_TRUE(record.payload.isEmpty());
  }
}

TEST_F(DeviceInstanceTest, TheCallbackRefusesInputsAndOutputsWhileNoProgramRuns) {
  const DeviceInstancePtr camera = create("Cam");
  plugin::simulation::DeviceCallback& callback = *camera;
  modeltest::LogCapture log;
  struct Case {
    const char* what;
    std::string warning;
    Variant (*call)(plugin::simulation::DeviceCallback&);
  };
  const Case cases[] = {
      {"readInput", "Cannot read device input when in modeling mode.",
       [](plugin::simulation::DeviceCallback& c) { return c.readInput("x"); }},
      {"writeInput", "Cannot write device input when in modeling mode.",
       [](plugin::simulation::DeviceCallback& c) {
         c.writeInput("x", Variant(1));
         return Variant();
       }},
      {"readOutput", "Cannot read device output when in modeling mode.",
       [](plugin::simulation::DeviceCallback& c) { return c.readOutput("x"); }},
      {"writeOutput", "Cannot write device output when in modeling mode.",
       [](plugin::simulation::DeviceCallback& c) {
         c.writeOutput("x", Variant(1));
         return Variant();
       }},
      {"getInputProperty", "Attempt to read property \"debug\" of nonexistent input \"x\" of device \"Cam\"!",
       [](plugin::simulation::DeviceCallback& c) { return c.getInputProperty("x", "debug"); }},
      {"setInputProperty",
       "Attempt to write property \"debug\" of nonexistent input \"x\" of device \"Cam\"!",
       [](plugin::simulation::DeviceCallback& c) {
         return Variant(c.setInputProperty("x", "debug", Variant(true)));
       }},
      {"getOutputProperty",
       "Attempt to read property \"debug\" of nonexistent output \"y\" of device \"Cam\"!",
       [](plugin::simulation::DeviceCallback& c) { return c.getOutputProperty("y", "debug"); }},
      {"setOutputProperty",
       "Attempt to write property \"debug\" of nonexistent output \"y\" of device \"Cam\"!",
       [](plugin::simulation::DeviceCallback& c) {
         return Variant(c.setOutputProperty("y", "debug", Variant(true)));
       }},
      {"readStateVariable", "Attempt to read from nonexistent state variable \"s\" of device \"Cam\"!",
       [](plugin::simulation::DeviceCallback& c) { return c.readStateVariable("s"); }},
      {"writeStateVariable", "Attempt to write to nonexistent state variable \"s\" of device \"Cam\"!",
       [](plugin::simulation::DeviceCallback& c) {
         c.writeStateVariable("s", Variant(1));
         return Variant();
       }},
      {"getStateVariableProperty",
       "Attempt to read property \"access-mode\" of nonexistent state variable \"s\" of device \"Cam\"!",
       [](plugin::simulation::DeviceCallback& c) { return c.getStateVariableProperty("s", "access-mode"); }},
      {"setStateVariableProperty",
       "Attempt to write property \"access-mode\" of nonexistent state variable \"s\" of device \"Cam\"!",
       [](plugin::simulation::DeviceCallback& c) {
         return Variant(c.setStateVariableProperty("s", "access-mode", Variant(1)));
       }},
      {"readConfigVariable",
       "Attempt to read from nonexistent configuration variable \"c\" of device \"Cam\"!",
       [](plugin::simulation::DeviceCallback& c) { return c.readConfigVariable("c"); }},
      {"writeConfigVariable",
       "Attempt to write to nonexistent configuration variable \"c\" of device \"Cam\"!",
       [](plugin::simulation::DeviceCallback& c) {
         c.writeConfigVariable("c", Variant(1));
         return Variant();
       }},
      {"getConfigVariableProperty",
       "Attempt to read property \"p\" of nonexistent configuration variable \"c\" of device \"Cam\"!",
       [](plugin::simulation::DeviceCallback& c) { return c.getConfigVariableProperty("c", "p"); }},
      {"setConfigVariableProperty",
       "Attempt to write property \"p\" of nonexistent configuration variable \"c\" of device \"Cam\"!",
       [](plugin::simulation::DeviceCallback& c) {
         return Variant(c.setConfigVariableProperty("c", "p", Variant(1)));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    const Variant answer = c.call(callback);
    // Reads answer an empty value, property writes false.
    EXPECT_TRUE(answer.isEmpty() || answer.type() == typeid(bool));
    EXPECT_FALSE(answer.toBool());
    const auto messages = log.messages();
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(static_cast<int>(tessil::Log::VerbosityWarning), messages[0].first);
    EXPECT_EQ(std::vector<std::string>{c.warning}, log.texts());
  }
}

TEST_F(DeviceInstanceTest, TheCallbackHasNoDynamicContentYet) {
  const DeviceInstancePtr camera = create("Cam");
  plugin::simulation::DeviceCallback& callback = *camera;
  modeltest::LogCapture log;

  char** names = reinterpret_cast<char**>(&names);
  char** types = names;
  int count = 42;
  callback.getActorVariants(&names, nullptr, &count);
  callback.getActorVariants(nullptr, &types, &count);
  callback.getActorVariants(&names, &types, nullptr);
  EXPECT_EQ(42, count);
  callback.getActorVariants(&names, &types, &count);
  EXPECT_EQ(0, count);
  EXPECT_EQ(nullptr, names);
  EXPECT_EQ(nullptr, types);

  for (auto get :
       {&plugin::simulation::DeviceCallback::getInputs, &plugin::simulation::DeviceCallback::getOutputs}) {
    names = reinterpret_cast<char**>(&names);
    count = 42;
    (callback.*get)(&names, nullptr);
    (callback.*get)(nullptr, &count);
    EXPECT_EQ(42, count);
    (callback.*get)(&names, &count);
    EXPECT_EQ(0, count);
    EXPECT_EQ(nullptr, names);
  }

  EXPECT_FALSE(callback.hasActorVariant("V"));
  EXPECT_FALSE(callback.hasActorVariant(nullptr));
  EXPECT_EQ(-1, callback.getActorVariantGlobalUseCount("V"));
  EXPECT_EQ(-1, callback.getActorVariantGlobalUseCount(nullptr));
  EXPECT_FALSE(callback.hasInput("x"));
  EXPECT_FALSE(callback.hasOutput(nullptr));

  // Transactions and history sizes mean nothing outside a run.
  callback.beginTransaction(QString("edit"));
  callback.endTransaction();
  callback.setValueChangedAsync();
  callback.registerInputBufferSize("x", 4);
  callback.deregisterStateVariableBufferSize("s", 4);
  EXPECT_TRUE(log.messages().empty());
}

TEST_F(DeviceInstanceTest, PlugInReportsAreAnnounced) {
  const DeviceInstancePtr camera = create("Cam");
  modeltest::RecordingObserver observer;
  camera->registerObserver(&observer);
  plugin::simulation::DeviceCallback& callback = *camera;

  callback.connected();
  callback.disconnected();
  callback.postMessage(plugin::plugin::LOG_MESSAGE, Variant(std::string("hello")));

  const auto records = observer.records();
  ASSERT_EQ(3u, records.size());
  EXPECT_EQ(DEVICE_CONNECTED, records[0].role);
  EXPECT_TRUE(records[0].payload.isEmpty());
  EXPECT_EQ(DEVICE_DISCONNECTED, records[1].role);
  EXPECT_EQ(DEVICE_MESSAGE, records[2].role);
  for (const auto& record : records) {
    EXPECT_EQ(camera.get(), record.source);
  }
  bool ok = false;
  const auto message = records[2].payload.get<std::pair<plugin::plugin::DataRole, Variant>>(&ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(plugin::plugin::LOG_MESSAGE, message.first);
  EXPECT_EQ("hello", message.second.toString());
}

TEST_F(DeviceInstanceTest, UnitsHearTheInstancesObservers) {
  // Units add their observables below their device instance's.
  const DeviceInstancePtr camera = create("Cam");
  morlin::observer::Observable unit;
  unit.addAsChildObservable(camera.get());
  modeltest::RecordingObserver observer;
  camera->registerObserver(&observer);
  unit.notify(VALUE_CHANGED, &unit, Variant(1));
  ASSERT_EQ(1u, observer.records().size());
  EXPECT_EQ(&unit, observer.records()[0].source);
}

TEST_F(DeviceInstanceTest, InstanceAndProjectMayGoInEitherOrder) {
  // A removed instance that is destroyed stops hearing about new diagrams.
  DeviceInstancePtr camera = create("Camera");
  project->addDeviceInstance(camera);
  EXPECT_TRUE(project->removeDeviceInstance(camera));
  camera.reset();
  project->notify(SDF_PROGRAM_CREATED, project.get(), Variant());

  // An instance may outlive its project.
  const DeviceInstancePtr joystick = create("Joystick");
  project->addDeviceInstance(joystick);
  project.reset();
  joystick->setConnected(false);
  EXPECT_FALSE(joystick->isConnected());
}

class NotADeviceVisitor : public tessil::gen::Generator {};

class RecordingDeviceVisitor : public tessil::gen::Generator,
                               public morlin::device::gen::DeviceInstanceVisitor {
public:
  void visitDeviceInstance(DeviceInstancePtr instance) override { visited.push_back(instance); }
  std::vector<DeviceInstancePtr> visited;
};

TEST_F(DeviceInstanceTest, OnlyDeviceInstanceVisitorsAreAccepted) {
  const DeviceInstancePtr camera = create("Cam");
  NotADeviceVisitor other;
  try {
    camera->acceptGenerator(other);
    FAIL() << "no exception";
  } catch (const morlin::device::gen::NoDeviceInstanceVisitor& e) {
    EXPECT_STREQ("Generator is not a DeviceInstanceVisitor!", e.what());
  }
  RecordingDeviceVisitor visitor;
  camera->acceptGenerator(visitor);
  EXPECT_EQ(std::vector<DeviceInstancePtr>{camera}, visitor.visited);
}

} // namespace
