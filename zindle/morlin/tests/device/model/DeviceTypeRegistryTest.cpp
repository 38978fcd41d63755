/*
 * Exercises the device type registry in two ways: with types built in memory, and with description
 * files written to a temporary folder and loaded from there. Both fixtures work on the one
 * process-wide registry, so they empty it with init() before and after a test; the load fixture
 * also attaches an observer that has to be detached again. The in-memory tests call single steps,
 * such as adding, renaming, resolving references and checking resources. The load tests run these
 * steps together through loadDeviceTypes and compare the registered ids, the announced ids and the
 * logged problems. Lists of registered ids are expected in id order, because they are read by
 * walking the XML id map.
 */
#include <fstream>
#include <string>
#include <vector>

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include "DeviceDescriptionTestSupport.h"
#include "ModelTestSupport.h"
#include "morlin/device/model/DeviceTypeRegistry.h"

namespace {

using namespace morlin::device::model;
using modeltest::LogCapture;

/// The type of a sub-device entry; null when unresolved or absent.
DeviceTypePtr subdevice(const DeviceTypePtr& type, const char* instanceName) {
  // The iterator has to be checked against end() before an entry is read from it. An absent name
  // and an unresolved reference both come out as null, so a null result does not tell which of the
  // two it was.
  const auto it = type->subdevices().find(instanceName);
  return it == type->subdevices().end() ? DeviceTypePtr()
                                        : DeviceTypeSubdevices::subdeviceTypeFromIterator(it);
}

/// Tests on the process-wide registry, emptied before and after each.
class DeviceTypeRegistryTest : public ::testing::Test {
protected:
  // A type left by an earlier test in the same process would make the next add of that id a
  // refused duplicate.
  void SetUp() override { DeviceTypeRegistry::init(); }
  void TearDown() override { DeviceTypeRegistry::init(); }

  // Bound when the fixture is constructed, before SetUp runs, and used again after later init()
  // calls. The tests therefore count on init() emptying this same object in place and not putting
  // another one there.
  DeviceTypeRegistry& registry = *DeviceTypeRegistry::singleton();

