// The project reader: Project::create over a project document, and the operations that read
// another project document for the import of diagrams.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <xercesc/dom/DOMElement.hpp>

#include "ProjectDocumentTestSupport.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/model/Type.h"
#include "morlin/model/ProjectFile.h"
#include "morlin/model/TimeSlice.h"
#include "morlin/model/ProjectParserException.h"
#include "morlin/model/ProjectReader.h"
#include "morlin/model/ProjectSettings.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "tessil/ErrorFetchingChildElementException.h"

using morlin::model::Project;
using morlin::model::ProjectPtr;
using morlin::model::ProjectReader;
using morlin::model::ProjectSettings;
using projecttest::ProjectDocumentTest;
using XERCES_CPP_NAMESPACE::DOMElement;

namespace {

// The three containers that the reader insists on, empty;
// MissingContainersEndTheReadBeforeAnythingChanges shows what happens when one is absent.
const std::string containers = "<md:device/><md:sdfs/><md:sfcs/>";

std::vector<std::string> deviceNames(const ProjectPtr& project) {
  std::vector<std::string> names;
  for (auto it = project->getDeviceInstancesBeginInOrder(); it != project->getDeviceInstancesEndInOrder();
       ++it) {
    names.push_back(Project::deviceInstanceFromIterator(it)->instanceName().toStdString());
  }
  return names;
}

// Returns the first instance of that name in project order, or null if there is none. Some tests
// rely on the null to show that an instance was not created.
boost::shared_ptr<morlin::device::model::DeviceInstance> device(const ProjectPtr& project,
                                                                const std::string& name) {
  for (auto it = project->getDeviceInstancesBeginInOrder(); it != project->getDeviceInstancesEndInOrder();
       ++it) {
    if (Project::deviceInstanceFromIterator(it)->instanceName() == name.c_str()) {
      return Project::deviceInstanceFromIterator(it);
    }
  }
  return nullptr;
}

class ProjectReaderTest : public ProjectDocumentTest {};

TEST_F(ProjectReaderTest, SettingsAndExecutionMode) {
  struct Case {
    const char* name;
    std::string settings;
    tessil::ExecutionMode_t mode;
    const char* text; // executionMode as the settings hold it afterwards
  };
  // Nests the mode as an item under the "generic" group, the place where the reader looks for it.
  const auto generic = [](const std::string& mode) {
    return "<md:settings kv:key=\"settings\"><kv:item kv:key=\"generic\" kv:value=\"\">"
           "<kv:item kv:key=\"executionMode\" kv:value=\"" +
           mode + "\"/></kv:item></md:settings>";
  };
  // Mode and text are checked apart: a text that matches no known mode gives SIMULATION, yet the
  // settings keep it as written. For example "turbo" runs as a simulation but still reads back as
  // "turbo".
  const Case cases[] = {
      {"no settings", "", tessil::SIMULATION, ""},
      {"interpretation", generic("interpretation"), tessil::INTERPRETATION, "interpretation"},
      {"code generation", generic("codeGeneration"), tessil::CODE_GENERATION, "codeGeneration"},
      {"simulation", generic("simulation"), tessil::SIMULATION, "simulation"},
      {"unknown text stays", generic("turbo"), tessil::SIMULATION, "turbo"},
      {"case matters", generic("Interpretation"), tessil::SIMULATION, "Interpretation"},
  };
  for (const Case& c : cases) {
    const ProjectPtr project = read(c.settings + containers);
    EXPECT_EQ(c.mode, project->executionMode()) << c.name;
    util::KeyValue& group = project->settings()->getChildren(ProjectSettings::GENERIC);
    EXPECT_EQ(c.text, group.getValue(Project::EXECUTIONMODE, "")) << c.name;
    // The documents here have no such group, so its presence shows that the reader adds it.
    EXPECT_TRUE(project->settings()->isSet(ProjectSettings::CODEGEN)) << c.name;
  }
  // Without md:settings the project still gets two groups, generic and code generation, both
  // empty.
  const ProjectPtr bare = read(containers);
  EXPECT_EQ(2u, bare->settings()->size());
  EXPECT_EQ(0u, bare->settings()->getChildren(ProjectSettings::GENERIC).size());
  EXPECT_EQ(0u, bare->settings()->getChildren(ProjectSettings::CODEGEN).size());
}

TEST_F(ProjectReaderTest, GlobalVariables) {
  const ProjectPtr project =
      read("<md:variables>"
           "<md:variable var:type=\"int\" var:varname=\"count\"><var:default var:val=\"12\"/></md:variable>"
           "<md:variable var:type=\"string\" var:varname=\"label\"><var:default var:val=\" two words "
           "\"/></md:variable>"
           "<md:variable var:type=\"float\" var:varname=\"plain\"/>"
           "<md:variable var:type=\"float\" var:varname=\"bad\"><var:default var:val=\"many\"/></md:variable>"
           "<md:variable var:type=\"bool\" var:varname=\"count\"/>"
           "<md:variable var:type=\"bool\" var:varname=\"\"/>"
           "</md:variables>" +
           containers);
  const auto count = project->globalVariableByName("count");
  ASSERT_TRUE(count);
  EXPECT_EQ(util::XmlString("int16"), count->getType()->getXmlId(false)) << "deprecated name mapped";
  // The value belongs to the first "count"; the later bool of that name must not have replaced it.
  EXPECT_EQ(12, count->read().toInt());
  EXPECT_EQ(" two words ", project->globalVariableByName("label")->read().toString());
  // Without an initial value a variable starts with the default of its type, 1.5 for float in this
  // catalogue. The text "many" cannot be read as a float and ends in the same value.
  EXPECT_FLOAT_EQ(1.5f, project->globalVariableByName("plain")->read().toFloat()) << "catalogue default";
  EXPECT_FLOAT_EQ(1.5f, project->globalVariableByName("bad")->read().toFloat()) << "unreadable value";
  EXPECT_TRUE(log.contains("Skipping global variable \"count\"")) << "duplicate name";
  EXPECT_TRUE(log.contains("Skipping global variable \"\"")) << "empty name";
  // The message has to quote the rejected text, so a user can find it in the file.
  EXPECT_TRUE(log.contains("\"many\""));
  int total = 0;
  for (auto it = project->getGlobalVariablesBegin(); it != project->getGlobalVariablesEnd(); ++it) {
    ++total;
    // The name given by the iterator and the name held by the variable have to agree for each
    // entry.
    EXPECT_EQ(Project::globalVariableNameFromIterator(it),
              Project::globalVariableFromIterator(it)->getVarName());
  }
  EXPECT_EQ(4, total);
}

// Unlike a duplicate name or an unreadable value, which are logged and passed over, an unknown
// type ends the read with an exception that names both the variable and the type.
TEST_F(ProjectReaderTest, UnknownGlobalVariableTypeEndsTheRead) {
  try {
    read("<md:variables><md:variable var:type=\"quaternion\" var:varname=\"q\"/></md:variables>" +
         containers);
    FAIL() << "read";
  } catch (const morlin::ProjectParserException& e) {
    EXPECT_NE(std::string::npos, std::string(e.what()).find("\"q\"")) << e.what();
    EXPECT_NE(std::string::npos, std::string(e.what()).find("\"quaternion\"")) << e.what();
  }
}

TEST_F(ProjectReaderTest, MissingContainersEndTheReadBeforeAnythingChanges) {
  // Stands in md:device before the missing container. If the reader registered types before
  // looking for the three containers, the failed read would leave "Embedded Lamp" behind in the
  // shared registry.
  const std::string embedded = "<md:type dev:id=\"Embedded Lamp\" dev:toplevel=\"true\"/>";
  struct Case {
    std::string body;
    const char* message;
  };
  const Case cases[] = {
      {"<md:sdfs/><md:sfcs/>", "Error fetching child element 'md:device'."},
      {"<md:device>" + embedded + "</md:device><md:sfcs/>", "Error fetching child element 'md:sdfs'."},
      {"<md:device>" + embedded + "</md:device><md:sdfs/>", "Error fetching child element 'md:sfcs'."},
  };
  for (const Case& c : cases) {
    try {
      read(c.body);
      // ADD_FAILURE records the failure and goes on, so the remaining cases still run.
      ADD_FAILURE() << c.message;
    } catch (const util::ErrorFetchingChildElementException& e) {
      EXPECT_EQ(std::string(c.message), e.what());
    }
    EXPECT_FALSE(
        morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString("Embedded Lamp")))
        << c.message;
  }
}

