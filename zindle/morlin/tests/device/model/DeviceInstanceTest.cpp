/*
 * Checks device instances in three settings: without a type, with the "Robot" and "Arm" types
 * bound to diagrams, and with a plug-in that keeps a journal of what it is told. A typical test
 * creates an instance, attaches a recording observer or log capture, makes a change and compares
 * answers, announcements and messages. Typed tests also compare the registry's size before and
 * after, so a variant copy lost or left behind shows as a wrong count. The project belongs to the
 * single test, but the actor type registry is a singleton, which the plug-in tests clear when they
 * end.
 */
#include <functional>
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

// Each test gets a project of its own, since gtest builds a new fixture object per test.
class DeviceInstanceTest : public ::testing::Test {
protected:
  // Makes an instance with an empty type pointer. It does not add the instance to the project's
  // list; a test that needs that calls addDeviceInstance itself. Without a parent the instance is
  // its own top-level instance.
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
  // The two calls answer differently without a plug-in: connecting fails, disconnecting succeeds.
  // Neither leaves the instance disconnected; it still reports true until setConnected(false) is
  // called.
  EXPECT_TRUE(camera->disconnect());
  EXPECT_TRUE(camera->isConnected());
  camera->setConnected(false);
  EXPECT_FALSE(camera->isConnected());
  // With no plug-in to run the command the answer is an empty value, not an error.
  EXPECT_TRUE(camera->simulationDirectExec(Variant(1), Variant(2)).isEmpty());
  camera->setHidden(true);
  EXPECT_TRUE(camera->hidden());
}

TEST_F(DeviceInstanceTest, AChildHasItsParentsTopLevelInstance) {
  const DeviceInstancePtr robot = create("Robot");
  const DeviceInstancePtr arm = create("Arm", robot.get());
  // The third level matters: for "Arm" the parent and the top-level instance are the same object,
  // so only "Gripper" shows that the search climbs the whole chain (Gripper, Arm, Robot) and does
  // not stop at the parent.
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
    // The local handle ends with each pass, so it is the project that keeps the earlier instances
    // and their names in use. The name is read back after the instance has joined, so the check
    // holds whether creating or adding gives the number. The first keeps the bare name and
    // counting starts at 2.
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

  // "Joystick" is taken by the other instance, so the request is met with the next free name,
  // "Joystick (2)". A caller must read the name back instead of assuming it got the one it asked
  // for.
  camera->setInstanceName(util::XmlString("Joystick"));
  EXPECT_EQ("Joystick (2)", camera->instanceName().toStdString());
  camera->setInstanceName(util::XmlString("Front"));
  EXPECT_EQ("Front", camera->instanceName().toStdString());
  // Its own name is free for itself: nothing changes, nothing is announced.
  camera->setInstanceName(util::XmlString("Front"));
  EXPECT_EQ("Front", camera->instanceName().toStdString());

  const auto records = observer.records();
  // Three calls but two changes: to "Joystick (2)" and to "Front". The payload is empty, so a
  // listener has to ask the source for its new name.
  ASSERT_EQ(2u, records.size());
  for (const auto& record : records) {
    EXPECT_EQ(DEVICE_RENAMED, record.role);
    EXPECT_EQ(camera.get(), record.source);
    EXPECT_TRUE(record.payload.isEmpty());
  }
}

TEST_F(DeviceInstanceTest, TheCallbackRefusesInputsAndOutputsWhileNoProgramRuns) {
  const DeviceInstancePtr camera = create("Cam");
  // The calls go through the interface a plug-in uses, which the instance itself implements.
  plugin::simulation::DeviceCallback& callback = *camera;
  modeltest::LogCapture log;
  // One row of the table: the call to make and the exact warning it must log. The call is a plain
  // function pointer, so the lambdas cannot capture and get the callback as their argument. Calls
  // without a result return an empty Variant to fit the signature, and bool results are wrapped in
  // one.
  struct Case {
    const char* what;
    std::string warning;
    Variant (*call)(plugin::simulation::DeviceCallback&);
  };
  // The instance has no variables at all, yet reading or writing an input or output is refused
  // because of the modeling mode, not because "x" is missing. Property access and state and
  // configuration variables do not depend on a run, so there the warning names the missing
  // variable and the device.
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
    // Emptied per row, so that the count of one below belongs to this call alone.
    log.clear();
    const Variant answer = c.call(callback);
    // Reads answer an empty value, property writes false.
    EXPECT_TRUE(answer.isEmpty() || answer.type() == typeid(bool));
    // Covers both kinds of answer in one check: the empty value of a read and the false of a
    // refused property write.
    EXPECT_FALSE(answer.toBool());
    const auto messages = log.messages();
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(static_cast<int>(tessil::Log::VerbosityWarning), messages[0].first);
    // The whole text list is compared, so an extra message or a changed word fails the row. The
    // level is checked separately above, as texts carry none.
    EXPECT_EQ(std::vector<std::string>{c.warning}, log.texts());
  }
}

