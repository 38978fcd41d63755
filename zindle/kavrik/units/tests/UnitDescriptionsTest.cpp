// Every unit description of the build tree, loaded by the unit library as the programs load it:
// each must name a library of bin/ that creates its type id, and the block must use exactly the
// inputs and outputs the description declares, and no state variable it does not declare. A block
// that a device offers (the robot's) is stepped with that device, opened on a test host.

// The interpreter's header comes first: it sets feature macros the system headers must see,
// and Qt's keywords must not reach it.
#include <Python.h>

#include <dlfcn.h>

#include <fstream>
#include <map>
#include <memory>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include <QCoreApplication>
#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "BoundDevice.h"
#include "ShippedUnits.h"
#include "morlin/model/Type.h"
#include "morlin/sdf/model/ActorTypeInfo.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "plugin/gui/Interface.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/simulation/PluginException.h"
#include "tyk/core/PointF.h"
#include "tyk/core/Vector.h"
#include "tyk/core/PythonSetup.h"

namespace {

namespace fs = boost::filesystem;
using blocktest::BlockHarness;
using blocktest::BoundDevice;
using blocktest::ShippedUnits;
using blocktest::sweepValue;
using morlin::sdf::ActorType;
using morlin::sdf::ActorTypePtr;
using morlin::sdf::ActorTypeRegistry;
using tyk::core::variant::Variant;

/// A device's timers and queued signals need an application object; the Python script block
/// needs the embedded interpreter, started as the programs start it (its settings kept in a
/// folder of the test's own).
class QtEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "unit_descriptions_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
      new QCoreApplication(argc, argv);
    }
    _settings = boost::filesystem::temp_directory_path() /
                boost::filesystem::unique_path("descriptions-settings-%%%%%%%%");
    boost::filesystem::create_directories(_settings);
    setenv("XDG_CONFIG_HOME", _settings.c_str(), 1);
    tyk::core::pythonSetup("\"\"");
  }
  void TearDown() override {
    tyk::core::pythonDone();
    boost::system::error_code ignored;
    boost::filesystem::remove_all(_settings, ignored);
  }

private:
  boost::filesystem::path _settings;
};

/// The interpreter's lock held by this thread, as the execution thread holds it for a run.
class InterpreterLock {
public:
  InterpreterLock() : _state(PyGILState_Ensure()) {}
  ~InterpreterLock() { PyGILState_Release(_state); }
  InterpreterLock(const InterpreterLock&) = delete;
  InterpreterLock& operator=(const InterpreterLock&) = delete;

private:
  PyGILState_STATE _state;
};

::testing::Environment* const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

/// The open devices of the program, one per device type.
std::map<std::string, std::unique_ptr<BoundDevice>>& boundDevices() {
  static std::map<std::string, std::unique_ptr<BoundDevice>> devices;
  return devices;
}

/// Closes the devices after the last test: at exit the plug-ins' own static objects, which a
/// device's removal still uses, may already be gone.
class BoundDevicesEnvironment : public ::testing::Environment {
public:
  void TearDown() override { boundDevices().clear(); }
};

::testing::Environment* const boundDevicesEnvironment =
    ::testing::AddGlobalTestEnvironment(new BoundDevicesEnvironment);

/// The open device offering the type; null for a type no device but "Generic" offers.
BoundDevice* deviceOf(const std::string& typeId) {
  std::map<std::string, std::unique_ptr<BoundDevice>>& devices = boundDevices();
  const morlin::device::model::DeviceTypePtr type = BoundDevice::offering(typeId);
  if (!type) {
    return nullptr;
  }
  std::unique_ptr<BoundDevice>& device = devices[type->getXmlId().toStdString()];
  if (!device) {
    device.reset(new BoundDevice(type));
  }
  return device.get();
}

std::vector<fs::path> descriptionFiles() {
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator it(ShippedUnits::unitsFolder()), end; it != end; ++it) {
    if (it->path().filename() == "unit.xml" && it->path().parent_path().extension() == ".unit") {
      files.push_back(it->path());
    }
  }
  return files;
}