TEST_F(ProjectReaderTest, DevicesInDocumentOrder) {
  // Registered after SetUp has loaded the installed types, so the records hold just what this read
  // announces.
  modeltest::RecordingObserver registryObserver;
  morlin::device::model::DeviceTypeRegistry::singleton()->registerObserver(morlin::observer::REGISTRY_CHANGED,
                                                                           &registryObserver);
  // The instances are resolved in the order of the file. "Too early" comes before the type it
  // needs and "Ghost" names a type that does not exist, so both are logged as unresolved. The
  // second "Camera" has a taken name and becomes "Camera (2)".
  const ProjectPtr project = read(
      "<md:device>"
      "<md:instance md:deviceType=\"Embedded Lamp\" md:instanceName=\"Too early\"/>"
      "<md:type dev:id=\"Embedded Lamp\" dev:toplevel=\"true\"><dev:config><dev:configvar var:type=\"float\""
      " var:varname=\"brightness\"/></dev:config></md:type>"
      "<md:instance md:deviceType=\"Embedded Lamp\" md:instanceName=\"Lamp\"/>"
      "<md:instance md:deviceType=\"Test Camera\" md:instanceName=\"Camera\">"
      "<md:configVarExprs><md:varExpr md:varname=\"port\" md:value=\"8080\"/>"
      "<md:varExpr md:varname=\"label\" md:value=\"front\"/></md:configVarExprs></md:instance>"
      "<md:instance md:deviceType=\"Test Camera\" md:instanceName=\"Camera\"/>"
      "<md:instance md:deviceType=\"Missing Type\" md:instanceName=\"Ghost\"/>"
      "</md:device>" +
      std::string("<md:sdfs/><md:sfcs/>"));
  // The registry outlives the local observer and would otherwise keep a pointer to it after this
  // test.
  morlin::device::model::DeviceTypeRegistry::singleton()->deregisterObserverAllRoles(&registryObserver);

  const std::vector<std::string> expected = {"Lamp", "Camera", "Camera (2)"};
  std::vector<std::string> typed;
  // Devices without a type are left out, so the comparison covers just the instances that were
  // resolved.
  for (const std::string& name : deviceNames(project)) {
    if (device(project, name)->deviceType()) {
      typed.push_back(name);
    }
  }
  EXPECT_EQ(expected, typed);
  EXPECT_TRUE(log.contains("Unable to resolve device instance \"Too early\" of type \"Embedded Lamp\"!"));
  EXPECT_TRUE(log.contains("Unable to resolve device instance \"Ghost\" of type \"Missing Type\"!"));
  // One embedded type gives one notification, with the id of the type as its payload.
  ASSERT_EQ(1u, registryObserver.records().size());
  EXPECT_EQ(util::XmlString("Embedded Lamp"), registryObserver.records()[0].payload.get<util::XmlString>());

  const auto camera = device(project, "Camera");
  // Stops the test before the lines below would use a missing variable.
  ASSERT_TRUE(camera && camera->getConfigVar("port") && camera->getConfigVar("label"));
  ASSERT_TRUE(device(project, "Camera (2)")->getConfigVar("port"));
  EXPECT_EQ(8080, camera->getConfigVar("port")->read().toInt()) << "parsed by the variable's type";
  EXPECT_EQ("front", camera->getConfigVar("label")->read().toString());
  // The expressions of the first camera must not reach the second, which still has the 3 from the
  // device description.
  EXPECT_EQ(3, device(project, "Camera (2)")->getConfigVar("port")->read().toInt());
}