TEST_F(DeviceInstanceTest, TheCallbackHasNoDynamicContentYet) {
  const DeviceInstancePtr camera = create("Cam");
  plugin::simulation::DeviceCallback& callback = *camera;
  modeltest::LogCapture log;

  // The pointer is given its own address as a mark: not null and never followed. When it is null
  // later, the callback must have written it. The 42 in the count serves the same purpose.
  char** names = reinterpret_cast<char**>(&names);
  char** types = names;
  int count = 42;
  // Each of these three calls lacks one of its out-parameters and must do nothing. The first two
  // do pass the count, so a partly served call would have turned the 42 into 0.
  callback.getActorVariants(&names, nullptr, &count);
  callback.getActorVariants(nullptr, &types, &count);
  callback.getActorVariants(&names, &types, nullptr);
  EXPECT_EQ(42, count);
  callback.getActorVariants(&names, &types, &count);
  EXPECT_EQ(0, count);
  EXPECT_EQ(nullptr, names);
  EXPECT_EQ(nullptr, types);

  // Inputs and outputs share one signature, so the same steps run for both through a pointer to
  // member.
  for (auto get :
       {&plugin::simulation::DeviceCallback::getInputs, &plugin::simulation::DeviceCallback::getOutputs}) {
    // The marks are set again because the step before left null and 0 behind, which would hide a
    // callback that writes nothing.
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
  // -1 stands for a name the instance does not know; a known variant without units answers 0, as
  // the binding tests show. A null name is treated like an unknown one.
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
  // The capture has run since the start of the test and was not cleared, so this covers the
  // queries with unknown and null names as well as the calls just above.
  EXPECT_TRUE(log.messages().empty());
}

TEST_F(DeviceInstanceTest, PlugInReportsAreAnnounced) {
  const DeviceInstancePtr camera = create("Cam");
  modeltest::RecordingObserver observer;
  camera->registerObserver(&observer);
  plugin::simulation::DeviceCallback& callback = *camera;

  callback.connected();
  callback.disconnected();
  // The role and the value travel together: the announcement has the one role DEVICE_MESSAGE, and
  // its payload is the pair of the plug-in's own role and the value.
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
  // The payload has to be asked for by its exact type. `ok` tells whether it held such a pair, and
  // the assertion stops the test before the members of a wrong one are compared.
  const auto message = records[2].payload.get<std::pair<plugin::plugin::DataRole, Variant>>(&ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(plugin::plugin::LOG_MESSAGE, message.first);
  EXPECT_EQ("hello", message.second.toString());
}

TEST_F(DeviceInstanceTest, UnitsHearTheInstancesObservers) {
  // Units add their observables below their device instance's.
  const DeviceInstancePtr camera = create("Cam");
  morlin::observer::Observable unit;
  // The observer is registered at the camera alone. It hears the unit because notifications climb
  // from the child to its parent.
  unit.addAsChildObservable(camera.get());
  modeltest::RecordingObserver observer;
  camera->registerObserver(&observer);
  unit.notify(VALUE_CHANGED, &unit, Variant(1));
  ASSERT_EQ(1u, observer.records().size());
  // The source stays the unit that changed and is not replaced by the camera it passed through, so
  // a listener can tell who spoke.
  EXPECT_EQ(&unit, observer.records()[0].source);
}

TEST_F(DeviceInstanceTest, InstanceAndProjectMayGoInEitherOrder) {
  // A removed instance that is destroyed stops hearing about new diagrams.
  DeviceInstancePtr camera = create("Camera");
  project->addDeviceInstance(camera);
  EXPECT_TRUE(project->removeDeviceInstance(camera));
  // The project has let go of the camera and this was the test's last handle. The notification
  // that follows would reach a destroyed object if the camera were still registered with the
  // project. There is nothing to compare: the step passes when the call returns.
  camera.reset();
  project->notify(SDF_PROGRAM_CREATED, project.get(), Variant());

  // An instance may outlive its project.
  const DeviceInstancePtr joystick = create("Joystick");
  project->addDeviceInstance(joystick);
  // From here on the fixture's project pointer is empty, so the rest of the test may use the
  // instance alone.
  project.reset();
  joystick->setConnected(false);
  EXPECT_FALSE(joystick->isConnected());
}

// A generator that lacks the device interface. acceptGenerator takes it all the same, so the
// mismatch shows only at run time, as an exception.
class NotADeviceVisitor : public tessil::gen::Generator {};

// Has both bases: Generator to be passed to acceptGenerator, and the visitor interface to be
// called back. It keeps the handles it is given, so the test can check which instance came and how
// often.
class RecordingDeviceVisitor : public tessil::gen::Generator,
                               public morlin::device::gen::DeviceInstanceVisitor {
public:
  void visitDeviceInstance(DeviceInstancePtr instance) override { visited.push_back(instance); }
  std::vector<DeviceInstancePtr> visited;
};

TEST_F(DeviceInstanceTest, OnlyDeviceInstanceVisitorsAreAccepted) {
  const DeviceInstancePtr camera = create("Cam");
  NotADeviceVisitor other;
  // Written out instead of EXPECT_THROW because the message is compared too. FAIL leaves the test
  // when nothing is thrown.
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

// ---------------------------------------------------------------------------------------------
// Devices with a type: variables, sub-devices, bindings to diagrams, dynamic content, use counts
// and resources.

#include "DeviceFixture.h"
#include "morlin/device/model/DeviceResourceUsage.h"
#include "morlin/model/ActorTypeNotRegistered.h"
#include "morlin/model/ActorVariantAlreadyExists.h"
#include "morlin/model/ActorVariantDoesNotExist.h"
#include "morlin/model/ActorVariantIsInUse.h"
#include "morlin/model/DeviceInputAlreadyExists.h"
#include "morlin/model/DeviceInputDoesNotExist.h"
#include "morlin/model/DeviceOutputAlreadyExists.h"
#include "morlin/model/DeviceOutputDoesNotExist.h"
#include "morlin/sdf/model/ActorVariantAttributes.h"

namespace {

using morlin::sdf::ActorVariantDescriptor;
using morlin::sdf::ActorVariantDescriptorPtr;
// The order in these lists carries meaning. Adding answers the variant without a diagram first,
// then one copy per diagram; with two diagrams that makes three. Removing answers the one without
// a diagram last.
typedef DeviceInstance::ActorVariantList VariantList;

class DeviceInstanceBindingTest : public devicetest::DeviceFixture {
protected:
  // Adds a dynamic variant of the unit type "Test Pass". A quantity of 0 means no limit of its
  // own; with 3, a resource of 3 is made for it, and `resource`, when given, receives it.
  VariantList addVariant(const DeviceInstancePtr& instance, const std::string& name,
                         unsigned int quantity = 0, DeviceResourcePtr* resource = nullptr) {
    return instance->addDynamicActorVariant(util::XmlString(name), util::XmlString("Test Pass"), false, true,
                                            util::XmlString(), util::XmlString(), quantity, resource);
  }

  // Copies the texts, so a later change of the instance's arrays cannot alter what was read. A
  // null array with count 0 gives an empty list.
  static std::vector<std::string> names(char** array, int count) {
    return std::vector<std::string>(array, array + count);
  }

  /// The message of the error the call raises; "no error" when it raises none.
  static std::string errorOf(const std::function<void()>& call) {
    // Only the program's own exceptions become text. Anything else passes through and fails the
    // test as an unexpected exception.
    try {
      call();
    } catch (const util::Exception& e) {
      return e.what();
    }
    return "no error";
  }

  // Answers "none" when the payload is not a variant id, so a wrong payload shows as an ordinary
  // mismatch in the comparison.
  static std::string idOf(const modeltest::RecordingObserver::Record& record) {
    bool ok = false;
    const auto id = record.payload.get<util::UniqueId<ActorVariantDescriptor>>(&ok);
    return ok ? id.toString() : std::string("none");
  }
};

TEST_F(DeviceInstanceBindingTest, ATypedInstanceHasTheTypesVariablesAndSubdevices) {
  const DeviceInstancePtr robot = addRobot();
  std::vector<std::string> inputs;
  for (auto it = robot->getInputsBegin(); it != robot->getInputsEnd(); ++it) {
    inputs.push_back(DeviceInstance::VariableContainer::nameFromIterator(it));
    EXPECT_EQ(morlin::model::VariableType::READ_WRITE,
              DeviceInstance::VariableContainer::variableFromIterator(it)->accessMode());
  }
  EXPECT_EQ(std::vector<std::string>{"speed"}, inputs);
  EXPECT_TRUE(robot->getOutput("done"));
  EXPECT_TRUE(robot->getConfigVar("port"));
  // The lookup goes by kind: "done" is an output, so asking for an input of that name finds
  // nothing.
  EXPECT_FALSE(robot->getInput("done"));

  // State and configuration variables are read and written through the callback.
  plugin::simulation::DeviceCallback& callback = *robot;
  // Works although no program runs, unlike inputs and outputs. The value is read back both through
  // the callback and from the instance's own variable, which shows that the two share it.
  callback.writeStateVariable("mode", Variant(std::string("fast")));
  EXPECT_EQ("fast", callback.readStateVariable("mode").toString());
  EXPECT_EQ("fast", robot->getStateVar("mode")->read().toString());
  modeltest::LogCapture log;
  EXPECT_TRUE(callback.readStateVariable("x").isEmpty());
  // The warning names the instance "R", not its type "Robot".
  EXPECT_TRUE(log.contains("Attempt to read from nonexistent state variable \"x\" of device \"R\"!"));

  ASSERT_EQ(1u, robot->subdevices().size());
  const DeviceInstancePtr arm = robot->subdevices().begin()->second;
  EXPECT_EQ("Arm", arm->instanceName().toStdString());
  EXPECT_EQ(robot.get(), arm->getParentDeviceInstance());
  EXPECT_EQ(robot.get(), arm->topLevelDeviceInstance());
  EXPECT_EQ(armType, arm->deviceType());

  // A sub-device takes a free name, like every instance of the project.
  project->addDeviceInstance(DeviceInstance::create({}, project.get(), util::XmlString("Arm"), nullptr));
  const DeviceInstancePtr second = addRobot("R2");
  // The sub-device is filed under the name it got, not under the "Arm" its type gives it, so key
  // and instance name agree. Code that looks it up by the type's name would miss it here.
  EXPECT_EQ("Arm (2)", second->subdevices().begin()->first.toStdString());
  EXPECT_EQ("Arm (2)", second->subdevices().begin()->second->instanceName().toStdString());
}

TEST_F(DeviceInstanceBindingTest, AnUnresolvedSubdeviceIsLeftOutWithAWarning) {
  // The entry has no type, as when its description could not be found. It has to be in place
  // before addRobot, since an instance takes its sub-devices over when it is made.
  robotType->addSubdevice(util::XmlString("Missing"), DeviceTypePtr(), util::XmlString("Gone"));
  modeltest::LogCapture log;
  const DeviceInstancePtr robot = addRobot();
  // The known "Arm" is still there: one entry that cannot be resolved costs neither the others nor
  // the robot itself.
  EXPECT_EQ(1u, robot->subdevices().size());
  EXPECT_TRUE(
      log.contains("A subdevice below the device \"Robot\" could not be found and is hence not included "
                   "in the component library! See also previous error messages."));
}

TEST_F(DeviceInstanceBindingTest, EveryVariantIsBoundToEveryDiagram) {
  const std::size_t before = registered();
  const DeviceInstancePtr robot = addRobot();
  const DeviceInstancePtr arm = robot->subdevices().begin()->second;
  // Grip is looked up at the arm, not at the robot: each instance keeps the bound copies of its
  // own type's variants.
  for (morlin::sdf::Model* onProgram : {program.get(), second.get()}) {
    for (const auto& entry :
         {std::make_pair(robot, "Drive"), std::make_pair(robot, "Free"), std::make_pair(arm, "Grip")}) {
      const ActorVariantDescriptorPtr copy = bound(entry.first, entry.second, onProgram);
      ASSERT_TRUE(copy);
      EXPECT_TRUE(isRegistered(copy));
      EXPECT_EQ(onProgram, copy->sdfModel());
      EXPECT_EQ(entry.first.get(), copy->deviceInstance());
    }
    // Records of free resources belong to the top-level instance only.
    EXPECT_TRUE(robot->resourceUsage(onProgram));
    EXPECT_FALSE(arm->resourceUsage(onProgram));
  }
  // Three variants (Drive and Free of the robot, Grip of its arm) times two diagrams make 6.
  EXPECT_EQ(before + 6, registered());

  // A diagram made later is bound when it announces itself.
  const morlin::sdf::ModelPtr third = addProgram("S");
  // No call asks for this binding; it follows from creating the diagram while the robot exists.
  // Another three copies make 9.
  EXPECT_TRUE(bound(arm, "Grip", third.get()));
  EXPECT_TRUE(robot->resourceUsage(third.get()));
  EXPECT_EQ(before + 9, registered());
}

// A diagram let go of without leaving the project (one made for a moment) takes its copies and its
// units' counts along once the next diagram is bound; a binding while no diagram went looks at none.
TEST_F(DeviceInstanceBindingTest, AVanishedDiagramGoesWhenTheNextIsBound) {
  const DeviceInstancePtr robot = addRobot("T");
  // Counted with the robot in place, so its copies for the two diagrams of the fixture are already
  // included.
  const std::size_t before = registered();
  // Created but not added to the project. The instance hears of it and binds its variants, while
  // this pointer is the test's only hold on the diagram.
  morlin::sdf::ModelPtr passing = morlin::sdf::Model::create(project.get(), util::XmlString("Passing"));
  const ActorVariantDescriptorPtr drive = bound(robot, "Drive", passing.get());
  ASSERT_TRUE(drive);
  // Placing the unit raises the count by itself; no increment is called here. The unit lives in
  // this diagram's graph and goes with it.
  ASSERT_TRUE(passing->getSDFGraph()->addVertex(drive->actorTypeId(), util::XmlString("a"), robot.get(),
                                                drive->id()));
  EXPECT_EQ(1, robot->getActorVariantGlobalUseCount("Drive"));
  EXPECT_EQ(before + 3, registered()) << "Drive, Free and Grip for the passing diagram";
  passing.reset();
  // The clean-up happens here, not at the reset: three copies of the vanished diagram go and three
  // for the new one come, so the total stays at before + 3. The count of "Drive" falls from 1 to 0
  // in the same step.
  const morlin::sdf::ModelPtr next = addProgram("Next");
  EXPECT_EQ(0, robot->getActorVariantGlobalUseCount("Drive"));
  EXPECT_EQ(before + 3, registered()) << "the passing diagram's copies went, the next one's came";
  EXPECT_TRUE(bound(robot, "Drive", next.get()));
  const morlin::sdf::ModelPtr last = addProgram("Last");
  // Nothing vanished in between, so nothing is taken away and the three new copies simply add up:
  // 3 + 3 = 6.
  EXPECT_EQ(before + 6, registered());
}

TEST_F(DeviceInstanceBindingTest, AFailedConstructionLeavesNoBoundCopies) {
  // A broken variant entry makes binding fail after the first copies were registered.
  robotType
      ->actorVariants()[morlin::device::model::DeviceTypeActorVariants::Key(nullptr, util::XmlString("Z"))] =
      ActorVariantDescriptorPtr();
  // Taken after the type was spoiled and before the attempt. The type is made anew in SetUp, so
  // the broken entry does not reach other tests.
  const std::size_t before = registered();
  EXPECT_ANY_THROW(robotType->createDeviceInstance(project.get(), util::XmlString("R")));
  // The caller got no instance back and so has nothing to clean up with; whatever was registered
  // before the failure has to be undone on the way out.
  EXPECT_EQ(before, registered());
}

TEST_F(DeviceInstanceBindingTest, DynamicVariantsAreBoundAddedRemovedPutBackAndRenamed) {
  const DeviceInstancePtr robot = addRobot();
  modeltest::RecordingObserver observer;
  robot->registerObserver(&observer);
  const std::size_t before = registered();

  const VariantList added = addVariant(robot, "V");
  // The variant without a diagram, then the copies for "P" and "Q". Which of the two diagrams
  // comes first is left open; the test only asks that they differ.
  ASSERT_EQ(3, added.size());
  EXPECT_EQ(nullptr, added.at(0)->sdfModel());
  EXPECT_EQ(robot.get(), added.at(0)->deviceInstance());
  EXPECT_EQ(added.at(1), bound(robot, "V", added.at(1)->sdfModel()));
  EXPECT_EQ(added.at(2), bound(robot, "V", added.at(2)->sdfModel()));
  EXPECT_NE(added.at(1)->sdfModel(), added.at(2)->sdfModel());
  EXPECT_EQ(before + 3, registered());
  EXPECT_TRUE(robot->hasDynamicActorVariant(util::XmlString("V")));
  EXPECT_EQ(0, robot->getActorVariantGlobalUseCount("V"));
  // Two announcements for three registered variants: only the copies bound to a diagram are
  // announced, in the order of the list.
  ASSERT_EQ(2u, observer.records().size());
  EXPECT_EQ(VARIANT_ADDED, observer.records()[0].role);
  EXPECT_EQ(added.at(1)->id().toString(), idOf(observer.records()[0]));
  EXPECT_EQ(added.at(2)->id().toString(), idOf(observer.records()[1]));

  // The plug-in sees the names with their unit types, in name order.
  addVariant(robot, "A");
  char** variantNames = nullptr;
  char** variantTypes = nullptr;
  int count = 0;
  robot->getActorVariants(&variantNames, &variantTypes, &count);
  // "A" was added after "V" but is listed first: the order is that of the names, not of the
  // additions. Both arrays run in parallel, a name and its type under the same index.
  EXPECT_EQ((std::vector<std::string>{"A", "V"}), names(variantNames, count));
  EXPECT_EQ((std::vector<std::string>{"Test Pass", "Test Pass"}), names(variantTypes, count));
  EXPECT_TRUE(robot->hasActorVariant("V"));
  observer.clear();

  const VariantList removed = robot->removeDynamicActorVariant(util::XmlString("V"));
  ASSERT_EQ(3, removed.size());
  EXPECT_EQ(added.at(0), removed.at(2));
  // The three left over are those of "A"; the three of "V" are gone.
  EXPECT_EQ(before + 3, registered());
  for (const ActorVariantDescriptorPtr& variant : {added.at(0), added.at(1), added.at(2)}) {
    EXPECT_FALSE(project->actorVariantRegistry()->getType(variant->id()));
  }
  EXPECT_EQ((std::vector<DataRole>{VARIANT_REMOVED, VARIANT_REMOVED}), observer.roles());
  EXPECT_FALSE(robot->hasActorVariant("V"));
  EXPECT_EQ(-1, robot->getActorVariantGlobalUseCount("V"));
  observer.clear();

  // Undo: the very same variants come back under their ids.
  robot->reinsertDynamicActorVariant(removed, DeviceResourcePtr());
  for (const ActorVariantDescriptorPtr& variant : {added.at(0), added.at(1), added.at(2)}) {
    EXPECT_TRUE(isRegistered(variant));
  }
  // Units refer to a variant by its id, so undo has to restore the same objects; fresh copies with
  // the same name would not do.
  EXPECT_EQ(added.at(1), bound(robot, "V", added.at(1)->sdfModel()));
  EXPECT_EQ((std::vector<DataRole>{VARIANT_ADDED, VARIANT_ADDED}), observer.roles());
  EXPECT_TRUE(robot->hasActorVariant("V"));
  observer.clear();

  // A rename renames every copy, announces each, and keeps ids and registry entries.
  util::XmlString previous("unset");
  robot->renameDynamicActorVariant(util::XmlString("V"), util::XmlString("W"), util::XmlString("unit"),
                                   &previous);
  // The value was "unset" before the call, so the empty text proves that it was written. It is the
  // earlier unit name, which was empty for this variant, and not the earlier variant name "V".
  EXPECT_EQ("", previous.toStdString());
  EXPECT_EQ("W", added.at(0)->variantName().toStdString());
  EXPECT_EQ(added.at(2), bound(robot, "W", added.at(2)->sdfModel()));
  EXPECT_EQ("unit", added.at(1)->actorName(""));
  EXPECT_EQ((std::vector<DataRole>{VARIANT_RENAMED, VARIANT_RENAMED}), observer.roles());
  EXPECT_TRUE(isRegistered(added.at(1)));
  // The old name is free at once, and the list for the plug-in is rebuilt with "W" in its place.
  EXPECT_FALSE(robot->hasDynamicActorVariant(util::XmlString("V")));
  robot->getActorVariants(&variantNames, &variantTypes, &count);
  EXPECT_EQ((std::vector<std::string>{"A", "W"}), names(variantNames, count));
  robot->deregisterObserver(&observer);
}

TEST_F(DeviceInstanceBindingTest, RefusedVariantChangesLeaveEverythingAsItWas) {
  const DeviceInstancePtr robot = addRobot();
  addVariant(robot, "V");
  addVariant(robot, "U");
  const std::size_t before = registered();
  // A resource that the refused calls must leave alone. `given` holds the same object, so a call
  // that replaces or empties the caller's pointer before it fails is noticed.
  DeviceResourcePtr resource(new DeviceResource(util::XmlString("c"), util::XmlString("n"), 0, 1));
  const DeviceResourcePtr given = resource;
  struct Case {
    const char* what;
    // A std::function this time, because the calls capture the robot and the resource.
    std::function<void()> call;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"add of a dynamic name", [&] { addVariant(robot, "V", 2, &resource); },
       "Device \"R\" already has an actor variant with name \"V\"."},
      {"add of a name the type offers", [&] { addVariant(robot, "Drive", 2, &resource); },
       "Device \"R\" already has an actor variant with name \"Drive\"."},
      {"add of an unknown unit type",
       [&] {
         robot->addDynamicActorVariant(util::XmlString("X"), util::XmlString("No Such Unit"), false, true,
                                       util::XmlString(), util::XmlString(), 1, &resource);
       },
       "Actor type \"No Such Unit\" could not be found!"},
      {"removal of an unknown name", [&] { robot->removeDynamicActorVariant(util::XmlString("X")); },
       "An actor variant \"X\" does not exist in device \"R\"."},
      {"rename of an unknown name",
       [&] { robot->renameDynamicActorVariant(util::XmlString("X"), util::XmlString("Y"), {}, nullptr); },
       "An actor variant \"X\" does not exist in device \"R\"."},
      {"rename onto a name in use",
       [&] { robot->renameDynamicActorVariant(util::XmlString("V"), util::XmlString("U"), {}, nullptr); },
       "Device \"R\" already has an actor variant with name \"U\"."},
      {"display name of an unknown name",
       [&] { robot->setDynamicActorVariantDisplayName(util::XmlString("X"), util::XmlString("Y"), nullptr); },
       "An actor variant \"X\" does not exist in device \"R\"."},
  };
  // The rows run one after the other on the same robot, so each refusal has to leave it intact for
  // the next. "V" and "U" were added with quantity 0, so the list of dynamic resources must stay
  // empty; an entry there would come from a refused add that had already made its resource.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.message, errorOf(c.call));
    EXPECT_EQ(before, registered());
    EXPECT_EQ(given, resource);
    EXPECT_EQ(robot->getDynamicResourcesBegin(), robot->getDynamicResourcesEnd());
    EXPECT_TRUE(robot->hasDynamicActorVariant(util::XmlString("V")));
    EXPECT_TRUE(robot->hasDynamicActorVariant(util::XmlString("U")));
  }
}

TEST_F(DeviceInstanceBindingTest, DisplayNamesReachEveryCopyOnlyWhenTheyChange) {
  const DeviceInstancePtr robot = addRobot();
  const VariantList added = addVariant(robot, "V");
  modeltest::RecordingObserver observer;
  robot->registerObserver(&observer);
  util::XmlString previous("unset");
  // The name already is empty, so this changes nothing and stays silent. The earlier name is
  // written all the same, as the value "unset" is replaced.
  robot->setDynamicActorVariantDisplayName(util::XmlString("V"), util::XmlString(""), &previous);
  EXPECT_EQ("", previous.toStdString());
  EXPECT_TRUE(observer.records().empty());
  robot->setDynamicActorVariantDisplayName(util::XmlString("V"), util::XmlString("Shown"), &previous);
  EXPECT_EQ((std::vector<DataRole>{VARIANT_RENAMED, VARIANT_RENAMED}), observer.roles());
  // Runs over all three, including the variant without a diagram. That one takes the new name too,
  // though just the two bound copies were announced.
  for (auto it = added.begin(); it != added.end(); ++it) {
    EXPECT_EQ("Shown", (*it)->guiInfo().name().toStdString());
  }
  robot->deregisterObserver(&observer);
}

TEST_F(DeviceInstanceBindingTest, ResourcesLimitUnitsPerDiagram) {
  const DeviceInstancePtr robot = addRobot();
  const DeviceInstancePtr arm = robot->subdevices().begin()->second;
  const ActorVariantDescriptorPtr drive = bound(robot, "Drive", program.get());
  const ActorVariantDescriptorPtr driveQ = bound(robot, "Drive", second.get());
  const ActorVariantDescriptorPtr grip = bound(arm, "Grip", program.get());

  // 3 of the robot and 2 of its arm: two units needing 2 each; the arm's variant sees its own 2.
  EXPECT_EQ(2, robot->getRemainingQuantity(drive));
  // The arm counts with its own motors alone: 2 / 2 = 1 unit. The robot counts both: (3 + 2) / 2 =
  // 2, the fifth motor being too little for another unit.
  EXPECT_EQ(1, arm->getRemainingQuantity(grip));
  EXPECT_EQ(-1, robot->getRemainingQuantity(bound(robot, "Free", program.get())));
  // A variant is asked of the instance it belongs to.
  EXPECT_EQ(0, robot->getRemainingQuantity(grip));
  // This is the type's own variant and not a copy bound to a diagram, so there is no record to
  // count in and the answer is 0. That differs from the -1 above, which means no limit.
  EXPECT_EQ(0, robot->getRemainingQuantity(robotType->actorVariants().begin()->second));

  EXPECT_TRUE(robot->claimResources(*drive));
  // One "Drive" already leaves the arm fewer than the 2 motors that "Grip" needs, although a
  // second "Drive" still fits. Claims of the robot can draw on motors of its sub-device.
  EXPECT_EQ(0, arm->getRemainingQuantity(grip));
  EXPECT_TRUE(robot->claimResources(*drive));
  // Two claims of 2 leave 5 - 4 = 1 motor, and 1 / 2 rounds down to 0.
  EXPECT_EQ(0, robot->getRemainingQuantity(drive));
  // A claim that cannot be met takes nothing: the one unit left stays free.
  const DeviceResourceUsage* record = robot->resourceUsage(program.get());
  EXPECT_FALSE(robot->claimResources(*drive));
  // Still the 1 from before: the refused claim did not take that motor and then fail on the
  // second.
  EXPECT_EQ(1, record->getAvailableQuantity(util::XmlString("motor")));
  // The other diagram counts on its own.
  EXPECT_EQ(2, robot->getRemainingQuantity(driveQ));

  // The unit whose claim failed gives nothing back; the others free exactly their share.
  EXPECT_TRUE(robot->freeResources(*drive));
  // Two units have now given back 2 each, 1 + 2 + 2 = 5 motors, which is room for two units again.
  EXPECT_TRUE(robot->freeResources(*drive));
  EXPECT_EQ(2, robot->getRemainingQuantity(drive));
  EXPECT_TRUE(robot->freeResources(*drive));
  // The third call belongs to the refused claim. It answers true but adds nothing; had it returned
  // 2 motors, there would be 7 and the answer would be 3.
  EXPECT_EQ(2, robot->getRemainingQuantity(drive));
  EXPECT_EQ(1, arm->getRemainingQuantity(grip));
}

TEST_F(DeviceInstanceBindingTest, UnitsInTheGraphClaimAndFreeTheirShare) {
  const DeviceInstancePtr robot = addRobot("T");
  const ActorVariantDescriptorPtr drive = bound(robot, "Drive", program.get());
  // Puts a unit into the graph of the diagram the copy is bound to. The result is empty when the
  // graph refuses the unit.
  const auto place = [&](const ActorVariantDescriptorPtr& variant, const std::string& name) {
    return variant->sdfModel()->getSDFGraph()->addVertex(variant->actorTypeId(), util::XmlString(name),
                                                         robot.get(), variant->id());
  };
  const morlin::sdf::ActorPtr first = place(drive, "a");
  const morlin::sdf::ActorPtr secondUnit = place(drive, "b");
  ASSERT_TRUE(first);
  ASSERT_TRUE(secondUnit);
  // Three counters for the same two units: one on the bound copy, one on the whole instance, and
  // one per variant name across diagrams.
  EXPECT_EQ(2, drive->numberOfInstances());
  EXPECT_EQ(2, robot->getUseCount());
  EXPECT_EQ(2, robot->getActorVariantGlobalUseCount("Drive"));

  modeltest::LogCapture log;
  // Two units hold 4 of the 5 motors, and the third finds one where it needs two. The refusal is
  // an empty pointer and a log message, not an exception.
  EXPECT_FALSE(place(drive, "c"));
  EXPECT_TRUE(
      log.contains("Unable to create new instance of actor variant \"Drive\", because it requires more "
                   "resources than are currently available (device instance \"T\", toplevel device "
                   "instance \"T\")!"));
  // The other diagram is not affected.
  EXPECT_TRUE(place(bound(robot, "Drive", second.get()), "a"));

  // Removing a unit frees its share: one more fits again.
  program->getSDFGraph()->removeActor(first);
  EXPECT_EQ(1, drive->numberOfInstances());
  // One motor was left and the removed unit returned two: 3 / 2 = 1. `first` still holds the unit,
  // so it is the removal from the graph that frees the share, not the unit's destruction.
  EXPECT_EQ(1, robot->getRemainingQuantity(drive));
  EXPECT_TRUE(place(drive, "c"));
}

TEST_F(DeviceInstanceBindingTest, ADedicatedResourceLimitsItsVariant) {
  const DeviceInstancePtr robot = addRobot();
  DeviceResourcePtr resource(new DeviceResource(util::XmlString("c"), util::XmlString("n"), 0, 1));
  // With quantity 0 no resource is made and the caller's pointer is emptied. A refused call, in
  // contrast, leaves the pointer as it was.
  const VariantList none = addVariant(robot, "Open", 0, &resource);
  EXPECT_FALSE(resource);
  EXPECT_EQ(0u, none.at(0)->resourceRequirements().size());
  EXPECT_EQ(-1, robot->getRemainingQuantity(none.at(1)));

  const VariantList limited = addVariant(robot, "Limited", 3, &resource);
  ASSERT_TRUE(resource);
  EXPECT_EQ("Dynamic Resource", resource->className().toStdString());
  // rfind with position 0 matches at the start only, so this asks whether the name begins with the
  // class name. Together with the next check it demands something more behind it, without fixing
  // what that is.
  EXPECT_EQ(0u, resource->name().toStdString().rfind("Dynamic Resource", 0));
  EXPECT_GT(resource->name().toStdString().size(), std::string("Dynamic Resource").size());
  EXPECT_EQ(3, resource->quantity());
  const auto& requirements = limited.at(0)->resourceRequirements();
  ASSERT_EQ(1u, requirements.size());
  EXPECT_EQ(resource->name(), morlin::sdf::ActorVariantResourceRequirementContainer::resourceNameFromIterator(
                                  requirements.begin()));
  // The resource holds 3 and each unit takes 1, so the quantity given to the add is the number of
  // units allowed in each diagram.
  EXPECT_EQ(
      1, morlin::sdf::ActorVariantResourceRequirementContainer::quantityFromIterator(requirements.begin()));
  // Only "Limited" has brought a resource; "Open" left none.
  ASSERT_EQ(1, std::distance(robot->getDynamicResourcesBegin(), robot->getDynamicResourcesEnd()));

  EXPECT_EQ(3, robot->getRemainingQuantity(limited.at(1)));
  EXPECT_TRUE(robot->claimResources(*limited.at(1)));
  EXPECT_EQ(2, robot->getRemainingQuantity(limited.at(1)));
  // The claim was made through the copy of one diagram: 3 - 1 = 2 there, while the other diagram
  // still has its full 3.
  EXPECT_EQ(3, robot->getRemainingQuantity(limited.at(2)));

  // Removing the variant takes its resource out of every record; putting it back restores it.
  robot->freeResources(*limited.at(1));
  const VariantList removed = robot->removeDynamicActorVariant(util::XmlString("Limited"));
  EXPECT_EQ(robot->getDynamicResourcesBegin(), robot->getDynamicResourcesEnd());
  // A resource that the record does not know counts as 0 available; asking for it is no error.
  EXPECT_EQ(0, robot->resourceUsage(program.get())->getAvailableQuantity(resource->name()));
  // The resource is handed back next to the list, so undo needs both: the list that removal
  // returned and the pointer that the add filled in.
  robot->reinsertDynamicActorVariant(removed, resource);
  EXPECT_EQ(3, robot->resourceUsage(second.get())->getAvailableQuantity(resource->name()));
  EXPECT_EQ(3, robot->getRemainingQuantity(limited.at(2)));
}

TEST_F(DeviceInstanceBindingTest, UnitCountsAreKeptOnTheTopLevelInstance) {
  // Set on the types before the robot is made, since the instances take the flag over at that
  // time.
  armType->setHidden(true);
  robotType->setHidden(true);
  const DeviceInstancePtr robot = addRobot();
  const DeviceInstancePtr arm = robot->subdevices().begin()->second;
  EXPECT_TRUE(arm->hidden());
  modeltest::RecordingObserver onRobot;
  modeltest::RecordingObserver onArm;
  // Registered for one role, so the records below hold nothing but changes of the use count.
  robot->registerObserver(VARIANT_USE_COUNT_CHANGED, &onRobot);
  arm->registerObserver(VARIANT_USE_COUNT_CHANGED, &onArm);

  // Asked of the arm but counted at the robot. The arm answers -1 for its own variant, so readers
  // of the count have to go to the top-level instance.
  arm->incrementActorVariantGlobalUseCount(util::XmlString("Grip"));
  arm->incrementActorVariantGlobalUseCount(util::XmlString("Grip"));
  EXPECT_EQ(2, robot->getUseCount());
  EXPECT_EQ(2, robot->getActorVariantGlobalUseCount("Grip"));
  EXPECT_EQ(-1, arm->getActorVariantGlobalUseCount("Grip"));
  // Use brings both out of hiding, the arm that provides the variant and the robot above it.
  EXPECT_FALSE(arm->hidden());
  EXPECT_FALSE(robot->hidden());
  ASSERT_EQ(2u, onRobot.records().size());
  // The announcement is heard at the robot but names the arm as its source, and carries the new
  // count: 2 after the second increment. Observers of the arm itself hear nothing.
  EXPECT_EQ(arm.get(), onRobot.records()[1].source);
  EXPECT_EQ(2, onRobot.records()[1].payload.toInt());
  EXPECT_TRUE(onArm.records().empty());

  // Hidden again by hand while units exist. Counting down leaves the flag alone, also when the
  // count reaches 0.
  arm->setHidden(true);
  arm->decrementActorVariantGlobalUseCount(util::XmlString("Grip"));
  arm->decrementActorVariantGlobalUseCount(util::XmlString("Grip"));
  EXPECT_TRUE(arm->hidden());
  EXPECT_EQ(0, robot->getUseCount());
  onRobot.clear();
  // A count stops at 0, and an unknown name starts none. Neither call announces anything, since
  // nothing changed.
  arm->decrementActorVariantGlobalUseCount(util::XmlString("Grip"));
  arm->decrementActorVariantGlobalUseCount(util::XmlString("Other"));
  EXPECT_EQ(0, robot->getUseCount());
  EXPECT_TRUE(onRobot.records().empty());

  // A variant in use stays; with its units gone it may go.
  addVariant(robot, "V");
  // Counts a unit without placing one, which is enough to block the removal: the count decides.
  robot->incrementActorVariantGlobalUseCount(util::XmlString("V"));
  try {
    robot->removeDynamicActorVariant(util::XmlString("V"));
    ADD_FAILURE() << "no error";
  } catch (const morlin::ActorVariantIsInUse& e) {
    EXPECT_EQ("Actor variant \"V\" in device \"R\" is still in use.", std::string(e.what()));
  }
  EXPECT_TRUE(robot->hasDynamicActorVariant(util::XmlString("V")));
  // A rename carries the count along.
  robot->renameDynamicActorVariant(util::XmlString("V"), util::XmlString("W"), {}, nullptr);
  EXPECT_EQ(1, robot->getActorVariantGlobalUseCount("W"));
  EXPECT_EQ(-1, robot->getActorVariantGlobalUseCount("V"));
  robot->decrementActorVariantGlobalUseCount(util::XmlString("W"));
  // Now at 0, the variant can go, with its copies for the two diagrams: three in all.
  EXPECT_EQ(3, robot->removeDynamicActorVariant(util::XmlString("W")).size());
  robot->deregisterObserver(VARIANT_USE_COUNT_CHANGED, &onRobot);
  arm->deregisterObserver(VARIANT_USE_COUNT_CHANGED, &onArm);
}

TEST_F(DeviceInstanceBindingTest, DynamicInputsAndOutputs) {
  const DeviceInstancePtr robot = addRobot();
  // The whole sequence runs once for inputs and once for outputs, with the same names, on the same
  // robot.
  for (const DeviceInstance::VarT kind : {DeviceInstance::INPUT, DeviceInstance::OUTPUT}) {
    SCOPED_TRACE(kind);
    const bool input = kind == DeviceInstance::INPUT;
    const std::string interface = input ? "an input interface" : "an output interface";
    // Fetches the arrays anew at each call, as a plug-in would, so it shows the names as they are
    // at that moment.
    const auto callbackNames = [&] {
      char** array = nullptr;
      int count = 0;
      input ? robot->getInputs(&array, &count) : robot->getOutputs(&array, &count);
      return names(array, count);
    };
    const morlin::model::VariablePtr x = robot->addDynamicVariable("x", util::XmlString("float"), kind);
    ASSERT_TRUE(x);
    // The test has not written this 1.5; a new variable starts with a value of its own.
    EXPECT_EQ(1.5, x->read().toDouble());
    robot->addDynamicVariable("a", util::XmlString("int16"), kind);
    EXPECT_EQ((std::vector<std::string>{"a", "x"}), callbackNames());
    EXPECT_TRUE(robot->hasDynamicVariable("x", kind));
    EXPECT_TRUE(input ? robot->hasInput("x") : robot->hasOutput("x"));
    EXPECT_EQ(x, input ? robot->getInput("x") : robot->getOutput("x"));
    // An unknown type is answered with an empty pointer, while a name already in use raises an
    // error. Callers have to handle both.
    EXPECT_FALSE(robot->addDynamicVariable("u", util::XmlString("no type"), kind));

    struct Case {
      const char* what;
      std::function<void()> call;
      std::string message;
    };
    const std::string already = std::string("Device \"R\" already has ") + interface + " with name ";
    const std::string missing = std::string(input ? "An input interface" : "An output interface");
    // Names are shared by the four kinds: "speed" is a declared input and "mode" a state variable,
    // yet both block a new input as well as a new output. The message speaks of the kind that was
    // asked for, not of the one that holds the name. Declared variables cannot be removed this
    // way, and a rename to the same name is refused too, unlike for instances.
    const std::vector<Case> cases = {
        {"same dynamic name", [&] { robot->addDynamicVariable("x", util::XmlString("float"), kind); },
         already + "\"x\"."},
        {"a declared input", [&] { robot->addDynamicVariable("speed", util::XmlString("float"), kind); },
         already + "\"speed\"."},
        {"a state variable", [&] { robot->addDynamicVariable("mode", util::XmlString("float"), kind); },
         already + "\"mode\"."},
        {"removal of a declared variable", [&] { robot->removeDynamicVariable("speed", kind); },
         missing + " \"speed\" does not exist in device \"R\"."},
        {"rename of an unknown name",
         [&] { robot->renameDynamicVariable("nope", "y", kind, nullptr, nullptr); },
         missing + " \"nope\" does not exist in device \"R\"."},
        {"rename to its own name", [&] { robot->renameDynamicVariable("x", "x", kind, nullptr, nullptr); },
         already + "\"x\"."},
        {"rename onto another", [&] { robot->renameDynamicVariable("x", "a", kind, nullptr, nullptr); },
         already + "\"a\"."},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      EXPECT_EQ(c.message, errorOf(c.call));
      EXPECT_EQ((std::vector<std::string>{"a", "x"}), callbackNames());
      // Beyond the names, the variable object itself must be the same, so a refused rename may not
      // have replaced it.
      EXPECT_EQ(x, input ? robot->getInput("x") : robot->getOutput("x"));
    }

    // A rename keeps the value in a new variable at the end of the order.
    x->write(Variant(4.25));
    morlin::model::VariablePtr previous;
    morlin::model::VariablePtr renamed;
    robot->renameDynamicVariable("x", "y", kind, &previous, &renamed);
    // The earlier variable is handed out together with the new one. A rename makes a new object,
    // so a pointer kept from before goes on naming the old variable.
    EXPECT_EQ(x, previous);
    ASSERT_TRUE(renamed);
    EXPECT_NE(x, renamed);
    EXPECT_EQ("y", renamed->getVarName());
    EXPECT_EQ(4.25, renamed->read().toDouble());
    EXPECT_EQ((std::vector<std::string>{"a", "y"}), callbackNames());
    EXPECT_FALSE(robot->hasDynamicVariable("x", kind));

    EXPECT_EQ(renamed, robot->removeDynamicVariable("y", kind));
    EXPECT_EQ((std::vector<std::string>{"a"}), callbackNames());
    // The variable that removal returned is all that is needed to put it back.
    robot->reinsertDynamicVariable(renamed, kind);
    EXPECT_EQ((std::vector<std::string>{"a", "y"}), callbackNames());
    // A name is free for the other kind only once no variable bears it.
    robot->removeDynamicVariable("a", kind);
    // Clears the way for the second pass, which adds "x" and "a" again as outputs; an input "a"
    // left over would be refused as a name in use.
    robot->removeDynamicVariable("y", kind);
  }
  // Only inputs and outputs have dynamic variables.
  EXPECT_FALSE(robot->hasDynamicVariable("mode", DeviceInstance::STATE_VAR));
  EXPECT_FALSE(robot->removeDynamicVariable("mode", DeviceInstance::CONFIG_VAR));
  EXPECT_TRUE(robot->addDynamicVariable("z", util::XmlString("float"), DeviceInstance::STATE_VAR));
  // The call for a state variable does answer a variable, but the robot does not take it in.
  EXPECT_FALSE(robot->getStateVar("z"));
  // The type's own inputs are no dynamic ones for the plug-in.
  EXPECT_FALSE(robot->hasInput("speed"));
}

TEST_F(DeviceInstanceBindingTest, ADiagramThatLeavesTakesItsBindingsAlongAndBringsThemBack) {
  const DeviceInstancePtr robot = addRobot();
  const VariantList added = addVariant(robot, "V", 1);
  const ActorVariantDescriptorPtr drive = bound(robot, "Drive", second.get());
  // The order of the two diagram copies is not fixed, so the one for the second diagram is picked
  // by the diagram it is bound to.
  const ActorVariantDescriptorPtr copyV = added.at(1)->sdfModel() == second.get() ? added.at(1) : added.at(2);
  // A unit of "Drive" in the diagram holds its claim.
  EXPECT_TRUE(robot->claimResources(*drive));
  // Claim and count are made by hand here and together stand for one placed unit.
  robot->incrementActorVariantGlobalUseCount(util::XmlString("Drive"));
  const std::size_t before = registered();

  // The fixture still holds the diagram, so its address stays valid for the lookups below and the
  // same diagram can be added again.
  project->removeSDFModel(second);
  EXPECT_FALSE(isRegistered(drive));
  EXPECT_FALSE(isRegistered(copyV));
  EXPECT_FALSE(robot->resourceUsage(second.get()));
  EXPECT_EQ(robot->boundActorVariants().end(),
            robot->boundActorVariants().find(
                morlin::device::model::DeviceTypeActorVariants::Key(second.get(), util::XmlString("Drive"))));
  // Drive, Free and Grip from the types and the dynamic "V" make four copies for this diagram.
  EXPECT_EQ(before - 4, registered());
  // Renamed while away, it comes back under the new name.
  robot->renameDynamicActorVariant(util::XmlString("V"), util::XmlString("W"), {}, nullptr);

  project->addSDFModel(second);
  EXPECT_EQ(before, registered());
  EXPECT_EQ(drive, bound(robot, "Drive", second.get()));
  // The copy was out of the registry during the rename and still took the new name. Without that
  // the robot would know "W" while this diagram offered "V".
  EXPECT_EQ(copyV, bound(robot, "W", second.get()));
  // The same object is back under its id. With the unit's 2 motors taken again, 5 - 2 = 3 are
  // left, and 3 / 2 = 1.
  EXPECT_TRUE(isRegistered(drive));
  // The unit's claim is taken again: one unit of "Drive" left.
  EXPECT_EQ(1, robot->getRemainingQuantity(drive));
}

TEST_F(DeviceInstanceBindingTest, ADiagramThatFailsToLoadLeavesNothingBehind) {
  const DeviceInstancePtr robot = addRobot();
  addVariant(robot, "V");
  const std::size_t before = registered();
  morlin::sdf::ModelPtr failed = morlin::sdf::Model::create(project.get(), util::XmlString("Broken"));
  // Creating the diagram is enough to bind the robot's and arm's three variants and "V"; adding it
  // to the project is not needed.
  EXPECT_EQ(before + 4, registered());
  const ActorVariantDescriptorPtr drive = bound(robot, "Drive", failed.get());

  // Dropped on request (the reader's clean-up) ...
  robot->sdfModelRemoved(failed.get());
  EXPECT_EQ(before, registered());
  EXPECT_FALSE(robot->resourceUsage(failed.get()));
  // The test still holds this copy, so it is the registry entry that went, not the object.
  EXPECT_FALSE(isRegistered(drive));

  // ... or, when nobody asks, once the diagram is gone and the instance hears of another.
  morlin::sdf::ModelPtr lost = morlin::sdf::Model::create(project.get(), util::XmlString("Lost"));
  EXPECT_EQ(before + 4, registered());
  // Nothing asks for a clean-up here, so the four entries of "Lost" stay until the robot hears of
  // the next diagram. `failed` had its entries dropped above and leaves none.
  lost.reset();
  failed.reset();
  const morlin::sdf::ModelPtr next = morlin::sdf::Model::create(project.get(), util::XmlString("Next"));
  // Four entries of "Lost" go and four for "Next" come, which gives the same total as before.
  EXPECT_EQ(before + 4, registered());
  EXPECT_TRUE(bound(robot, "Drive", next.get()));
}

TEST_F(DeviceInstanceBindingTest, FindsTheInstanceThatProvidesAVariant) {
  const DeviceInstancePtr robot = addRobot();
  const DeviceInstancePtr arm = robot->subdevices().begin()->second;
  // The search starts at the instance asked and goes down to its sub-devices. It does not go up:
  // the arm finds nothing for a variant of the robot. An empty pointer gives an empty answer.
  EXPECT_EQ(robot, robot->findActorVariantDeviceInstance(bound(robot, "Drive", program.get())));
  EXPECT_EQ(arm, robot->findActorVariantDeviceInstance(bound(arm, "Grip", program.get())));
  EXPECT_FALSE(arm->findActorVariantDeviceInstance(bound(robot, "Drive", program.get())));
  EXPECT_FALSE(robot->findActorVariantDeviceInstance(ActorVariantDescriptorPtr()));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The plug-in device is told of every change of the dynamic content.

#include "DevicePluginFixture.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/BasicActorType.h"

namespace {

class DeviceInstancePluginTest : public devicetest::DevicePluginFixture {
protected:
  void TearDown() override {
    // This registry is shared by the whole process. Without the clearing, the "Test Unit"
    // registered below would still be there for later tests.
    morlin::sdf::ActorTypeRegistry::singleton()->clearTypes();
    devicetest::DevicePluginFixture::TearDown();
  }
};

TEST_F(DeviceInstancePluginTest, ThePlugInHearsOfDynamicInputsOutputsAndVariants) {
  const morlin::sdf::ActorTypePtr unit = morlin::sdf::BasicActorType::create(util::XmlString("Test Unit"));
  // A variant can only be made of a registered unit type; an unknown one raises an error, as the
  // binding tests show. Hence the assertion before going on.
  ASSERT_TRUE(morlin::sdf::ActorTypeRegistry::singleton()->addType(unit->getId(), unit->getXmlId(), unit));
  const DeviceInstancePtr device = instance(testType("Test Recorder"));
  ASSERT_TRUE(device->connection());
  // Reading the journal also empties it. The result is dropped here, so that the comparison below
  // starts with the first change made by the test.
  journal(device);

  device->addDynamicVariable("b", util::XmlString("int16"), DeviceInstance::INPUT);
  device->addDynamicVariable("a", util::XmlString("float"), DeviceInstance::INPUT);
  // The plug-in asks for the arrays again after being told: it sees the new names in order.
  EXPECT_EQ(2, exec(device, "inputCount").toInt());
  // Both forms of a change are told by name: a rename with the old and the new one, a removal with
  // the last one.
  device->renameDynamicVariable("b", "c", DeviceInstance::INPUT, nullptr, nullptr);
  device->removeDynamicVariable("a", DeviceInstance::INPUT);
  device->addDynamicVariable("o", util::XmlString("bool"), DeviceInstance::OUTPUT);
  device->renameDynamicVariable("o", "p", DeviceInstance::OUTPUT, nullptr, nullptr);
  device->removeDynamicVariable("p", DeviceInstance::OUTPUT);
  // Refused changes tell nothing.
  EXPECT_ANY_THROW(device->addDynamicVariable("c", util::XmlString("int16"), DeviceInstance::INPUT));
  EXPECT_FALSE(device->addDynamicVariable("q", util::XmlString("no type"), DeviceInstance::INPUT));
  // Seven entries for seven changes that went through. The clash on "c" and the unknown type leave
  // no trace. An add also names the type, as the plug-in cannot know it yet.
  EXPECT_EQ("inputAdded b int16|inputAdded a float|inputRenamed b c|inputRemoved a|outputAdded o bool|"
            "outputRenamed o p|outputRemoved p",
            journal(device));

  const DeviceInstance::ActorVariantList added = device->addDynamicActorVariant(
      util::XmlString("V"), util::XmlString("Test Unit"), false, true, {}, {}, 0, nullptr);
  device->setDynamicActorVariantDisplayName(util::XmlString("V"), util::XmlString("Shown"), nullptr);
  // The same display name a second time changes nothing, so the journal below holds a single entry
  // for it.
  device->setDynamicActorVariantDisplayName(util::XmlString("V"), util::XmlString("Shown"), nullptr);
  // Renaming a variant is not told.
  device->renameDynamicActorVariant(util::XmlString("V"), util::XmlString("W"), {}, nullptr);
  // The plug-in was told of "V" and not of the rename, but the removal reaches it under "W". A
  // plug-in that keeps its own list by name cannot match the two.
  const DeviceInstance::ActorVariantList removed = device->removeDynamicActorVariant(util::XmlString("W"));
  // Putting the variant back is told like a new add, with the name it bears now and its unit type,
  // so to the plug-in undo looks the same as adding.
  device->reinsertDynamicActorVariant(removed, DeviceResourcePtr());
  EXPECT_EQ("variantAdded V Test Unit|variantDisplayName V Shown|variantRemoved W|variantAdded W Test Unit",
            journal(device));
}

} // namespace