  // Builds a type without registering it. The file name is made from the id, "Robot" giving
  // "Robot.xml", but no such file is written.
  DeviceTypePtr make(const char* xmlId, const char* folder = "/devices") {
    return DeviceType::create(xmlId, folder, std::string(xmlId) + ".xml");
  }
  DeviceTypePtr add(const char* xmlId, const char* folder = "/devices") {
    const DeviceTypePtr type = make(xmlId, folder);
    // A value-returning function cannot use ASSERT_TRUE, which leaves by a plain return. The type
    // is therefore handed back even if it was refused, with the failure recorded.
    EXPECT_TRUE(registry.addDeviceType(type->getId(), type->getXmlId(), type));
    return type;
  }
  std::vector<std::string> registered() const {
    std::vector<std::string> ids;
    // Gives the ids in the order of the map, not in the order the types were added.
    for (auto it = registry.getByXmlIdBegin(); it != registry.getByXmlIdEnd(); ++it) {
      ids.push_back(it->first.toStdString());
    }
    return ids;
  }
  // Hides the free function of the same name inside this fixture's tests and gives the same
  // answers.
  static DeviceTypePtr subdevice(const DeviceTypePtr& type, const char* instanceName) {
    const auto it = type->subdevices().find(instanceName);
    return it == type->subdevices().end() ? DeviceTypePtr()
                                          : DeviceTypeSubdevices::subdeviceTypeFromIterator(it);
  }
};

TEST_F(DeviceTypeRegistryTest, RegistersUnderBothKeysOnce) {
  const DeviceTypePtr robot = add("Robot");
  EXPECT_EQ(robot, registry.getByXmlId("Robot"));
  EXPECT_EQ(robot, registry.getById(robot->getId()));
  // Lookup by XML id tells upper from lower case.
  EXPECT_FALSE(registry.getByXmlId("robot"));

  // Carries the known XML id but a new id of its own, as create() gives out a fresh one; the
  // attempt after it has the known id under a new XML id. A clash on either key refuses the whole
  // registration, so the checks below find nothing under the key that was free.
  const DeviceTypePtr again = make("Robot");
  EXPECT_FALSE(registry.addDeviceType(again->getId(), again->getXmlId(), again));
  EXPECT_FALSE(registry.addDeviceType(robot->getId(), "Other", robot));
  EXPECT_EQ(robot, registry.getByXmlId("Robot"));
  EXPECT_FALSE(registry.getById(again->getId()));
  EXPECT_FALSE(registry.getByXmlId("Other"));
  EXPECT_EQ(1u, registry.size());

  DeviceTypeRegistry::init();
  EXPECT_EQ(0u, registry.size());
  EXPECT_FALSE(registry.getByXmlId("Robot"));
}

TEST_F(DeviceTypeRegistryTest, PluginKindsAreTheDeviceOnes) {
  // Compared as a whole set, so a kind added to or dropped from the registry's list needs a change
  // here too.
  EXPECT_EQ((std::set<util::XmlString>{"dialog", "simulation", "toolbar"}),
            DeviceTypeRegistry::pluginTypes());
}

TEST_F(DeviceTypeRegistryTest, RenameToATakenIdChangesNothing) {
  const DeviceTypePtr robot = add("Robot");
  const DeviceTypePtr camera = add("Camera");
  EXPECT_FALSE(registry.renameDeviceType(robot, "Camera"));
  // The type's own present id counts as taken as well, so a rename to the same name returns false.
  EXPECT_FALSE(registry.renameDeviceType(robot, "Robot"));
  EXPECT_EQ("Robot", robot->getXmlId().toStdString());
  EXPECT_EQ("Camera", camera->getXmlId().toStdString());
  EXPECT_EQ(robot, registry.getByXmlId("Robot"));
  EXPECT_EQ(camera, registry.getByXmlId("Camera"));

  // With a free id, the type's XML id and its key in the XML id map change together. The id stays
  // the same, so getById still finds the type.
  EXPECT_TRUE(registry.renameDeviceType(robot, "Rover"));
  EXPECT_EQ("Rover", robot->getXmlId().toStdString());
  EXPECT_EQ(robot, registry.getByXmlId("Rover"));
  EXPECT_FALSE(registry.getByXmlId("Robot"));
  EXPECT_EQ(robot, registry.getById(robot->getId()));
}

TEST_F(DeviceTypeRegistryTest, RenamingAnUnregisteredTypeMovesNoEntry) {
  const DeviceTypePtr robot = add("Robot");
  // Without an argument clone() keeps the XML id. The draft is thus called "Robot" while the
  // registry holds a different object under that name, and a rename that went by the name alone
  // would take out robot's entry.
  const DeviceTypePtr draft = robot->clone();
  EXPECT_TRUE(registry.renameDeviceType(draft, "Draft"));
  EXPECT_EQ("Draft", draft->getXmlId().toStdString());
  // The registered type of the draft's former name stays where it was.
  EXPECT_EQ(robot, registry.getByXmlId("Robot"));
  EXPECT_FALSE(registry.getByXmlId("Draft"));
  EXPECT_EQ((std::vector<std::string>{"Robot"}), registered());
}

TEST_F(DeviceTypeRegistryTest, ReferencesResolveToTheRegisteredObjectItself) {
  const DeviceTypePtr wheel = add("Wheel");
  const DeviceTypePtr cart = make("Cart");
  const DeviceTypePtr robot = make("Robot");
  // A null type makes the entry an open reference: it has only the type id and the instance name
  // until it is resolved.
  cart->addSubdevice("Wheel", DeviceTypePtr(), "front");
  robot->addSubdevice("Wheel", DeviceTypePtr(), "left");
  LogCapture log;
  EXPECT_TRUE(cart->resolveSubdeviceReferences(registry));
  EXPECT_TRUE(robot->resolveSubdeviceReferences(registry));
  EXPECT_EQ(wheel, subdevice(cart, "front"));
  EXPECT_EQ(wheel, subdevice(robot, "left"));
  // Resolved entries are only walked again.
  DeviceTypeRegistry::init();
  // The registry is empty by now, so looking up "Wheel" again would fail. The true result shows
  // that a filled entry does not depend on the registry any more.
  EXPECT_TRUE(robot->resolveSubdeviceReferences(registry));
  EXPECT_EQ(wheel, subdevice(robot, "left"));
  EXPECT_TRUE(log.messages().empty());
}

TEST_F(DeviceTypeRegistryTest, AnOpenReferenceFailsOnlyItsOwnType) {
  const DeviceTypePtr arm = make("Arm", "/devices/arm");
  arm->addSubdevice("Gripper", DeviceTypePtr(), "hand");
  const DeviceTypePtr robot = make("Robot");
  robot->addSubdevice("Arm", arm, "arm");
  LogCapture log;
  EXPECT_FALSE(arm->resolveSubdeviceReferences(registry));
  // The message gives the folder passed to create(), without the file name "Arm.xml".
  EXPECT_EQ((std::vector<std::string>{"Unable to resolve subdevice reference \"Gripper\" for device \"Arm\" "
                                      "defined in \"/devices/arm\"!"}),
            log.texts());
  // Without this the count below would include the message of the first call and be 2.
  log.clear();
  // Found below a sub-device that is present: logged there, the outer type stays valid.
  EXPECT_TRUE(robot->resolveSubdeviceReferences(registry));
  EXPECT_EQ(1u, log.texts().size());
  EXPECT_FALSE(subdevice(arm, "hand"));
}

TEST_F(DeviceTypeRegistryTest, AReferenceThatWouldContainItselfStaysOpen) {
  // Registered under the very id it refers to, so the lookup can succeed. What keeps the entry
  // open is the rule against containment, not a missing type.
  const DeviceTypePtr loop = add("Loop");
  loop->addSubdevice("Loop", DeviceTypePtr(), "self");
  const DeviceTypePtr a = add("A");
  const DeviceTypePtr b = add("B");
  a->addSubdevice("B", DeviceTypePtr(), "b");
  b->addSubdevice("A", DeviceTypePtr(), "a");
  LogCapture log;
  EXPECT_FALSE(loop->resolveSubdeviceReferences(registry));
  EXPECT_FALSE(subdevice(loop, "self"));
  EXPECT_TRUE(
      log.contains("Subdevice reference \"Loop\" for device \"Loop\" would make the device contain itself!"));
  // Here the order of the calls decides which entry is filled. Once a contains b, the reference
  // from b back to a would close the ring, so that one stays open and b reports failure.
  EXPECT_TRUE(a->resolveSubdeviceReferences(registry));
  EXPECT_EQ(b, subdevice(a, "b"));
  EXPECT_FALSE(b->resolveSubdeviceReferences(registry));
  EXPECT_FALSE(subdevice(b, "a"));
}

TEST_F(DeviceTypeRegistryTest, ResolvingRemovesTypesWithOpenReferences) {
  const DeviceTypePtr arm = add("Arm");
  arm->addSubdevice("Gripper", DeviceTypePtr(), "hand");
  const DeviceTypePtr robot = add("Robot");
  robot->addSubdevice("Arm", DeviceTypePtr(), "arm");
  add("Wheel");
  LogCapture log;
  // The pass goes on past a failure and returns false because of Arm. Robot's entry can be filled
  // only while Arm is still registered, so Arm must not be taken out before Robot has been
  // resolved.
  EXPECT_FALSE(registry.resolveDeviceReferences());
  EXPECT_EQ((std::vector<std::string>{"Robot", "Wheel"}), registered());
  // The removal has to cover both keys, as the list above only shows the XML id map.
  EXPECT_FALSE(registry.getById(arm->getId()));
  // The referring type keeps the removed type as its sub-device, and the next pass succeeds.
  EXPECT_EQ(arm, subdevice(robot, "arm"));
  EXPECT_TRUE(log.contains("Removing device \"Arm\" due to unresolvable subdevices."));
  // Arm's "Gripper" is still open, but it now lies below a filled entry of Robot, where it does
  // not count against Robot.
  EXPECT_TRUE(registry.resolveDeviceReferences());
  EXPECT_EQ((std::vector<std::string>{"Robot", "Wheel"}), registered());
}

TEST_F(DeviceTypeRegistryTest, ResourcesTwiceInOneTreeAreFound) {
  const DeviceTypePtr left = add("LeftWheel");
  left->addResourceItem("motor", "left", 0, 1);
  const DeviceTypePtr right = add("RightWheel");
  // The address differs from the left wheel's, 1 against 0. Only class and name make two resources
  // the same.
  right->addResourceItem("motor", "left", 1, 1);
  const DeviceTypePtr robot = add("Robot");
  robot->addSubdevice("LeftWheel", left, "a");
  robot->addSubdevice("RightWheel", right, "b");
  LogCapture log;
  // All three types are registered, but each wheel's own tree holds the pair once. Just the
  // robot's tree brings the two together, hence a single message.
  EXPECT_FALSE(registry.checkDoubleResources());
  EXPECT_EQ((std::vector<std::string>{"Resource name \"left\" of class \"motor\" defined more than once!"}),
            log.texts());
  // The check only reports; it takes no type out of the registry.
  EXPECT_EQ(3u, registry.size());
}

TEST_F(DeviceTypeRegistryTest, ResourceCheckCases) {
  // Each inner list of `subdevices` becomes one part with those class and name pairs, while `own`
  // goes to the robot itself. With `deep` set the parts hang below an extra body. `ok` is both the
  // expected result and whether the log has to stay empty.
  struct Case {
    const char* what;
    std::vector<std::vector<std::pair<const char*, const char*>>> subdevices;
    std::vector<std::pair<const char*, const char*>> own;
    bool deep;
    bool ok;
  };
  // The glued case guards against comparing joined texts: "ab" with "c" and "a" with "bc" both
  // read "abc" but are different pairs. The expected failures are the cases where two sibling
  // sub-devices have the same pair. A repeat inside one type, or between the robot and its part,
  // is accepted.
  const Case cases[] = {
      {"distinct resources", {{{"motor", "left"}}, {{"motor", "right"}}}, {}, false, true},
      {"glued texts alike", {{{"ab", "c"}}, {{"a", "bc"}}}, {}, false, true},
      {"same pair in two sub-devices", {{{"motor", "left"}}, {{"motor", "left"}}}, {}, false, false},
      {"same pair twice in one sub-device", {{{"motor", "left"}, {"motor", "left"}}}, {}, false, true},
      {"own resource equals a sub-device's", {{{"motor", "left"}}}, {{"motor", "left"}}, false, true},
      {"own resources twice", {}, {{"led", "a"}, {"led", "a"}}, false, true},
      {"same pair two levels down", {{{"motor", "left"}}, {{"motor", "left"}}}, {}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case adds a type called "Robot", which would be refused as a duplicate from the second
    // case on if the registry were not emptied here.
    DeviceTypeRegistry::init();
    const DeviceTypePtr robot = add("Robot");
    DeviceTypePtr holder = robot;
    // The body and the parts are made but not registered, so the check can reach them only by
    // going down from the robot. For the last case that means two levels: robot, body, part.
    if (c.deep) {
      holder = make("Body");
      robot->addSubdevice("Body", holder, "body");
    }
    int index = 0;
    for (const auto& resources : c.subdevices) {
      // Gives Part0, Part1 and so on, used as type id and as instance name. The names have to
      // differ, since a second sub-device under the same instance name would replace the first.
      const std::string name = "Part" + std::to_string(index++);
      const DeviceTypePtr part = make(name.c_str());
      for (const auto& resource : resources) {
        part->addResourceItem(resource.first, resource.second, 0, 1);
      }
      holder->addSubdevice(name, part, name);
    }
    for (const auto& resource : c.own) {
      robot->addResourceItem(resource.first, resource.second, 0, 1);
    }
    LogCapture log;
    EXPECT_EQ(c.ok, registry.checkDoubleResources());
    EXPECT_EQ(c.ok, log.messages().empty());
  }
}

TEST_F(DeviceTypeRegistryTest, ResourceCheckCollectsTheTreesResources) {
  const DeviceTypePtr wheel = make("Wheel");
  wheel->addResourceItem("motor", "left", 0, 1);
  const DeviceTypePtr robot = make("Robot");
  robot->addResourceItem("led", "front", 0, 1);
  robot->addResourceItem("led", "front", 0, 1);
  robot->addSubdevice("Wheel", wheel, "w");
  robot->addSubdevice("Camera", DeviceTypePtr(), "eye");
  // The set receives its ordering function at construction. It belongs to the caller, and the
  // recursive check fills it.
  DeviceTypeRegistry::ResourceSet resources(&deviceResourceCompare);
  LogCapture log;
  EXPECT_TRUE(registry.checkDoubleResourcesRec(robot, resources));
  // Three resources were added: led/front twice on the robot and motor/left on the wheel. The
  // equal pair is held once, which leaves 2.
  EXPECT_EQ(2u, resources.size());
  // An open reference is logged and passed over, and the result above is still true.
  EXPECT_EQ(
      (std::vector<std::string>{
          "Skipping resource check for invalid subdevice reference \"Camera\" in device type \"Robot\"!"}),
      log.texts());
}

TEST_F(DeviceTypeRegistryTest, AMissingFolderIsPassedOverSilently) {
  modeltest::RecordingObserver observer;
  registry.registerObserver(&observer);
  LogCapture log;
  registry.loadDeviceTypes("/nonexistent/device/folder");
  registry.loadDeviceTypes("");
  EXPECT_EQ(0u, registry.size());
  EXPECT_TRUE(log.messages().empty());
  EXPECT_TRUE(observer.records().empty());
  // The observer lives in this function while the registry outlives it, so it must be detached
  // before the return. The checks above are EXPECT and not ASSERT, which means a failing one
  // cannot skip this line.
  registry.deregisterObserver(&observer);
}

/// A temporary folder to which tests write description files.
class DeviceFolder : public unittest::TempFolder {
public:
  std::string text() const { return path().string(); }

  /// Writes a description of the type `id` with the given content to the relative path.
  void device(const std::string& relative, const std::string& id, const std::string& content = "") const {
    // The id goes into the attribute as it stands, so it must be free of quotes and markup
    // characters.
    write(relative, devicetest::description("dev:id=\"" + id + "\"", content));
  }
  void write(const std::string& relative, const std::string& text) const {
    const boost::filesystem::path file = path() / relative;
    // Lets a test name a nested path such as "sensors/deeper/still/lidar.xml" without making its
    // folders first.
    boost::filesystem::create_directories(file.parent_path());
    // The stream is a temporary that is closed at the end of the statement, so the file is
    // complete before a test loads the folder. Binary mode writes the text byte for byte.
    std::ofstream(file.string(), std::ios::binary) << text;
  }
};

/// dev:inputs with one input of that data type and name.
std::string input(const char* type, const char* name) {
  // The prefixes are used here but not declared, so the fragment works only inside text that
  // declares them.
  return std::string("<dev:inputs><dev:input var:type=\"") + type + "\" var:varname=\"" + name +
         "\"/></dev:inputs>";
}

/// dev:subdevices with one reference to the type `id` under the instance name.
std::string reference(const char* id, const char* instanceName) {
  return std::string("<dev:subdevices><dev:deviceref dev:id=\"") + id + "\" dev:instanceName=\"" +
         instanceName + "\"/></dev:subdevices>";
}

// Returns the bare element; the caller puts the dev:provides around it.
std::string resourceElement(const char* className, const char* name) {
  return std::string("<dev:resource dev:class=\"") + className + "\" dev:name=\"" + name + "\"/>";
}

/// Folder loads on the process-wide registry with the value catalogue; the registry's announcements
/// and the log are recorded.
class DeviceTypeRegistryLoadTest : public modeltest::ValuesCatalogueTest {
protected:
  void SetUp() override {
    modeltest::ValuesCatalogueTest::SetUp();
    DeviceTypeRegistry::init();
    // Attached after the registry has been emptied, so that the records start with what the test
    // itself does.
    registry.registerObserver(&observer);
  }
  void TearDown() override {
    // The observer is a member of the fixture and goes away with it, while the registry stays. It
    // has to be detached first.
    registry.deregisterObserver(&observer);
    DeviceTypeRegistry::init();
  }

  /// The XML ids announced with REGISTRY_CHANGED by the registry, in order.
  std::vector<std::string> announced() const {
    std::vector<std::string> ids;
    for (const auto& record : observer.records()) {
      // These checks run on each call, so a test that compares announced ids also verifies the
      // role and the source of every record.
      EXPECT_EQ(morlin::observer::REGISTRY_CHANGED, record.role);
      EXPECT_EQ(&registry, record.source);
      ids.push_back(record.payload.get<util::XmlString>().toStdString());
    }
    return ids;
  }
  std::vector<std::string> registered() const {
    std::vector<std::string> ids;
    for (auto it = registry.getByXmlIdBegin(); it != registry.getByXmlIdEnd(); ++it) {
      ids.push_back(it->first.toStdString());
      // Cross-checks the two maps: what is listed under an XML id must be the same object as the
      // one found by its id.
      EXPECT_EQ(it->second, registry.getById(it->second->getId()));
    }
    return ids;
  }
  std::vector<std::string> problems() const { return unittest::problems(log); }

  DeviceTypeRegistry& registry = *DeviceTypeRegistry::singleton();
  modeltest::RecordingObserver observer;
  DeviceFolder folder;
  LogCapture log;
};

TEST_F(DeviceTypeRegistryLoadTest, LoadsEveryXmlFileBelowTheFolder) {
  folder.device("robot.xml", "Robot");
  folder.device("sensors/camera.xml", "Camera");
  folder.device("sensors/deeper/still/lidar.xml", "Lidar");
  // A leading dot rules out folders, not files: this file is loaded, while those in ".git" and
  // "sensors/.cache" are not. The ending must be exactly ".xml", so "capitals.XML" and
  // "backup.xml.bak" are left out. "folder.xml" is a directory and is entered like any other. Of
  // the ten files five remain.
  folder.device(".hidden.xml", "Dotted");
  folder.device("folder.xml/inside.xml", "Inside");
  folder.device("capitals.XML", "Capitals");
  folder.device("backup.xml.bak", "Backup");
  folder.device("noextension", "NoExtension");
  folder.device(".git/skipped.xml", "InDotFolder");
  folder.device("sensors/.cache/skipped.xml", "InDeeperDotFolder");
  registry.loadDeviceTypes(folder.path());
  const std::vector<std::string> expected = {"Camera", "Dotted", "Inside", "Lidar", "Robot"};
  EXPECT_EQ(expected, registered());
  // Within one load the announcements come in id order and not in file order: "Dotted" comes
  // second although its file is ".hidden.xml".
  EXPECT_EQ(expected, announced());
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(problems().empty()) << problems().front();

  const DeviceTypePtr camera = registry.getByXmlId("Camera");
  // The path is the folder the file lies in, not the one handed to the load.
  EXPECT_EQ(folder.path() / "sensors", camera->path());
  EXPECT_EQ("camera.xml", camera->fileName().string());
  // A type fresh from create() has no plugin info, whereas a loaded one does.
  ASSERT_TRUE(camera->getPluginInfo());

  // Loading the folder again registers nothing new and announces nothing.
  observer.clear();
  log.clear();
  registry.loadDeviceTypes(folder.path());
  EXPECT_EQ(expected, registered());
  EXPECT_TRUE(announced().empty());
  // The files are read again and each of the five types is refused as a duplicate, which gives one
  // problem apiece.
  EXPECT_EQ(5u, problems().size());
}

// Two links back to a parent would make paths grow as 2^depth; each folder is scanned once.
TEST_F(DeviceTypeRegistryLoadTest, LinksBackToParentsAreScannedOnce) {
  folder.device("robot.xml", "Robot");
  folder.device("sensors/camera.xml", "Camera");
  // A relative target is taken from the folder that holds the link. ".." in sensors therefore
  // leads to the top folder, and the third link reaches the same place by its full path.
  boost::filesystem::create_symlink("..", folder.path() / "sensors" / "up");
  boost::filesystem::create_symlink("..", folder.path() / "sensors" / "again");
  boost::filesystem::create_symlink(folder.path(), folder.path() / "sensors" / "absolute");
  registry.loadDeviceTypes(folder.path());
  const std::vector<std::string> expected = {"Camera", "Robot"};
  EXPECT_EQ(expected, registered());
  EXPECT_EQ(expected, announced());
  // A second scan of either file would also show up here, as a duplicate ID warning.
  EXPECT_TRUE(problems().empty()) << problems().front();
}

TEST_F(DeviceTypeRegistryLoadTest, TheFirstOfTwoEqualIdsWins) {
  // The input's name tells which file the surviving type came from. The expected result rests on
  // a.xml being loaded before b.xml.
  folder.device("a.xml", "Robot", input("int16", "first"));
  folder.device("b.xml", "Robot", input("int16", "second"));
  registry.loadDeviceTypes(folder.path());
  EXPECT_EQ((std::vector<std::string>{"Robot"}), announced());
  EXPECT_TRUE(registry.getByXmlId("Robot")->getInputType("first"));
  EXPECT_EQ((std::vector<std::string>{"Could not register device \"Robot\" : duplicate ID."}), problems());
  EXPECT_EQ(tessil::Log::VerbosityWarning, log.messages().back().first);
}

TEST_F(DeviceTypeRegistryLoadTest, AnErrorInsideADescriptionSkipsOnlyThatFile) {
  folder.device("a.xml", "Broken", input("nope", "x"));
  // The name "speed" is used for an input and again for a configuration variable, which share one
  // set of names.
  folder.device("b.xml", "Twice",
                input("int16", "speed") +
                    "<dev:config><dev:configvar var:type=\"float\" var:varname=\"speed\"/></dev:config>");
  folder.device("c.xml", "Robot");
  registry.loadDeviceTypes(folder.path());
  EXPECT_EQ((std::vector<std::string>{"Robot"}), registered());
  EXPECT_EQ((std::vector<std::string>{"Robot"}), announced());
  const std::vector<std::string> lines = problems();
  ASSERT_EQ(2u, lines.size());
  // The prefix gives only the folder, so the lines are told apart by the text after it and by
  // their order, a.xml before b.xml.
  const std::string prefix = "Error loading device type from \"" + folder.text() + "\": ";
  // 45 is the length of the expected text after the prefix, from "There" to the closing quote.
  // Whatever follows it in the line is not compared, and a change to the text needs a change to
  // the number.
  EXPECT_EQ(prefix + "There is no mapping for type with name \"nope\"",
            lines[0].substr(0, prefix.size() + 45));
  EXPECT_EQ(prefix + "Could not add variable speed. Device variable names must be unique!", lines[1]);
}

TEST_F(DeviceTypeRegistryLoadTest, AFileThatDoesNotParseIsSkippedWithOneError) {
  // The element is never closed, so this text is not well-formed XML. The next file is well-formed
  // but contains an element that is not accepted.
  folder.write("a.xml", "<dev:device xmlns:dev=\"http://vantel.invalid/schema/device\" dev:id=\"Cut\">");
  folder.device("b.xml", "Invalid", "<dev:unknown/>");
  folder.device("c.xml", "Robot");
  registry.loadDeviceTypes(folder.path());
  EXPECT_EQ((std::vector<std::string>{"Robot"}), registered());
  EXPECT_EQ((std::vector<std::string>{"Robot"}), announced());
  const std::vector<std::string> lines = problems();
  ASSERT_EQ(2u, lines.size());
  // A parse failure is reported differently from an error met while building the type: without
  // that prefix, but with the name of the file.
  EXPECT_EQ(std::string::npos, lines[0].find("Error loading device type")) << lines[0];
  EXPECT_NE(std::string::npos, lines[0].find("a.xml")) << lines[0];
  EXPECT_NE(std::string::npos, lines[1].find("b.xml")) << lines[1];
}

TEST_F(DeviceTypeRegistryLoadTest, ATypeWithAnOpenReferenceIsRemovedAndNeverAnnounced) {
  folder.device("robot.xml", "Robot", reference("Ghost", "g"));
  folder.device("cart.xml", "Cart", reference("Robot", "r"));
  registry.loadDeviceTypes(folder.path());
  EXPECT_EQ((std::vector<std::string>{"Cart"}), registered());
  // Robot was registered for a time during the load. Announcing has to wait until types with open
  // references have been removed, or Robot would be in this list.
  EXPECT_EQ((std::vector<std::string>{"Cart"}), announced());
  const auto robot = registry.getByXmlId("Cart")->subdevices().find("r");
  ASSERT_TRUE(DeviceTypeSubdevices::subdeviceTypeFromIterator(robot));
  EXPECT_EQ("Robot", DeviceTypeSubdevices::subdeviceTypeFromIterator(robot)->getXmlId().toStdString());
  const std::string unresolved =
      "Unable to resolve subdevice reference \"Ghost\" for device \"Robot\" defined in \"" + folder.text() +
      "\"!";
  // The open reference is reported again after the removal, because Robot can still be reached as
  // Cart's sub-device. The resource check comes upon it there too and passes over it.
  EXPECT_EQ((std::vector<std::string>{
                unresolved, "Removing device \"Robot\" due to unresolvable subdevices.", unresolved,
                "Skipping resource check for invalid subdevice reference \"Ghost\" in device "
                "type \"Robot\"!"}),
            problems());
}

TEST_F(DeviceTypeRegistryLoadTest, DevicesReferringToEachOtherEndTheLoad) {
  folder.device("a.xml", "A", reference("B", "b"));
  folder.device("b.xml", "B", reference("A", "a"));
  folder.device("self.xml", "Self", reference("Self", "me"));
  registry.loadDeviceTypes(folder.path());
  // A takes in B, and B's way back to A would close the ring. B therefore loses its registration
  // but lives on as A's sub-device, while Self cannot contain itself and goes altogether.
  EXPECT_EQ((std::vector<std::string>{"A"}), registered());
  EXPECT_EQ((std::vector<std::string>{"A"}), announced());
  const DeviceTypePtr b = subdevice(registry.getByXmlId("A"), "b");
  ASSERT_TRUE(b);
  EXPECT_FALSE(subdevice(b, "a"));
  EXPECT_TRUE(log.contains("Removing device \"B\" due to unresolvable subdevices."));
  EXPECT_TRUE(log.contains("Removing device \"Self\" due to unresolvable subdevices."));
}

TEST_F(DeviceTypeRegistryLoadTest, ReferencesReachFoldersLoadedEarlier) {
  DeviceFolder early;
  DeviceFolder late;
  early.device("wheel.xml", "Wheel");
  folder.device("robot.xml", "Robot", reference("Wheel", "left"));
  // "Motor" arrives only with the last folder. Cart is removed during its own load and is not
  // brought back when the missing type turns up later.
  folder.device("cart.xml", "Cart", reference("Motor", "m"));
  late.device("motor.xml", "Motor");
  registry.loadDeviceTypes(early.path());
  registry.loadDeviceTypes(folder.path());
  registry.loadDeviceTypes(late.path());
  EXPECT_EQ((std::vector<std::string>{"Motor", "Robot", "Wheel"}), registered());
  // Across several loads the announcements follow the order of the loads, unlike the registered
  // ids above, which are sorted.
  EXPECT_EQ((std::vector<std::string>{"Wheel", "Robot", "Motor"}), announced());
  EXPECT_EQ(registry.getByXmlId("Wheel"), DeviceTypeSubdevices::subdeviceTypeFromIterator(
                                              registry.getByXmlId("Robot")->subdevices().find("left")));
}

TEST_F(DeviceTypeRegistryLoadTest, AResourceTwiceInOneTreeIsLoggedAndEveryTypeStays) {
  // The wheels are described inside the robot's file. They become its sub-devices without being
  // registered, so their ids appear in neither list below.
  folder.device("robot.xml", "Robot",
                "<dev:subdevices><dev:device dev:id=\"LeftWheel\"><dev:provides>" +
                    resourceElement("motor", "left") +
                    "</dev:provides></dev:device><dev:device dev:id=\"RightWheel\"><dev:provides>" +
                    resourceElement("motor", "left") + "</dev:provides></dev:device></dev:subdevices>");
  folder.device("glued.xml", "Glued",
                "<dev:subdevices><dev:device dev:id=\"A\"><dev:provides>" + resourceElement("ab", "c") +
                    "</dev:provides></dev:device><dev:device dev:id=\"B\"><dev:provides>" +
                    resourceElement("a", "bc") + "</dev:provides></dev:device></dev:subdevices>");
  folder.device("cart.xml", "Cart");
  registry.loadDeviceTypes(folder.path());
  EXPECT_EQ((std::vector<std::string>{"Cart", "Glued", "Robot"}), registered());
  EXPECT_EQ((std::vector<std::string>{"Cart", "Glued", "Robot"}), announced());
  // The line about the pair is followed by one that names the loaded folder, not the type or file
  // concerned.
  EXPECT_EQ((std::vector<std::string>{"Resource name \"left\" of class \"motor\" defined more than once!",
                                      "Erroneous device type definition in \"" + folder.text() +
                                          "\" (see previous error messages)!"}),
            problems());
}

} // namespace