TEST_F(ProjectReaderTest, TheVariablesDeviceFollowsTheFileDevices) {
  // md:variables comes before md:device in the file, yet the device that holds the variables has
  // to come last in the project.
  const ProjectPtr project =
      read("<md:variables><md:variable var:type=\"float\" var:varname=\"speed\"/></md:variables>"
           "<md:device><md:instance md:deviceType=\"Test Camera\" md:instanceName=\"Camera\"/>"
           "</md:device><md:sdfs/><md:sfcs/>");
  const std::vector<std::string> expected = {"Camera", "Variables"};
  EXPECT_EQ(expected, deviceNames(project));
  ASSERT_TRUE(project->variableDevice());
  // The lookup by name has to give the very same object, not a second device of that name.
  EXPECT_EQ(project->variableDevice(), device(project, "Variables"));
}

TEST_F(ProjectReaderTest, EmbeddedTypesThatAreRefused) {
  struct Case {
    const char* name;
    std::string type;
    const char* reason;
  };
  // Each case its own type id, so that no case finds the type of another registered.
  int counter = 0;
  const auto withLibrary = [&counter](const std::string& library) {
    return "<md:type dev:id=\"Plugged" + std::to_string(++counter) +
           "\" dev:toplevel=\"true\"><dev:plugins><dev:plugin plugin:type=\"simulation\" plugin:library=\"" +
           library + "\"/></dev:plugins></md:type>";
  };
  // Slashes, dots and blanks in a library name are refused, while "ext_sim_2" below is accepted.
  // The last case puts the name into a nested device, so the check has to reach down into
  // sub-devices as well.
  const Case cases[] = {
      {"path in library name", withLibrary("../../tmp/evil"), "names the plug-in library \"../../tmp/evil\""},
      {"absolute library name", withLibrary("/tmp/evil"), "names the plug-in library"},
      {"dotted library name", withLibrary("ext.sim"), "names the plug-in library \"ext.sim\""},
      {"blank in library name", withLibrary("ext sim"), "names the plug-in library"},
      {"inline sub-device",
       "<md:type dev:id=\"Plugged0\" dev:toplevel=\"true\"><dev:subdevices>"
       "<dev:device dev:id=\"Inner\"><dev:plugins><dev:plugin plugin:type=\"simulation\" plugin:library="
       "\"a/b\"/></dev:plugins></dev:device></dev:subdevices></md:type>",
       "names the plug-in library \"a/b\""},
  };
  for (const Case& c : cases) {
    log.clear();
    // Cuts the id out of the XML: the 8 skipped characters are dev:id=" itself. For "Plugged1" the
    // attribute starts at 9 and the closing quote is at 25, so the length is 25 - 9 - 8 = 8. The
    // search finds the first dev:id, which is the outer type and not "Inner".
    const std::string id = c.type.substr(c.type.find("dev:id=\"") + 8,
                                         c.type.find("\" dev:toplevel") - c.type.find("dev:id=\"") - 8);
    // An instance of the refused type is included to show that the refusal carries over: the read
    // goes on, but no device "P" comes out of it.
    const ProjectPtr project = read("<md:device>" + c.type + "<md:instance md:deviceType=\"" + id +
                                    "\" md:instanceName=\"P\"/></md:device><md:sdfs/><md:sfcs/>");
    EXPECT_TRUE(log.contains(c.reason)) << c.name;
    EXPECT_TRUE(log.contains("Error loading embedded device type.")) << c.name;
    EXPECT_FALSE(morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString(id)))
        << c.name;
    EXPECT_FALSE(device(project, "P")) << c.name;
  }
  // The refused cases logged the same message, so the log has to be empty before its absence means
  // something.
  log.clear();
  read("<md:device>" + withLibrary("ext_sim_2") + "</md:device><md:sdfs/><md:sfcs/>");
  EXPECT_FALSE(log.contains("Error loading embedded device type."));
  EXPECT_TRUE(morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(
      util::XmlString("Plugged" + std::to_string(counter))));
}