std::vector<ActorTypePtr> registeredTypes() {
  const ActorTypeRegistry& registry = *ActorTypeRegistry::singleton();
  std::vector<ActorTypePtr> types;
  for (auto it = registry.getByXmlIdBegin(); it != registry.getByXmlIdEnd(); ++it) {
    types.push_back(it->second);
  }
  return types;
}

std::string join(const std::set<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    text += (text.empty() ? "\"" : ", \"") + name + "\"";
  }
  return text.empty() ? "none" : text;
}

/// Names in `used` that are not in `declared`.
std::set<std::string> without(const std::set<std::string>& used, const std::set<std::string>& declared) {
  std::set<std::string> result;
  for (const std::string& name : used) {
    if (!declared.count(name)) {
      result.insert(name);
    }
  }
  return result;
}

template <class Iterator, class Get> std::set<std::string> names(Iterator begin, Iterator end, Get get) {
  std::set<std::string> result;
  for (Iterator it = begin; it != end; ++it) {
    result.insert(get(it)->getVarName());
  }
  return result;
}

std::set<std::string> usedNames(const std::vector<plugin_test::Call>& calls,
                                const std::set<std::string>& operations) {
  std::set<std::string> result;
  for (const plugin_test::Call& call : calls) {
    if (operations.count(call.operation) && !call.arguments.empty()) {
      result.insert(call.arguments.front());
    }
  }
  return result;
}

TEST(UnitDescriptionsTest, LoadWithoutWarnings) {
  ASSERT_GT(descriptionFiles().size(), 0u);
  for (const std::string& problem : ShippedUnits::loadProblems()) {
    ADD_FAILURE() << problem;
  }
}

TEST(UnitDescriptionsTest, EachFileDescribesOneRegisteredType) {
  const std::vector<fs::path> files = descriptionFiles();
  for (const fs::path& file : files) {
    std::ifstream in(file.string());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t count = 0;
    for (std::size_t at = text.find("<unit:unittype "); at != std::string::npos;
         at = text.find("<unit:unittype ", at + 1)) {
      ++count;
    }
    EXPECT_EQ(count, 1u) << file;
  }
  EXPECT_EQ(ActorTypeRegistry::singleton()->size(), files.size());
}

