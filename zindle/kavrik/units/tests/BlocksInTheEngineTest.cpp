// Diagrams of the real block plug-ins, run on the execution thread the way the front ends run them,
// with their values seen through the run's value channels.
#include <chrono>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include "BoundDevice.h"
#include "SimulatedPeripherals.h"
#include "BoxEmulator.h"
#include "ProjectBuilder.h"
#include "ProjectRun.h"
#include "ShippedUnits.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/ProjectFile.h"
#include "morlin/sdf/model/ActorType.h"
#include "morlin/sdf/model/ActorTypeInfo.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "morlin/sdf/sim/session/ActorExecutionSession.h"
#include "morlin/sdf/sim/session/ExecutionSession.h"
#include "tessil/Exception.h"
#include "tyk/core/PythonSetup.h"
#include "tyk/math/Math.h"
#include "tyk/navigation/Path.h"
#include "tyk/navigation/Pose.h"

namespace {

namespace fs = boost::filesystem;
using blocktest::ProjectRun;
using examples::ProjectBuilder;
using morlin::sdf::ActorPtr;
using morlin::sdf::ActorType;
using morlin::sdf::ModelPtr;
using tyk::core::variant::Variant;

const util::XTime shortSlice(0.001);

/// A device's timers and queued signals need an application object; the Python script block
/// needs the embedded interpreter, started as the programs start it (its settings kept in a
/// folder of the test's own).
class QtEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "blocks_in_engine_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
      new QCoreApplication(argc, argv);
    }
    _settings = fs::temp_directory_path() / fs::unique_path("engine-settings-%%%%%%%%");
    fs::create_directories(_settings);
    setenv("XDG_CONFIG_HOME", _settings.c_str(), 1);
    // The pictures folder that the image blocks fall back to: one that does not exist, so that
    // the image writer stores nothing outside the test's folders.
    std::ofstream((_settings / "user-dirs.dirs").string())
        << "XDG_PICTURES_DIR=\"" << (_settings / "no pictures").string() << "\"\n";
    tyk::core::pythonSetup("\"\"");
  }
  void TearDown() override {
    tyk::core::pythonDone();
    boost::system::error_code ignored;
    fs::remove_all(_settings, ignored);
  }

private:
  fs::path _settings;
};

::testing::Environment* const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

TEST(BlocksInTheEngineTest, ADiagramAddsTwoNumbersSeenThroughAValueChannel) {
  ProjectBuilder b;
  b.global("a", "float", Variant(2.5f));
  b.global("b", "float", Variant(4.0f));
  b.global("total", "float", Variant(0.0f));
  const ModelPtr diagram = b.diagram("Sum");
  const ActorPtr add = b.block(diagram, "TYK GmbH Basic Addition", "add");
  b.connect(b.reader(diagram, "a"), "value", add, "s1");
  b.connect(b.reader(diagram, "b"), "value", add, "s2");
  b.connect(add, "sum", b.writer(diagram, "total"), "new_value");

  ProjectRun run(b.project(), diagram, shortSlice);
  ASSERT_TRUE(run.session()) << run.problems();
  const morlin::model::VariablePtr sum = add->getOutConnector("sum");
  EXPECT_TRUE(run.waitFor([&]() { return run.value(sum).toFloat() == 6.5f; })) << run.value(sum).toFloat();
  EXPECT_TRUE(run.waitFor([&]() { return run.global("total").toFloat() == 6.5f; }));

  // A value written into a global variable from outside reaches the result in a later step.
  ASSERT_TRUE(run.session()->write(b.project()->globalVariableByName("a"), Variant(10.0f)));
  EXPECT_TRUE(run.waitFor([&]() { return run.value(sum).toFloat() == 14.0f; })) << run.value(sum).toFloat();
  EXPECT_TRUE(run.waitFor([&]() { return run.global("total").toFloat() == 14.0f; }));
  EXPECT_TRUE(run.end());
  EXPECT_EQ("", run.problems());
}

TEST(BlocksInTheEngineTest, ADivisionByZeroEndsTheRunWithThePluginsMessage) {
  ProjectBuilder b;
  b.global("divisor", "float", Variant(0.0f));
  const ModelPtr diagram = b.diagram("Divide");
  const ActorPtr divide = b.block(diagram, "TYK GmbH Basic Division", "divide");
  b.preset(divide, "dividend", Variant(1.0f));
  b.connect(b.reader(diagram, "divisor"), "value", divide, "divisor");

  ProjectRun run(b.project(), diagram, shortSlice);
  ASSERT_TRUE(run.session());
  EXPECT_TRUE(run.waitForEnd()) << "the run ends by itself";
  EXPECT_TRUE(run.end());
  EXPECT_EQ(std::vector<std::string>{"Simulation plugin failed with the following error: Division by zero!"},
            run.lines(tessil::Log::VerbosityWarning));
}