TEST_F(ProjectReaderTest, AnEmbeddedTypeAlreadyRegisteredKeepsTheRegisteredOne) {
  // Fetched before the read, so the comparison below is between the object registered earlier and
  // the one the device uses.
  const auto installed =
      morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString("Test Camera"));
  modeltest::RecordingObserver registryObserver;
  morlin::device::model::DeviceTypeRegistry::singleton()->registerObserver(morlin::observer::REGISTRY_CHANGED,
                                                                           &registryObserver);
  // The embedded type has no configuration, unlike the installed one, so taking it over would cost
  // the cameras of other projects their port and label.
  const ProjectPtr project =
      read("<md:device><md:type dev:id=\"Test Camera\" dev:toplevel=\"true\"/>"
           "<md:instance md:deviceType=\"Test Camera\" md:instanceName=\"C\"/></md:device>"
           "<md:sdfs/><md:sfcs/>");
  morlin::device::model::DeviceTypeRegistry::singleton()->deregisterObserverAllRoles(&registryObserver);
  EXPECT_EQ(installed, device(project, "C")->deviceType());
  EXPECT_EQ(1u, registryObserver.records().size()) << "role 55 is still sent";
}

TEST_F(ProjectReaderTest, MalformedPartsOfAnInstanceAreSkipped) {
  // Each faulty part stands beside sound ones, so the test shows that a bad entry costs just
  // itself and not the instance or the read.
  const ProjectPtr project = read(
      "<md:device><md:instance md:deviceType=\"Test Camera\" md:instanceName=\"Camera\"><md:dynamicInputs>"
      "<md:input var:type=\"float\" var:varname=\"gain\"><var:default var:val=\"2.5\"/></md:input>"
      "<md:input var:type=\"quaternion\" var:varname=\"odd\"/>"
      "<md:input var:type=\"int16\" var:varname=\"gain\"/>"
      "<md:input var:type=\"float\" var:varname=\"bent\"><var:default var:type=\"T\">"
      "<var:specialization var:type=\"int16\"/></var:default></md:input>"
      "</md:dynamicInputs><md:dynamicOutputs><md:output var:type=\"bool\" "
      "var:varname=\"ready\"/></md:dynamicOutputs>"
      "<md:configVarExprs><md:varExpr md:varname=\"port\" md:value=\"many\"/>"
      "<md:varExpr md:varname=\"missing\" md:value=\"1\"/></md:configVarExprs>"
      "<md:dynamicUnits><md:unit dev:name=\"P\" dev:type=\"Test Pass\"/><md:unit dev:name=\"P\" "
      "dev:type=\"Test Source\"/><md:unit dev:name=\"Q\" dev:type=\"No Such Unit Type\"/>"
      "</md:dynamicUnits></md:instance></md:device><md:sdfs/><md:sfcs/>");
  const auto camera = device(project, "Camera");
  ASSERT_TRUE(camera);
  ASSERT_TRUE(camera->getInput("gain"));
  // The second "gain" is an int16 without a value. Had it replaced the first, 2.5 could not be
  // read here.
  EXPECT_FLOAT_EQ(2.5f, camera->getInput("gain")->read().toFloat())
      << "the first of two inputs of a name stays";
  EXPECT_FALSE(camera->getInput("odd"));
  EXPECT_FALSE(camera->getInput("bent")) << "its type is no specialization of its template";
  EXPECT_TRUE(camera->getOutput("ready"));
  EXPECT_EQ(3, camera->getConfigVar("port")->read().toInt()) << "an unreadable value leaves the default";
  EXPECT_TRUE(log.contains("Skipping dynamic variable \"odd\" of the unknown type \"quaternion\"!"));
  EXPECT_TRUE(log.contains("Skipping dynamic variable \"gain\""));
  EXPECT_TRUE(log.contains("Skipping dynamic variable \"bent\""));
  EXPECT_TRUE(log.contains(
      "Attempt to write to nonexistent configuration variable \"missing\" of device \"Camera\"!"));
  EXPECT_TRUE(log.contains("Skipping unit variant \"P\""));
  EXPECT_TRUE(log.contains("Actor type \"No Such Unit Type\""));
  // Of the three units one is left: the second "P" has a taken name and "Q" has an unknown type.
  EXPECT_EQ(1, std::distance(camera->getDynamicActorVariantsBegin(), camera->getDynamicActorVariantsEnd()));
}

