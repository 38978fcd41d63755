/*
 * Checks how a device instance finds its plug-in library, makes its plug-in device and gives both
 * up again. The tests build types through the fixture, vary the library name, the description
 * folder or the id, and then look at three things: whether connection() is set, which lines were
 * logged, and what the plug-in device itself reports through exec() and journal(). The journal and
 * the init counters belong to the library and not to one device, so tests that use them first take
 * a baseline.
 */
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include "DevicePluginFixture.h"
#include "morlin/device/connection/Connection.h"
#include "morlin/device/exception/ConnectionFailed.h"
#include "tessil/Exception.h"

namespace {

namespace fs = boost::filesystem;

using devicetest::DevicePluginFixture;
using morlin::device::connection::Connection;
using morlin::device::connection::ConnectionPtr;
using morlin::device::model::DeviceInstance;
using morlin::device::model::DeviceInstancePtr;
using morlin::device::model::DeviceTypePtr;
using tyk::core::variant::Variant;

const char* const library = "device_test_plugins";
const char* const libraryFile = "libdevice_test_plugins.so";

/// The lines logged at a verbosity, without their prefix.
std::vector<std::string> linesAt(const modeltest::LogCapture& log,
                                 tessil::Log::LogMessageVerbosity verbosity) {
  // Texts and messages are two parallel lists: entry i of one belongs to entry i of the other,
  // which is how the verbosity selects the text.
  std::vector<std::string> lines;
  const std::vector<std::string> texts = log.texts();
  const std::vector<modeltest::LogCapture::Message> messages = log.messages();
  for (std::size_t i = 0; i < messages.size(); ++i) {
    if (messages[i].first == verbosity) {
      lines.push_back(texts[i]);
    }
  }
  return lines;
}

// Resolves symbolic links, so two spellings of one file compare equal. It throws when the file
// does not exist, which also fails the test.
std::string realPath(const fs::path& path) { return fs::canonical(path).string(); }

class ConnectionTest : public DevicePluginFixture {};

TEST_F(ConnectionTest, ALibraryInTheDescriptionFolderIsTakenBeforeTheSearchPath) {
  // Now two copies of the library exist, one here and one in the global search folder, and
  // testType() describes its type in this folder. The path the plug-in reports tells which copy
  // was loaded.
  fs::copy_file(devicetest::pluginFolder() / libraryFile, folder / libraryFile);
  modeltest::LogCapture log;
  const DeviceInstancePtr device = instance(testType("Test Recorder"));
  ASSERT_TRUE(device->connection());
  EXPECT_EQ(realPath(folder / libraryFile), realPath(exec(device, "library").toString()));
  // The whole list is compared, so a second lookup or a retry that logs at this verbosity would
  // fail the test.
  EXPECT_EQ(
      std::vector<std::string>{
          "Loading symbol \"pluginSimulationInterface\" from \"libdevice_test_plugins.so\""},
      linesAt(log, tessil::Log::VerbosityVerbose));
}

TEST_F(ConnectionTest, ALibraryMissingFromTheDescriptionFolderIsFoundOnTheSearchPath) {
  // Nothing is copied into the temporary folder here, which leaves the global search folder as the
  // place to find the library.
  const DeviceInstancePtr device = instance(testType("Test Recorder"));
  ASSERT_TRUE(device->connection());
  EXPECT_EQ(realPath(devicetest::pluginFolder() / libraryFile), realPath(exec(device, "library").toString()));
}

// A type embedded in a project file has no description folder; a relative one would be looked up
// against the current directory. Neither is searched, even when it holds the library.
TEST_F(ConnectionTest, AnEmptyOrRelativeDescriptionFolderIsNeverSearched) {
  fs::create_directories(folder / "sub");
  // The copies get a name that the global search folder is not expected to hold. Otherwise the
  // search path could supply the library and hide whether the description folder was searched.
  fs::copy_file(devicetest::pluginFolder() / libraryFile, folder / "libonly_here.so");
  fs::copy_file(devicetest::pluginFolder() / libraryFile, folder / "sub" / "libonly_here.so");
  const fs::path before = fs::current_path();
  // From here "" and "." would lead to the first copy and "sub" to the second, so a lookup against
  // the current directory would succeed and show up as a connection.
  fs::current_path(folder.path());
  for (const char* descriptionFolder : {"", ".", "sub"}) {
    SCOPED_TRACE(descriptionFolder);
    modeltest::LogCapture log;
    const DeviceInstancePtr device = instance(makeType("Test Recorder", "only_here", descriptionFolder));
    EXPECT_FALSE(device->connection());
    EXPECT_EQ((std::vector<std::string>{"Unable to locate shared library \"libonly_here.so\"!"}),
              linesAt(log, tessil::Log::VerbosityError));
  }
  // The same library in an absolute description folder is found.
  const DeviceInstancePtr device = instance(makeType("Test Recorder", "only_here", folder.path()));
  // Restored before the ASSERT below, because a failing ASSERT leaves the test at once and later
  // tests would then run in the temporary folder.
  fs::current_path(before);
  ASSERT_TRUE(device->connection());
  EXPECT_EQ(realPath(folder / "libonly_here.so"), realPath(exec(device, "library").toString()));
}

TEST_F(ConnectionTest, LibraryNamesThatCouldLeaveTheFoldersAreRefused) {
  fs::create_directories(folder / "sub");
  fs::copy_file(devicetest::pluginFolder() / libraryFile, folder / "sub" / libraryFile);
  // The names cover parent steps, a subfolder, an absolute path and bare dots. The last one,
  // "a..b", has no separator at all: two dots in a row are enough for a refusal.
  const std::string names[] = {"../device_test_plugins",   "sub/device_test_plugins",
                               "/tmp/device_test_plugins", "..",
                               "device_test_plugins/..",   "a..b"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    modeltest::LogCapture log;
    const DeviceInstancePtr device = instance(makeType("Test Recorder", name, folder.path()));
    EXPECT_FALSE(device->connection());
    EXPECT_TRUE(log.contains("Invalid plugin library name"));
    // A lookup logs a "Loading symbol" line at this verbosity, as the first test shows, so an
    // empty list means the name was refused beforehand.
    EXPECT_TRUE(linesAt(log, tessil::Log::VerbosityVerbose).empty()) << "nothing was looked up";
  }
}

TEST_F(ConnectionTest, AnInstanceWhosePluginCannotBeMadeKeepsNoConnection) {
  // One row is one way to end up without a connection, with the exact error and warning lines it
  // must log. An empty list demands silence at that verbosity.
  struct Case {
    const char* id;
    const char* library;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {"T",
       "nothere",
       {"Unable to locate shared library \"libnothere.so\"!"},
       {"No plugins have been defined for \"T\"!"}},
      {"Test Unknown", library, {"Failed to create plugin for \"Test Unknown\"!"}, {}},
      // The description names no simulation library: the loader has nothing to look for.
      {"T", "", {}, {"No plugins have been defined for \"T\"!"}},
      // The generic device has no plug-in: nothing is loaded, whatever its description names, and
      // nothing is reported for it.
      {"Generic", library, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " from " + c.library);
    modeltest::LogCapture log;
    const DeviceInstancePtr device = instance(makeType(c.id, c.library, folder.path()));
    EXPECT_FALSE(device->connection());
    EXPECT_EQ(c.errors, linesAt(log, tessil::Log::VerbosityError));
    EXPECT_EQ(c.warnings, linesAt(log, tessil::Log::VerbosityWarning));
    // The reason a host shows the person is the logged error; a type without library has none.
    EXPECT_EQ(c.errors.empty() ? std::string() : c.errors.back(), device->connectionFailure());
    // These two rows must not even try a library. "Test Unknown" is left out because its library
    // does exist and is loaded before the id is refused.
    if (std::string(c.library).empty() || std::string(c.id) == "Generic") {
      EXPECT_TRUE(linesAt(log, tessil::Log::VerbosityVerbose).empty());
    }
    // Without a connection the instance answers from its own state.
    EXPECT_FALSE(device->connect());
    // Without a plug-in, disconnect() reports success yet leaves the instance's own flag alone:
    // isConnected() is still true after it and turns false through setConnected(false).
    EXPECT_TRUE(device->disconnect());
    EXPECT_TRUE(device->isConnected());
    device->setConnected(false);
    EXPECT_FALSE(device->isConnected());
    EXPECT_TRUE(device->simulationDirectExec(Variant(1), Variant(2)).isEmpty());
    // Must simply return when there is no plug-in device to pass the call to.
    device->init();
  }
}

TEST_F(ConnectionTest, APluginDeviceThatFailsToBuildIsLoggedAndLeavesNoConnection) {
  modeltest::LogCapture log;
  DeviceInstancePtr device;
  // The failure while building the plug-in device must stay inside the creation of the instance.
  // Its text is appended to the logged error, as the part after the exclamation mark below shows.
  EXPECT_NO_THROW(device = instance(testType("Test Broken")));
  EXPECT_FALSE(device->connection());
  const std::vector<std::string> errors = linesAt(log, tessil::Log::VerbosityError);
  ASSERT_EQ(1u, errors.size());
  EXPECT_EQ("Failed to create plugin for \"Test Broken\"! the device cannot be built", errors[0]);
  EXPECT_EQ(errors[0], device->connectionFailure());
}

TEST_F(ConnectionTest, TheInterfaceIsBoundOncePerConnectionAndThePluginDeviceDeletedWithIt) {
  // The observer lives through the whole test, so there is still a device to ask for the journal
  // and the counters after the tested one is gone.
  const DeviceInstancePtr observer = instance(testType("Test Recorder"), "Observer");
  ASSERT_TRUE(observer->connection());
  // The counters are read as a baseline and compared by difference, since the observer's own
  // connection has already been counted.
  const int inits = exec(observer, "inits").toInt();
  const int deinits = exec(observer, "deinits").toInt();
  // The result is dropped on purpose: reading the journal empties it, so the next reading starts
  // with the entries of the tested device.
  journal(observer);

  DeviceInstancePtr device = instance(testType("Test Recorder"));
  ASSERT_TRUE(device->connection());
  // The interface is initialised again for the second connection although the observer already has
  // the library in use. The order is fixed: interface first, then the request for the device, then
  // its construction.
  EXPECT_EQ("interface init|loadDevice Test Recorder|new Test Recorder", journal(device));
  EXPECT_EQ(inits + 1, exec(device, "inits").toInt());

  device->init();
  EXPECT_TRUE(device->connect());
  EXPECT_TRUE(device->isConnected()) << "the plug-in device's answer";
  EXPECT_TRUE(device->disconnect());
  EXPECT_FALSE(device->isConnected());
  device->setConnected(true);
  EXPECT_FALSE(device->isConnected()) << "the instance's own flag no longer counts";
  // The calls to isConnected() and setConnected() leave no entry here; just init, connect and
  // disconnect appear, the latter two as "open" and "close".
  EXPECT_EQ("init Test Recorder|open Test Recorder|close Test Recorder", journal(device));
  EXPECT_EQ(42, device->simulationDirectExec(Variant::fromStdString("echo"), Variant(42)).toInt());

  // A connection refused for an unknown id binds and releases the interface as well.
  instance(testType("Test Unknown"));
  EXPECT_EQ("interface init|loadDevice Test Unknown|interface deinit", journal(observer));

  // Has to be asked before the reset, as the device cannot answer afterwards.
  const std::string libraryBefore = exec(device, "library").toString();
  device.reset();
  // The interface is released before the plug-in device is deleted, so the device's destructor
  // runs after "interface deinit".
  EXPECT_EQ("interface deinit|delete Test Recorder", journal(observer));
  // Two since the baseline: one for the tested device and one for the refused "Test Unknown". Both
  // have been released by now, which makes two deinits as well; the connection made below is the
  // third init.
  EXPECT_EQ(inits + 2, exec(observer, "inits").toInt());
  EXPECT_EQ(deinits + 2, exec(observer, "deinits").toInt());
  // The library stays loaded: a new connection gets the same interface object.
  const DeviceInstancePtr again = instance(testType("Test Recorder"));
  EXPECT_EQ(libraryBefore, exec(again, "library").toString());
  EXPECT_EQ(inits + 3, exec(again, "inits").toInt());
}

TEST_F(ConnectionTest, SubDeviceInstancesAndTypesThatAreNotTopLevelGetNoConnection) {
  const DeviceInstancePtr parent = instance(testType("Test Recorder"), "Parent");
  // The type is top-level, as testType() makes it; the parent alone is what denies the child a
  // connection.
  const DeviceInstancePtr child = DeviceInstance::create(testType("Test Recorder"), project.get(),
                                                         util::XmlString("Child"), parent.get());
  EXPECT_FALSE(child->connection());

  const DeviceTypePtr inner = testType("Test Recorder");
  inner->setTopLevel(false);
  const DeviceInstancePtr device = instance(inner);
  EXPECT_FALSE(device->connection());
  // Asking the instance yields an empty pointer, whereas creating a connection directly for the
  // same device throws.
  try {
    Connection::create(device.get());
    FAIL() << "no exception";
  } catch (const util::Exception& error) {
    EXPECT_STREQ("Connection may be established for top-devel devices only!", error.what());
  }
}

TEST_F(ConnectionTest, OutsideARunThePluginsCallbacksReachTheDeviceInstance) {
  const DeviceInstancePtr device = instance(testType("Test Recorder"));
  const ConnectionPtr connection = device->connection();
  ASSERT_TRUE(connection);
  EXPECT_EQ(device.get(), connection->getDevice());
  // The instance is its own callback. The cast converts to the base class first, because the
  // address of a base part may differ from that of the whole object.
  EXPECT_EQ(static_cast<plugin::simulation::DeviceCallback*>(device.get()), connection->getCallback());
  ASSERT_TRUE(connection->getPlugin());

  ASSERT_TRUE(device->getStateVar("count"));
  ASSERT_TRUE(device->getConfigVar("port"));
  // The command holds a verb and a variable name, and the value travels as the argument. The
  // plug-in writes through its callback, and the instance's own variable must then show the value.
  exec(device, "writeState count", Variant::fromInt(5));
  EXPECT_EQ(5, device->getStateVar("count")->read().toInt());
  exec(device, "writeConfig port", Variant::fromInt(9));
  EXPECT_EQ(9, device->getConfigVar("port")->read().toInt());
  EXPECT_EQ(folder.path().string(), exec(device, "basePath").toString());
  modeltest::LogCapture log;
  // Inputs differ from state and configuration variables: outside a run a read gives an empty
  // value and a warning instead of a stored one.
  EXPECT_TRUE(exec(device, "readInput speed").isEmpty());
  EXPECT_EQ(std::vector<std::string>{"Cannot read device input when in modeling mode."},
            linesAt(log, tessil::Log::VerbosityWarning));
}

TEST_F(ConnectionTest, ConnectionFailedNamesTheDeviceByItsAddress) {
  // The refused id is a convenient way to a device without a connection; the exception itself is
  // built by hand below.
  const DeviceInstancePtr device = instance(testType("Test Unknown"));
  const morlin::device::exception::ConnectionFailed error(device);
  const std::string text = error.what();
  EXPECT_EQ(0u, text.find("Failed to connect to device0x")) << text;
  // The number after the prefix is parsed back as hexadecimal, where base 16 accepts the leading
  // "0x", and must equal the address of the instance.
  EXPECT_EQ(std::stoull(text.substr(std::string("Failed to connect to device").size()), nullptr, 16),
            reinterpret_cast<std::uintptr_t>(device.get()));
}

} // namespace