/// What a type's description tells the editor (and the help pages) about it: a one-line
/// description of the block and of every port, and an icon file of its own beside the
/// description. A new block without them fails here.
TEST(UnitDescriptionsTest, EveryTypeDescribesItselfAndItsPorts) {
  std::map<std::string, std::string> iconOwners;
  for (const ActorTypePtr& type : registeredTypes()) {
    const std::string typeId = type->getXmlId().toStdString();
    const auto info = type->info();
    ASSERT_TRUE(info) << typeId;
    EXPECT_FALSE(info->annotations().getValue("description", std::string()).empty())
        << typeId << " has no one-line description (annotation \"description\")";
    auto checkPorts = [&typeId](auto begin, auto end, const char* direction) {
      for (auto it = begin; it != end; ++it) {
        const auto port = ActorType::ConnectorTypeContainer::connectorTypeFromIterator(it);
        EXPECT_TRUE(port->info() && !port->info()->description().isEmpty())
            << typeId << ": the " << direction << " \"" << port->getVarName() << "\" has no description";
      }
    };
    checkPorts(type->inConnectorTypesBegin(), type->inConnectorTypesEnd(), "input");
    checkPorts(type->outConnectorTypesBegin(), type->outConnectorTypesEnd(), "output");

    ASSERT_FALSE(info->icon().empty()) << typeId << " names no icon";
    const fs::path icon = info->getPluginInfo()->getPath() / info->icon();
    std::ifstream in(icon.string(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(0u, bytes.compare(0, 8, "\x89PNG\r\n\x1a\n")) << icon << " is no PNG picture";
    const auto taken = iconOwners.emplace(bytes, typeId);
    EXPECT_TRUE(taken.second) << typeId << " draws the icon of " << taken.first->second;
  }
  EXPECT_EQ(iconOwners.size(), registeredTypes().size());
}

/// A block whose setting chooses what it reads or drives names it for the diagram and the dialog:
/// the annotation "setting" names one of its state variables, "settingLabel" shows its value in
/// the text above the block ("sensor %1") and "settingCaption" names the dialog's row. A typo in the
/// variable's name would leave the diagram without the number and the row without its caption.
TEST(UnitDescriptionsTest, ASettingShownOnTheDiagramNamesAStateVariableAndItsTexts) {
  std::size_t shown = 0;
  for (const ActorTypePtr& type : registeredTypes()) {
    const std::string typeId = type->getXmlId().toStdString();
    const auto info = type->info();
    ASSERT_TRUE(info) << typeId;
    const std::string setting = info->annotations().getValue("setting", std::string());
    const std::string label = info->annotations().getValue("settingLabel", std::string());
    const std::string caption = info->annotations().getValue("settingCaption", std::string());
    if (setting.empty()) {
      EXPECT_TRUE(label.empty() && caption.empty()) << typeId << ": a label or caption without \"setting\"";
      continue;
    }
    ++shown;
    const std::set<std::string> state =
        names(type->stateVariableTypesBegin(), type->stateVariableTypesEnd(),
              ActorType::StateVariableTypeContainer::stateVariableTypeFromIterator);
    EXPECT_EQ(1u, state.count(setting)) << typeId << ": \"setting\" names no state variable: " << setting;
    EXPECT_NE(std::string::npos, label.find("%1"))
        << typeId << ": \"settingLabel\" shows no value: " << label;
    EXPECT_FALSE(caption.empty()) << typeId << " has no \"settingCaption\" for the dialog's row";
  }
  // The robot's sensors, inputs, outputs, relays, motors and cameras, and the peripherals' channels.
  EXPECT_GE(shown, 20u);
}

/// The engine serves the framework's own units without a plug-in: their descriptions name no
/// run-time library, and they carry the ports the engine looks for.
void checkFrameworkType(const ActorType& type, const std::string& library) {
  EXPECT_TRUE(library.empty()) << "a framework unit names the run-time library " << library;
  const std::set<std::string> inputs = names(type.inConnectorTypesBegin(), type.inConnectorTypesEnd(),
                                             ActorType::ConnectorTypeContainer::connectorTypeFromIterator);
  const std::set<std::string> outputs = names(type.outConnectorTypesBegin(), type.outConnectorTypesEnd(),
                                              ActorType::ConnectorTypeContainer::connectorTypeFromIterator);
  if (ActorType::isGlobalVariableReader(type)) {
    EXPECT_EQ(inputs, std::set<std::string>());
    EXPECT_EQ(outputs, std::set<std::string>({"value"}));
  } else if (ActorType::isGlobalVariableWriter(type)) {
    EXPECT_EQ(inputs, std::set<std::string>({"new_value", "write_enable"}));
    EXPECT_EQ(outputs, std::set<std::string>());
    const auto enable = type.getInConnectorType("write_enable");
    ASSERT_TRUE(enable);
    EXPECT_EQ(enable->getInitialValue().toBool(), true) << "an unconnected writer must write";
  } else {
    EXPECT_EQ(inputs.size() + outputs.size(), 1u) << "an interface unit has one connector";
  }
}

/// Creates the type through the library its description names, runs it on its initial values and
/// over a sweep of its inputs, and compares the ports it uses with the declared ones. An assertion ends the
/// check of this type only.
void checkType(const ActorTypePtr& type) {
  const std::string typeId = type->getXmlId().toStdString();
  const boost::shared_ptr<util::PluginInfo> info = type->info()->getPluginInfo();
  ASSERT_TRUE(info);
  const std::string library = info->getPluginLibraryName(util::XmlString("simulation")).toStdString();
  if (ActorType::isInterfaceOrGlobalVariable(*type)) {
    checkFrameworkType(*type, library);
    return;
  }
  ASSERT_FALSE(library.empty()) << "no simulation library declared";
  plugin::simulation::Interface* interface = ShippedUnits::loadInterface(library, info->getPath());
  ASSERT_NE(interface, nullptr) << "library " << library << " does not load";
  BoundDevice* device = deviceOf(typeId);
  if (device) {
    ASSERT_EQ("", device->problem());
  }
  // A channel device's variant stands for one channel: a stand-in device whose input of the
  // block's variant name holds a new value at every step.
  std::unique_ptr<devicetest::HostStub> channel;
  if (!device && blocktest::isChannelVariantType(typeId)) {
    channel.reset(new devicetest::HostStub);
  }
  // A script block runs a script that uses every port, ended with its clean-up.
  const std::pair<std::string, std::string> script = blocktest::everyPortScript(typeId);
  InterpreterLock interpreter;
  BlockHarness block([&](plugin::simulation::UnitDelegate& delegate) {
    auto* host = static_cast<blocktest::NamedValueCallback*>(delegate.getSimCallback());
    if (device) {
      host->deviceCallback = device->callback();
    }
    if (channel) {
      host->deviceCallback = channel.get();
    }
    if (!script.first.empty()) {
      host->inputs[script.first] = Variant(script.second);
    }
    return interface->loadUnit(typeId.c_str(), delegate);
  });
  ASSERT_NE(block.unit(), nullptr) << library << " does not create the type";
  struct CleanUp {
    ~CleanUp() {
      if (scripted) {
        unit->cleanup();
      }
    }
    bool scripted;
    plugin::simulation::Unit* unit;
  } cleanUp{!script.first.empty(), block.unit()};

  const std::set<std::string> inputs = names(type->inConnectorTypesBegin(), type->inConnectorTypesEnd(),
                                             ActorType::ConnectorTypeContainer::connectorTypeFromIterator);
  const std::set<std::string> outputs = names(type->outConnectorTypesBegin(), type->outConnectorTypesEnd(),
                                              ActorType::ConnectorTypeContainer::connectorTypeFromIterator);
  const std::set<std::string> states =
      names(type->stateVariableTypesBegin(), type->stateVariableTypesEnd(),
            ActorType::StateVariableTypeContainer::stateVariableTypeFromIterator);
  for (auto it = type->inConnectorTypesBegin(); it != type->inConnectorTypesEnd(); ++it) {
    const auto& connector = ActorType::ConnectorTypeContainer::connectorTypeFromIterator(it);
    block.set(connector->getVarName(), connector->getInitialValue());
  }
  for (auto it = type->stateVariableTypesBegin(); it != type->stateVariableTypesEnd(); ++it) {
    const auto& variable = ActorType::StateVariableTypeContainer::stateVariableTypeFromIterator(it);
    block.host().states[variable->getVarName()] = variable->getInitialValue();
  }

  // A run of a few steps on the declared initial values, as a fresh diagram would make it.
  std::vector<plugin_test::Call> calls;
  block.host().journal = &calls;
  // The engine's order around the blocks of a device: the device's read before and its write
  // after the blocks' step, its inputs at values standing for k.
  const auto step = [&](int k) {
    if (device) {
      device->read(k);
    }
    if (channel) {
      channel->set(devicetest::HostStub::Input, block.host().variantName, Variant(k));
    }
    block.step();
    if (device) {
      device->write();
    }
  };
  try {
    if (device) {
      device->start();
    }
    block.start();
    for (int i = 0; i < 3; ++i) {
      step(0);
    }
    block.stop();
  } catch (const plugin::simulation::PluginException& e) {
    ADD_FAILURE() << "the block failed on its initial values: " << e.what();
  }

  // Then every input at the numbers -1 to 11 in turn, in its declared kind, so that ports used
  // only for some select values, indices or changes are reached too. A block may refuse some of
  // these values (a zero divisor): only the names it uses count here.
  for (int k = -1; k <= 11; ++k) {
    for (auto it = type->inConnectorTypesBegin(); it != type->inConnectorTypesEnd(); ++it) {
      const auto& connector = ActorType::ConnectorTypeContainer::connectorTypeFromIterator(it);
      block.set(connector->getVarName(), sweepValue(connector->getInitialValue(), k));
    }
    try {
      step(k);
    } catch (const plugin::simulation::PluginException&) {
    }
  }
  if (device) {
    device->stop();
  }

  std::set<std::string> read = usedNames(calls, {"readInput", "writeInput"});
  std::set<std::string> written = usedNames(calls, {"writeOutput", "readOutput"});
  const std::set<std::string> stateUsed = usedNames(calls, {"readStateVariable", "writeStateVariable"});
  EXPECT_TRUE(without(read, inputs).empty()) << "undeclared inputs used: " << join(without(read, inputs));
  // Inputs that only keep a dialog's settings with the block; the run-time side never reads them.
  // And the script blocks' scripts, read when the block is made.
  static const std::map<std::string, std::set<std::string>> dialogOnly = {
      {"TYK GmbH Segmenter", {"showimage", "showsegments", "freezeimage"}},
      {"TYK GmbH Python Script", {"run_script_from_file", "script_filename", "script_data"}},
      {"TYK GmbH Lua Script", {"script"}},
      {"TYK GmbH Rovalo Motor", {"accel", "kp", "ki", "kd", "useControllerDefaults", "resetOnStart"}},
      {"TYK GmbH Rovalo Laser Rangefinder", {"glare_intensity"}},
      {"TYK GmbH Oscilloscope",
       {"channel_enabled", "channel_trigger", "channel_xscale", "channel_yscale", "channel_color",
        "channel_yoffset", "channel_triggerPosition"}},
      {"TYK GmbH Slider", {"min", "max", "horizontal"}}};
  const auto settings = dialogOnly.find(typeId);
  if (settings != dialogOnly.end()) {
    read.insert(settings->second.begin(), settings->second.end());
  }
  // The file blocks touch their data ports only with a file to read or write, which this run on
  // the declared initial values does not name (their own tests run them on files).
  static const std::map<std::string, std::pair<std::set<std::string>, std::set<std::string>>> withFileOnly = {
      {"TYK GmbH Value Reader", {{}, {"output"}}},
      {"TYK GmbH Value Writer", {{"input"}, {}}},
      {"TYK GmbH Image Writer", {{"image"}, {}}}};
  const auto fileOnly = withFileOnly.find(typeId);
  if (fileOnly != withFileOnly.end()) {
    read.insert(fileOnly->second.first.begin(), fileOnly->second.first.end());
    written.insert(fileOnly->second.second.begin(), fileOnly->second.second.end());
  }
  EXPECT_TRUE(without(inputs, read).empty()) << "declared inputs never read: " << join(without(inputs, read));
  EXPECT_TRUE(without(written, outputs).empty())
      << "undeclared outputs used: " << join(without(written, outputs));
  EXPECT_TRUE(without(outputs, written).empty())
      << "declared outputs never written: " << join(without(outputs, written));
  // State variables feed the dialogs; one that a block writes only in some situations (a curve
  // point crossed, say) keeps its initial value meanwhile, so only undeclared names count.
  EXPECT_TRUE(without(stateUsed, states).empty())
      << "undeclared state variables used: " << join(without(stateUsed, states));
}

/// The interface object of a GUI library of bin/, opened as the editor opens it; null (and a
/// failure naming the reason) when it does not load.
plugin::gui::Interface* guiInterface(const std::string& library) {
  const std::string path = (ShippedUnits::pluginFolder() / ("lib" + library + ".so")).string();
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    ADD_FAILURE() << dlerror();
    return nullptr;
  }
  typedef void (*Entry)(plugin::gui::Interface*&);
  const Entry entry = reinterpret_cast<Entry>(dlsym(handle, "pluginGuiInterface"));
  if (!entry) {
    ADD_FAILURE() << library << " has no entry \"pluginGuiInterface\"";
    return nullptr;
  }
  plugin::gui::Interface* interface = nullptr;
  entry(interface);
  return interface;
}

TEST(UnitDescriptionsTest, EveryNamedGuiLibraryLoadsAndServesItsWidgetKind) {
  int probed = 0;
  for (const ActorTypePtr& type : registeredTypes()) {
    const std::string typeId = type->getXmlId().toStdString();
    const boost::shared_ptr<util::PluginInfo> info = type->info()->getPluginInfo();
    if (!info) {
      continue;
    }
    for (const char* kind : {"dialog", "schematic"}) {
      const std::string library = info->getPluginLibraryName(util::XmlString(kind)).toStdString();
      if (library.empty()) {
        continue;
      }
      SCOPED_TRACE(typeId + ", " + kind + ": " + library);
      plugin::gui::Interface* interface = guiInterface(library);
      ASSERT_NE(interface, nullptr);
      // A probe makes nothing, so a delegate without callbacks does.
      plugin::gui::UnitDelegate scratch(nullptr, nullptr);
      EXPECT_NE(interface->loadUnitWidget(typeId.c_str(), kind, scratch, true), nullptr);
      EXPECT_EQ(interface->loadUnitWidget(typeId.c_str(), "toolbar", scratch, true), nullptr);
      ++probed;
    }
  }
  EXPECT_GT(probed, 0);
}

TEST(UnitDescriptionsTest, EveryTypeIsCreatedByItsLibraryAndUsesExactlyItsPorts) {
  const std::vector<ActorTypePtr> types = registeredTypes();
  ASSERT_FALSE(types.empty());
  for (const ActorTypePtr& type : types) {
    SCOPED_TRACE(type->getXmlId().toStdString());
    checkType(type);
  }
}

} // namespace