// Reads without validation, because the schema would refuse the document before the reader could
// see the second chart. The read then succeeds with one chart and a log entry, not with an
// exception.
TEST_F(ProjectReaderTest, ASecondChartIsSkipped) {
  const ProjectPtr project =
      readUnvalidated("<md:device/><md:sdfs/><md:sfcs><md:sfc md:id=\"one\" md:protected=\"0\">"
                      "<md:sfcSequence/></md:sfc><md:sfc md:id=\"two\" md:protected=\"0\">"
                      "<md:sfcSequence/></md:sfc></md:sfcs>");
  EXPECT_EQ(1u, project->getSFCModelCount());
  EXPECT_TRUE(log.contains("Skipping a second chart"));
}

// The ids "t" and "T" count as the same, so ids are compared without regard to case, and a jump
// shares them with the transitions. The md:dest of the jump is a reference and does not count as
// another use of the id.
TEST_F(ProjectReaderTest, DuplicateIdsAreLogged) {
  read("<md:device/><md:sdfs/><md:sfcs><md:sfc md:id=\"chart\" md:protected=\"0\"><md:sfcSequence>"
       "<md:sfcTransition md:id=\"t\" md:guard=\"true\"/><md:sfcJump md:id=\"T\" md:dest=\"t\"/>"
       "<md:sfcTransition md:id=\"other\" md:guard=\"true\"/>"
       "</md:sfcSequence></md:sfc></md:sfcs>");
  // If the check fails, the first logged text is shown; the test for an empty list comes first
  // because front() must not be called on one.
  EXPECT_TRUE(log.contains("Duplicate id \"T\"")) << (log.texts().empty() ? "" : log.texts().front());
  EXPECT_FALSE(log.contains("Duplicate id \"other\""));
  EXPECT_FALSE(log.contains("Duplicate id \"chart\""));
}