/// A diagram with one unit of every shipped unit type: blocks from the generic device, a reader
/// and a writer of a global variable of each kind, and a counter of the diagram's steps.
struct EveryTypeDiagram {
  EveryTypeDiagram() : diagram(b.diagram("Every type")) {
    b.global("steps", "float", Variant(0.0f));
    const ActorPtr count = b.block(diagram, "TYK GmbH Basic Addition", "step counter");
    b.connect(b.reader(diagram, "steps"), "value", count, "s1");
    b.preset(count, "s2", Variant(1.0f));
    b.connect(count, "sum", b.writer(diagram, "steps"), "new_value");

    const morlin::sdf::ActorTypeRegistry& registry = *morlin::sdf::ActorTypeRegistry::singleton();
    for (auto it = registry.getByXmlIdBegin(); it != registry.getByXmlIdEnd(); ++it) {
      const ActorType& type = *it->second;
      const std::string typeId = it->first.toStdString();
      if (ActorType::isGlobalVariable(type)) {
        // The reader's value goes into the writer of the same variable.
        const std::string kind = typeId.substr(typeId.rfind(' ') + 1);
        variableTypes.push_back(kind);
      } else if (ActorType::isInterface(type)) {
        // No device offers interface units, and they have no run-time behaviour.
        ++interfaces;
      } else if (blocktest::isChannelVariantType(typeId)) {
        // A data-exchange client or server makes these variants per channel it is given; their
        // blocks are stepped with and without a device in their own tests.
        ++channelTypes;
      } else {
        try {
          // A block that a device offers (the robot's) stands in an instance of that device.
          const morlin::device::model::DeviceTypePtr deviceType = blocktest::BoundDevice::offering(typeId);
          if (deviceType) {
            morlin::device::model::DeviceInstancePtr& device = devices[deviceType->getXmlId().toStdString()];
            if (!device) {
              // A scripted peripheral is in place before the device is made.
              blocktest::simulatedPeripheral(deviceType->getXmlId().toStdString());
              device =
                  b.device(deviceType->getXmlId().toStdString(), "device " + std::to_string(devices.size()));
            }
            blocks.push_back(b.unit(diagram, device, typeId, typeId));
          } else {
            blocks.push_back(b.block(diagram, typeId, typeId));
            const std::pair<std::string, std::string> script = blocktest::everyPortScript(typeId);
            if (!script.first.empty()) {
              b.preset(blocks.back(), script.first, Variant(script.second));
            }
          }
        } catch (const util::Exception& e) {
          ADD_FAILURE() << typeId << ": " << e.what();
        }
      }
    }
    for (const char* kind : {"Float", "Pose", "String", "FloatVector"}) {
      const std::string name = std::string("global ") + kind;
      std::string type = kind;
      for (char& c : type) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      }
      b.global(name, type, Variant());
      b.connect(b.reader(diagram, name), "value", b.writer(diagram, name), "new_value");
    }
  }

  /// Connects the devices of the diagram's blocks, a robot on its lock-step simulation; false when
  /// one does not report itself connected within 5 s.
  bool connectDevices() {
    for (auto& device : devices) {
      if (auto address = device.second->getConfigVar("ipAddress")) {
        address->write(Variant(std::string("sim:lockstep")));
      }
      // A server device on a port the system chooses, on 127.0.0.1 only; a serial-line device
      // (its "portName" a device file) on the emulated I/O box, all its inputs at their highest.
      if (auto port = device.second->getConfigVar("portName")) {
        const auto declared = device.second->deviceType()->getConfigVarType("portName");
        if (declared && declared->getInitialValue().type() == typeid(std::string)) {
          boxes.emplace_back(new zumiotest::BoxEmulator);
          for (const char* field : {"0", "2", "4", "6", "8"}) {
            boxes.back()->command(QString("SET %1 FFFF").arg(field));
          }
          port->write(Variant(boxes.back()->path()));
        } else {
          port->write(Variant(0));
        }
      }
      if (auto port = device.second->getConfigVar("local_port")) {
        port->write(Variant(0));
      }
      if (auto bind = device.second->getConfigVar("bindAddress")) {
        bind->write(Variant(std::string("127.0.0.1")));
      }
      for (const auto& setting :
           blocktest::simulatedPeripheral(device.second->deviceType()->getXmlId().toStdString())) {
        device.second->getConfigVar(setting.first)->write(setting.second);
      }
      device.second->connect();
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (!device.second->isConnected()) {
        if (std::chrono::steady_clock::now() > until) {
          return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    // The box has answered every query once before the run begins; then it stops reporting, since
    // nobody reads its reports during the run.
    for (auto& box : boxes) {
      if (box->waitForCommands(9).size() < 9) {
        return false;
      }
      box->command("REPORT off");
    }
    return true;
  }
  void disconnectDevices() {
    for (auto& device : devices) {
      device.second->disconnect();
    }
    QCoreApplication::processEvents();
  }
  /// Every input of the devices at a value standing for k.
  void sweepDeviceInputs(ProjectRun& run, int k) {
    for (auto& device : devices) {
      const auto& type = *device.second->deviceType();
      for (auto it = type.inputTypesBegin(); it != type.inputTypesEnd(); ++it) {
        const auto& input =
            morlin::device::model::DeviceType::VariableTypeContainer::variableTypeFromIterator(it);
        run.session()->write(device.second->getInput(input->getVarName()),
                             blocktest::deviceSweepValue(input->getInitialValue(), k), device.second.get());
      }
    }
  }

  /// Waits until the diagram made two more steps; false when it did not.
  bool twoMoreSteps(ProjectRun& run) {
    const float from = run.global("steps").toFloat();
    return run.waitFor([&]() { return run.global("steps").toFloat() >= from + 2.0f; });
  }

  ProjectBuilder b;
  ModelPtr diagram;
  std::vector<ActorPtr> blocks;
  std::map<std::string, morlin::device::model::DeviceInstancePtr> devices;
  std::vector<std::string> variableTypes;
  int interfaces = 0;
  int channelTypes = 0;
  std::vector<std::unique_ptr<zumiotest::BoxEmulator>> boxes;
};

/// The names of the unit's outputs whose value in the run is still the one the run started with,
/// each after a blank.
std::string outputsNeverWritten(const morlin::sdf::sim::session::ExecutionSessionPtr& diagram,
                                const ActorPtr& unit) {
  std::string names;
  const auto session = diagram->getActorExecutionSession(unit);
  for (auto it = unit->getOutConnectorsBegin(); it != unit->getOutConnectorsEnd(); ++it) {
    const morlin::sdf::ConnectorPtr& connector =
        morlin::sdf::Actor::ConnectorContainer::connectorFromIterator(it);
    const std::string name = connector->getVarName();
    if (session->getOutConnectorSession(name)->isNewest(connector->read())) {
      names += " " + name;
    }
  }
  return names;
}

/// The problems without the warnings that blocks give, once per run, for swept values outside the
/// ranges they accept (a navigation driver's coupling set or movement number); the run on the
/// initial values must give none of them.
std::string withoutSweepRefusals(const std::string& problems) {
  static const char* const refusals[] = {"Path Driver: the velocity coupling (",
                                         "Path Driver: the angular velocity coupling (",
                                         "Position Driver: the movement "};
  std::istringstream in(problems);
  std::string kept;
  for (std::string line; std::getline(in, line);) {
    bool refusal = false;
    for (const char* prefix : refusals) {
      refusal = refusal || line.find(prefix) != std::string::npos;
    }
    if (!refusal) {
      kept += line + "\n";
    }
  }
  return kept;
}

/// The project read from `from`, written to `to`.
morlin::model::ProjectPtr reread(const fs::path& from, const fs::path& to) {
  const morlin::model::ProjectPtr project =
      morlin::model::ProjectFile::read(from, morlin::gen::session::SerializationIdSession::create());
  morlin::model::ProjectFile::write(project, to);
  return project;
}

// Every unit description that ships, its unit type created through the library it names and run
// in a diagram while its inputs sweep -1 to 11 but 0: a library that is missing or does not create the
// type ends the start of the run, a port the block uses but does not declare logs a warning, and
// a declared output the block never writes keeps the value the run started with. The diagram
// then survives saving and reloading and runs again.
TEST(BlocksInTheEngineTest, EveryShippedUnitTypeRunsInADiagramAndSurvivesSavingAndReloading) {
  EveryTypeDiagram every;
  const morlin::sdf::ActorTypeRegistry& registry = *morlin::sdf::ActorTypeRegistry::singleton();
  ASSERT_EQ(every.blocks.size() + every.variableTypes.size() + every.interfaces + every.channelTypes,
            registry.size());
  EXPECT_EQ(12, every.channelTypes);
  EXPECT_EQ(8u, every.variableTypes.size());
  ASSERT_TRUE(every.connectDevices());

  {
    ProjectRun run(every.b.project(), every.diagram, shortSlice);
    ASSERT_TRUE(run.session()) << run.problems();
    const auto diagramSession = run.session()->getSDFSession(every.diagram);
    ASSERT_TRUE(diagramSession);
    ASSERT_TRUE(every.twoMoreSteps(run)) << run.problems();
    EXPECT_EQ("", run.problems()) << "on the initial values";
    // By now each block has bound the variables it reads and writes at step rate.
    std::map<std::string, std::uint32_t> byNameAtStart;
    for (const ActorPtr& block : every.blocks) {
      byNameAtStart[block->getName().toStdString()] =
          diagramSession->getActorExecutionSession(block)->accessesByName();
    }
    // Zero is left out: a block's refusal of a zero divisor ends the run.
    for (int k = -1; k <= 11; ++k) {
      if (k == 0) {
        continue;
      }
      for (const ActorPtr& block : every.blocks) {
        for (auto it = block->getInConnectorsBegin(); it != block->getInConnectorsEnd(); ++it) {
          const morlin::sdf::ConnectorPtr& input =
              morlin::sdf::Actor::ConnectorContainer::connectorFromIterator(it);
          run.session()->write(input, blocktest::sweepValue(input->read(), k));
        }
      }
      every.sweepDeviceInputs(run, k);
      ASSERT_TRUE(every.twoMoreSteps(run)) << "at " << k << "\n" << run.problems();
    }
    for (const ActorPtr& block : every.blocks) {
      // The arm's status and input blocks write only when the gateway's reply body changes, and the
      // gateway device publishes its last replies (none here) on every read: a swept device input
      // lasts only until the next read, so whether these blocks see it depends on the timing.
      // Their outputs are checked against the gateway stub in their own tests.
      const std::string name = block->getName().toStdString();
      if (name == "TYK GmbH Cobotta Status" || name == "TYK GmbH Cobotta DIN") {
        continue;
      }
      // The UDP integer reader writes only when its device variable changes, and the UDP device
      // publishes what it last received (nothing here) on its reads, so whether the reader sees a
      // swept device input depends on the timing (it missed it under the thread sanitizer on a
      // loaded machine). Its output is checked against a real peer in its own tests.
      if (name == "TYK GmbH Data Exchange UDP INT Reader") {
        continue;
      }
      // A value reader without its file (none is named here) reads no line and writes no output.
      if (name == "TYK GmbH Value Reader") {
        continue;
      }
      EXPECT_EQ("", outputsNeverWritten(diagramSession, block)) << name;
    }
    // While the inputs swept, no block looked a variable up by name.
    for (const ActorPtr& block : every.blocks) {
      const std::string name = block->getName().toStdString();
      const std::uint32_t byName = diagramSession->getActorExecutionSession(block)->accessesByName();
      EXPECT_EQ(byNameAtStart[name], byName) << name << " looked a variable up by name while it fired";
    }
    EXPECT_TRUE(run.end());
    EXPECT_EQ("", withoutSweepRefusals(run.problems()));
  }

  const fs::path folder = fs::temp_directory_path() / fs::unique_path("every-type-%%%%-%%%%");
  fs::create_directories(folder);
  // A project read from a file holds settings groups a new one lacks: from the second writing on,
  // each writing gives the same document.
  const fs::path first = folder / "every.vtpx";
  const fs::path second = folder / "again.vtpx";
  const fs::path third = folder / "once more.vtp2";
  morlin::model::ProjectFile::write(every.b.project(), first);
  const morlin::model::ProjectPtr reloaded = reread(first, second);
  reread(second, third);
  EXPECT_EQ(morlin::model::ProjectFile::readContent(second), morlin::model::ProjectFile::readContent(third));

  const auto diagram = reloaded->findSDFModel(util::XmlString("Every type"));
  ASSERT_NE(diagram, reloaded->getSDFModelsEnd());
  for (const ActorPtr& block : every.blocks) {
    const ActorPtr back = (*diagram)->getSDFGraph()->getActorByName(block->getName());
    ASSERT_TRUE(back) << block->getName().toStdString();
    EXPECT_EQ(back->getActorType()->getXmlId(), block->getActorType()->getXmlId());
  }
  {
    ProjectRun run(reloaded, *diagram, shortSlice);
    ASSERT_TRUE(run.session()) << run.problems();
    const float from = run.global("steps").toFloat();
    EXPECT_TRUE(run.waitFor([&]() { return run.global("steps").toFloat() >= from + 3.0f; }));
    EXPECT_TRUE(run.end());
    EXPECT_EQ("", run.problems());
  }
  every.disconnectDevices();
  fs::remove_all(folder);
}

// Two constant poses joined into a path, the second pose cut out of it again and split into its
// numbers: the pose and path conversions of the navigation library at work between the blocks.
TEST(BlocksInTheEngineTest, NavigationBlocksJoinAndCutPoses) {
  ProjectBuilder b;
  const ModelPtr diagram = b.diagram("Poses");
  const ActorPtr first = b.block(diagram, "TYK GmbH Constant Pose", "first");
  const ActorPtr second = b.block(diagram, "TYK GmbH Constant Pose", "second");
  b.preset(first, "value", Variant(tyk::navigation::Pose(100.0f, 200.0f)));
  b.preset(second, "value", Variant(tyk::navigation::Pose(-300.0f, 400.0f, tyk::math::deg2rad(90.0f))));
  const ActorPtr compose = b.block(diagram, "TYK GmbH Path Composer", "compose");
  b.connect(first, "pose", compose, "p0");
  b.connect(second, "pose", compose, "p1");
  const ActorPtr cut = b.block(diagram, "TYK GmbH Path Decomposer", "cut");
  b.connect(compose, "path", cut, "path");
  b.preset(cut, "start", Variant(2));
  b.preset(cut, "length", Variant(1));
  const ActorPtr split = b.block(diagram, "TYK GmbH Pose Decomposer", "split");
  b.connect(cut, "subpath", split, "pose");

  ProjectRun run(b.project(), diagram, shortSlice);
  ASSERT_TRUE(run.session()) << run.problems();
  const auto value = [&](const char* output) { return run.value(split->getOutConnector(output)); };
  // The decomposer writes orientation_valid last in its step; the outputs are read while it runs.
  EXPECT_TRUE(run.waitFor([&]() { return value("pose_valid").toBool() && value("orientation_valid").toBool(); }))
      << run.problems();
  EXPECT_EQ(-300.0f, value("x").toFloat());
  EXPECT_EQ(400.0f, value("y").toFloat());
  EXPECT_FLOAT_EQ(90.0f, value("phi").toFloat());
  const tyk::navigation::Path path = run.value(compose->getOutConnector("path")).get<tyk::navigation::Path>();
  ASSERT_EQ(2, path.size());
  EXPECT_EQ(tyk::navigation::Pose(100.0f, 200.0f), path.at(0));
  EXPECT_TRUE(run.value(cut->getOutConnector("p1")).get<tyk::navigation::Pose>().isNull());
  EXPECT_TRUE(run.end());
  EXPECT_EQ("", run.problems());
}

} // namespace

namespace {

TEST(BlocksInTheEngineTest, ATypeCastConvertsIntIntoFloatAndFloatIntoInt) {
  // ratio (float) -> cast -> Modulo's int dividend; its int remainder -> cast -> result (float).
  ProjectBuilder b;
  b.global("ratio", "float", Variant(7.75f));
  b.global("result", "float", Variant(-1.0f));
  const ModelPtr diagram = b.diagram("Casts");
  const ActorPtr toInt = b.block(diagram, "TYK GmbH Type Cast", "toInt");
  const ActorPtr modulo = b.block(diagram, "TYK GmbH Basic Modulo", "modulo");
  const ActorPtr toFloat = b.block(diagram, "TYK GmbH Type Cast", "toFloat");
  modulo->getInConnector("divisor")->write(Variant(5));
  b.connect(b.reader(diagram, "ratio"), "value", toInt, "source");
  b.connect(toInt, "destination", modulo, "dividend");
  b.connect(modulo, "remainder", toFloat, "source");
  b.connect(toFloat, "destination", b.writer(diagram, "result"), "new_value");

  ProjectRun run(b.project(), diagram, shortSlice);
  ASSERT_TRUE(run.session()) << run.problems();
  EXPECT_TRUE(run.waitFor([&]() { return run.global("result").toFloat() == 2.0f; }))
      << run.global("result").toString();
  ASSERT_TRUE(run.session()->write(b.project()->globalVariableByName("ratio"), Variant(9.5f)));
  EXPECT_TRUE(run.waitFor([&]() { return run.global("result").toFloat() == 4.0f; }))
      << run.global("result").toString();
  EXPECT_TRUE(run.end());
  EXPECT_EQ("", run.problems());
}

} // namespace

// The diagram holds devices that work on Qt's network and event classes (over GLib's event loop),
// which are not built for the thread sanitizer: their hand-overs are invisible to it. Reports with
// a Qt or GLib frame are left out; every other report stays.
extern "C" const char* __tsan_default_suppressions() {
  return "race:libQt5Core.so.5\n"
         "race:libQt5Network.so.5\n"
         "race:libglib-2.0.so.0\n";
}