namespace {

/// The block of a shipped type, created through its library, with every input at its declared
/// initial value.
BlockHarness shippedBlock(const std::string& typeId) {
  const ActorTypePtr type = ActorTypeRegistry::singleton()->getType(util::XmlString(typeId));
  EXPECT_TRUE(type) << typeId;
  if (!type) {
    return BlockHarness([](plugin::simulation::UnitDelegate&) { return nullptr; });
  }
  const boost::shared_ptr<util::PluginInfo> info = type->info()->getPluginInfo();
  plugin::simulation::Interface* interface = ShippedUnits::loadInterface(
      info->getPluginLibraryName(util::XmlString("simulation")).toStdString(), info->getPath());
  BlockHarness block([&](plugin::simulation::UnitDelegate& delegate) {
    return interface ? interface->loadUnit(typeId.c_str(), delegate) : nullptr;
  });
  for (auto it = type->inConnectorTypesBegin(); it != type->inConnectorTypesEnd(); ++it) {
    const auto& connector = ActorType::ConnectorTypeContainer::connectorTypeFromIterator(it);
    block.set(connector->getVarName(), connector->getInitialValue());
  }
  return block;
}

TEST(UnitDescriptionsTest, OperandsLeftAtTheirInitialValuesDoNotChangeTheResult) {
  struct Case {
    const char* typeId;
    const char* first;
    const char* second;
    const char* output;
    float expected;
  };
  // The first two operands 5 and 7, the others left as a new unit has them.
  const Case cases[] = {{"TYK GmbH Basic Addition", "s1", "s2", "sum", 12.0f},
                        {"TYK GmbH Basic Subtraction", "minuend", "1", "difference", -2.0f},
                        {"TYK GmbH Basic Multiplication", "f1", "f2", "product", 35.0f},
                        {"TYK GmbH Basic Minimum", "1", "2", "min", 5.0f},
                        {"TYK GmbH Basic Maximum", "1", "2", "max", 7.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typeId);
    BlockHarness block = shippedBlock(c.typeId);
    ASSERT_NE(block.unit(), nullptr);
    block.set({{c.first, Variant(5.0f)}, {c.second, Variant(7.0f)}});
    block.step();
    EXPECT_EQ(block.output<float>(c.output), c.expected);
  }
}

TEST(UnitDescriptionsTest, ANewDivisionOrModuloUnitDoesNotFail) {
  for (const char* typeId : {"TYK GmbH Basic Division", "TYK GmbH Basic Modulo"}) {
    BlockHarness block = shippedBlock(typeId);
    ASSERT_NE(block.unit(), nullptr) << typeId;
    block.set("dividend", Variant(3));
    EXPECT_NO_THROW(block.step()) << typeId;
  }
}

TEST(UnitDescriptionsTest, TheNavigationDriversStartWithUsableCurves) {
  typedef tyk::core::Vector<tyk::core::PointF> Curve;
  const auto initial = [](const char* typeId, const char* input) {
    const ActorTypePtr type = ActorTypeRegistry::singleton()->getType(util::XmlString(typeId));
    if (!type) {
      ADD_FAILURE() << typeId << " is not registered";
      return Variant();
    }
    for (auto it = type->inConnectorTypesBegin(); it != type->inConnectorTypesEnd(); ++it) {
      const auto& connector = ActorType::ConnectorTypeContainer::connectorTypeFromIterator(it);
      if (connector->getVarName() == input) {
        return connector->getInitialValue();
      }
    }
    ADD_FAILURE() << typeId << " has no input " << input;
    return Variant();
  };
  for (const char* input : {"v_dphi", "omega_dphi", "v_dn", "v_alpha", "v_d", "dp_alpha", "dp_dn"}) {
    EXPECT_GE(initial("TYK GmbH Path Driver", input).get<Curve>().size(), 2) << input;
  }
  // The Position Driver starts as its controller does.
  const Curve v = initial("TYK GmbH Position Driver", "vpoints").get<Curve>();
  const Curve omega = initial("TYK GmbH Position Driver", "omegapoints").get<Curve>();
  ASSERT_EQ(v.size(), 5);
  EXPECT_EQ(v.at(2), tyk::core::PointF(2, 40));
  EXPECT_EQ(v.at(4), tyk::core::PointF(100, 300));
  ASSERT_EQ(omega.size(), 4);
  EXPECT_EQ(omega.at(1), tyk::core::PointF(0.5, 0));
  EXPECT_EQ(omega.at(3), tyk::core::PointF(20, 50));
  EXPECT_EQ(initial("TYK GmbH Position Driver", "vramp").toFloat(), 500.0f);
  EXPECT_EQ(initial("TYK GmbH Position Driver", "omegaramp").toFloat(), 500.0f);
}

TEST(UnitDescriptionsTest, TheCurveGeneratorPlaysTheCurveItsProjectFileHolds) {
  // A project file holds the curve as the text of its points' coordinates; the reader makes the
  // input's value from it by the data type the description gives "points".
  const ActorTypePtr type =
      ActorTypeRegistry::singleton()->getType(util::XmlString("TYK GmbH ARB generator"));
  ASSERT_TRUE(type);
  Variant points;
  for (auto it = type->inConnectorTypesBegin(); it != type->inConnectorTypesEnd(); ++it) {
    const auto& connector = ActorType::ConnectorTypeContainer::connectorTypeFromIterator(it);
    if (connector->getVarName() == "points") {
      points = connector->getType()->createInstance(util::XmlString("(0 0 10 1 20 0)"));
    }
  }
  BlockHarness block = shippedBlock("TYK GmbH ARB generator");
  ASSERT_NE(block.unit(), nullptr);
  // One point per step (the time scale at its minimum), up to 1 at step 10 and back to 0 at 20.
  block.set({{"points", points}, {"amplitude", Variant(50)}, {"timescale", Variant(1)}});
  block.start();
  std::vector<float> played;
  for (int i = 0; i <= 10; ++i) {
    block.step();
    played.push_back(block.output<float>("y"));
  }
  EXPECT_EQ(played.front(), 0.0f);
  EXPECT_EQ(played.at(5), 25.0f);
  EXPECT_EQ(played.back(), 50.0f);
}

} // namespace