TEST_F(ProjectReaderTest, StepsWithoutTimeSliceGetTheDefault) {
  const std::string file = (folder / "steps.vtp2").string();
  {
    std::ofstream out(file, std::ios::binary);
    out << projecttest::document(
        "<md:device/><md:sdfs/><md:sfcs><md:sfc md:id=\"c\" md:protected=\"0\">"
        "<md:sfcSequence><md:sfcSimple md:id=\"a\" md:name=\"A\"/>"
        "<md:sfcTransition md:id=\"t\" md:guard=\"true\"/>"
        "<md:sfcSimple md:id=\"b\" md:name=\"B\"><md:timeslice md:sec=\"2\" md:nsec=\"5\"/>"
        "</md:sfcSimple></md:sfcSequence></md:sfc></md:sfcs>");
  }
  // No time slice is passed, so ProjectFile::read() uses its own default, which step "a" then
  // receives.
  const ProjectPtr project = morlin::model::ProjectFile::read(file, session);
  ASSERT_EQ(1u, project->getSFCModelCount());
  const auto chart = Project::sfcModelFromIterator(project->getSFCModelsBegin());
  const auto first = boost::dynamic_pointer_cast<morlin::sfc::SFCSimple>(chart->getRootItem());
  ASSERT_TRUE(first);
  EXPECT_EQ(0, first->getTimeSlice().getSec());
  EXPECT_EQ(10000000, first->getTimeSlice().getNanoSec());
  // The transition stands between the two steps, so the second step is two places on: a, t, b.
  const auto second = boost::dynamic_pointer_cast<morlin::sfc::SFCSimple>(first->getNext()->getNext());
  ASSERT_TRUE(second);
  EXPECT_EQ(2, second->getTimeSlice().getSec());
  EXPECT_EQ(5, second->getTimeSlice().getNanoSec());
}

// A negative default slice gives steps without a slice of their own 0, as new steps get.
TEST_F(ProjectReaderTest, ANegativeDefaultTimeSliceGivesZero) {
  const std::string file = (folder / "negative.vtp2").string();
  {
    std::ofstream out(file, std::ios::binary);
    out << projecttest::document("<md:device/><md:sdfs/><md:sfcs><md:sfc md:id=\"c\" md:protected=\"0\">"
                                 "<md:sfcSequence><md:sfcSimple md:id=\"a\" md:name=\"A\"/>"
                                 "</md:sfcSequence></md:sfc></md:sfcs>");
  }
  // Passes a negative default where the test above leaves it out. Step "a" has no slice of its
  // own, so the value reaches it and has to come out as 0.
  const ProjectPtr project = morlin::model::ProjectFile::read(file, session, util::XTime(-2.5));
  ASSERT_EQ(1u, project->getSFCModelCount());
  const auto chart = Project::sfcModelFromIterator(project->getSFCModelsBegin());
  const auto read = boost::dynamic_pointer_cast<morlin::sfc::SFCSimple>(chart->getRootItem());
  ASSERT_TRUE(read);
  // The second way to a step, creating it in the chart. This value is negative by less than a
  // second, so it has to be caught although it has no whole seconds.
  const auto added = morlin::sfc::SFCSimple::create(chart, util::XTime(-0.001));
  for (const auto& step : {read, added}) {
    EXPECT_EQ(0, step->getTimeSlice().getSec());
    EXPECT_EQ(0, step->getTimeSlice().getNanoSec());
  }
  // Values that are not negative must pass unchanged, here the 0.25 s.
  EXPECT_EQ(util::XTime(0.25).getNanoSec(),
            morlin::model::TimeSlice::nonNegative(util::XTime(0.25)).getNanoSec());
}

// Another project's diagrams: "Drive" uses Camera twice and Lamp (of a type not installed), the
// generic instance and a global variable; "Watch" reads two global variables.
const std::string otherProject =
    "<md:variables><md:variable var:type=\"int\" var:varname=\"speed\"><var:default var:val=\"5\"/>"
    "</md:variable><md:variable var:type=\"string\" var:varname=\"label\"/>"
    "<md:variable var:type=\"quaternion\" var:varname=\"odd\"><var:default var:val=\"1\"/></md:variable>"
    "</md:variables>"
    "<md:device><md:instance md:deviceType=\"Test Camera\" md:instanceName=\"Camera\"/>"
    "<md:instance md:deviceType=\"Generic\" md:instanceName=\"Blocks\"/>"
    "<md:instance md:deviceType=\"MyFuncBlocks\" md:instanceName=\"Mine\"/>"
    "<md:instance md:deviceType=\"Uninstalled\" md:instanceName=\"Lamp\"/></md:device><md:utspecs/>"
    "<md:sdfs><md:sdf md:name=\"Drive\"><md:units>"
    "<md:unit md:name=\"a\" md:deviceInstanceName=\"Camera\"/><md:unit md:name=\"b\" "
    "md:deviceInstanceName=\"Blocks\"/>"
    "<md:unit md:name=\"c\" md:deviceInstanceName=\"Camera\"/><md:unit md:name=\"d\" "
    "md:deviceInstanceName=\"Lamp\"/>"
    "<md:unit md:name=\"speed\" md:deviceInstanceName=\"Variables\"/></md:units></md:sdf>"
    "<md:sdf md:name=\"Watch\"><md:units><md:unit md:name=\"label\" md:deviceInstanceName=\"Variables\"/>"
    "<md:unit md:name=\"undeclared\" md:deviceInstanceName=\"Variables\"/>"
    "<md:unit md:name=\"odd\" md:deviceInstanceName=\"Variables\"/>"
    "<md:unit md:name=\"\" md:deviceInstanceName=\"Variables\"/></md:units></md:sdf></md:sdfs><md:sfcs/>";

TEST_F(ProjectReaderTest, ListsTheDiagramsAndDevicesOfAnotherProject) {
  DOMElement* const root = parseUnvalidated(projecttest::document(otherProject));
  ProjectReader::SDFDeviceMap sdfs;
  ProjectReader::DeviceTypeMap devices;
  // The stale entry serves twice: it has to survive the calls with a null map, and it has to be
  // gone after the full call, which gives 2 diagrams and not 3.
  sdfs.insert(util::XmlString("stale"), tyk::core::List<util::XmlString>());
  ProjectReader::getSDFsAndDevs(root, &sdfs, nullptr, session);
  ProjectReader::getSDFsAndDevs(root, nullptr, &devices, session);
  EXPECT_EQ(1, sdfs.size()) << "a null map leaves both untouched";
  EXPECT_TRUE(devices.isEmpty());

  ProjectReader::getSDFsAndDevs(root, &sdfs, &devices, session);
  EXPECT_EQ(2, sdfs.size());
  // Of the five units in "Drive", two use Camera and count once. Blocks is generic, Lamp has a
  // type that is not installed, and "speed" belongs to the variables, so none of these is listed.
  const tyk::core::List<util::XmlString> drive = sdfs.value(util::XmlString("Drive"));
  ASSERT_EQ(1, drive.size()) << "each installed, non-generic instance once";
  EXPECT_EQ(util::XmlString("Camera"), drive.at(0));
  // "Watch" uses nothing but variables. It still has an entry of its own, as the size of 2 above
  // shows, with an empty list.
  EXPECT_TRUE(sdfs.value(util::XmlString("Watch")).isEmpty());
  EXPECT_EQ(2, devices.size()) << "the generic instance and MyFuncBlocks are left out";
  EXPECT_EQ(util::XmlString("Test Camera"), devices.value(util::XmlString("Camera")));
  // The device map takes Lamp although its type is not installed, so a caller can see which type
  // is lacking. The lists per diagram leave it out.
  EXPECT_EQ(util::XmlString("Uninstalled"), devices.value(util::XmlString("Lamp")));
}

TEST_F(ProjectReaderTest, ListsTheGlobalVariablesChosenDiagramsUse) {
  DOMElement* const root = parseUnvalidated(projecttest::document(otherProject));
  tyk::core::List<util::XmlString> names;
  // With "Drive" alone just "speed" is used; the other variables of the file must not appear.
  names.append(util::XmlString("Drive"));
  ProjectReader::UsedVariableMap used = ProjectReader::getUsedVars(root, names);
  ASSERT_EQ(1, used.size());
  // Each entry is a pair: the type id comes first and the initial value second.
  EXPECT_EQ(util::XmlString("int16"), used.value(util::XmlString("speed")).first) << "deprecated name mapped";
  EXPECT_EQ(5, used.value(util::XmlString("speed")).second.toInt());

  names.append(util::XmlString("Watch"));
  used = ProjectReader::getUsedVars(root, names);
  // "Watch" adds "label" and "undeclared" to "speed". Its unit "odd" is dropped for its unknown
  // type, and the unit with the empty name adds nothing.
  EXPECT_EQ(3, used.size());
  EXPECT_EQ(util::XmlString("string"), used.value(util::XmlString("label")).first);
  EXPECT_TRUE(used.value(util::XmlString("label")).second.isEmpty()) << "no initial value in the file";
  EXPECT_TRUE(used.contains(util::XmlString("undeclared")));
  // A variable that is used but not declared in the file stays in the result with an empty type,
  // so a caller can tell it from one that is not used. Project::create, by contrast, throws on an
  // unknown type where this function skips the variable.
  EXPECT_TRUE(used.value(util::XmlString("undeclared")).first.isEmpty());
  EXPECT_FALSE(used.contains(util::XmlString("odd"))) << "a value of an unknown type is skipped";
  EXPECT_TRUE(log.contains("Skipping global variable \"odd\""));
}

TEST_F(ProjectReaderTest, ImportOperationsNeedTheirContainers) {
  struct Case {
    std::string body;
    const char* message;
  };
  // In the third case both outer containers exist and the error comes from within a diagram, so a
  // diagram without md:units is refused and not taken as empty.
  const Case cases[] = {
      {"<md:sdfs/>", "Error fetching child element 'md:device'."},
      {"<md:device/>", "Error fetching child element 'md:sdfs'."},
      {"<md:device/><md:sdfs><md:sdf md:name=\"Drive\"/></md:sdfs>",
       "Error fetching child element 'md:units'."},
  };
  for (const Case& c : cases) {
    // New maps for each case, so nothing from one failed call is carried into the next.
    ProjectReader::SDFDeviceMap sdfs;
    ProjectReader::DeviceTypeMap devices;
    try {
      ProjectReader::getSDFsAndDevs(parseUnvalidated(projecttest::document(c.body)), &sdfs, &devices,
                                    session);
      ADD_FAILURE() << c.message;
    } catch (const util::ErrorFetchingChildElementException& e) {
      EXPECT_EQ(std::string(c.message), e.what());
    }
  }
  tyk::core::List<util::XmlString> names;
  // The list of names is empty, yet the call still throws: the document is checked even when no
  // diagram was chosen.
  EXPECT_THROW(ProjectReader::getUsedVars(parseUnvalidated(projecttest::document("<md:sdfs/>")), names),
               util::ErrorFetchingChildElementException);
}

} // namespace
