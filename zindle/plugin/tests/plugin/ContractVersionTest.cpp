/*
 * Checks that the contract version ties a host to its libraries in two places. The first test
 * opens the contract libraries and compares the soname stored in each with the file name that
 * carries the version. The second hands the plugin loader one matching and two unsuitable
 * libraries and reads from the log why the latter were refused. The log is captured by a receiver
 * that lives for a single case, while the XML support is set up once for the whole suite.
 */
#include <dlfcn.h>
#include <link.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/plugin/ContractVersion.h"
#include "plugin/simulation/Interface.h"
#include "tessil/Log.h"
#include "tessil/XmlString.h"
#include "tessil/pluginloader/PluginLoader.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace {

using plugin::plugin::CONTRACT_VERSION;

/// The soname recorded in a loaded library's dynamic section.
std::string sonameOf(void* library) {
  link_map* map = nullptr;
  if (dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || !map) {
    return "";
  }
  const char* strings = nullptr;
  ElfW(Xword) soname = 0;
  bool hasSoname = false;
  // The dynamic section has no stored length; the DT_NULL entry ends it.
  for (const ElfW(Dyn)* entry = map->l_ld; entry->d_tag != DT_NULL; ++entry) {
    if (entry->d_tag == DT_STRTAB) {
      strings = reinterpret_cast<const char*>(entry->d_un.d_ptr);
    } else if (entry->d_tag == DT_SONAME) {
      soname = entry->d_un.d_val;
      hasSoname = true;
    }
  }
  // The soname entry is only an offset into the string table, and the two entries may come in
  // either order, so they are joined after the loop. If either is missing the result is empty.
  return strings && hasSoname ? std::string(strings + soname) : std::string();
}

TEST(ContractVersionTest, ContractLibrariesCarryTheVersionInTheirSonames) {
  for (const char* name : {"ext_base", "ext_simulation", "ext_gui", "ext_service"}) {
    const std::string soname = "lib" + std::string(name) + ".so." + std::to_string(CONTRACT_VERSION);
    // By path: a sanitizer runtime intercepting dlopen would search its own run paths, not ours.
    void* library =
        dlopen((std::string(CONTRACT_LIBRARY_DIR) + "/" + soname).c_str(), RTLD_LAZY | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    EXPECT_EQ(soname, sonameOf(library));
    // Closing is fine at this point because sonameOf() returned a copy, not a pointer into the
    // library's string table.
    dlclose(library);
  }
}

/// Keeps what the log receives while it lives.
class LogLines {
public:
  LogLines() {
    // The callback holds a pointer to this object, so the object must stay where it is for as long
    // as it is registered; the mutex member rules out copying.
    _id = tessil::Log::registerReceiver(
        [this](tessil::Log::LogMessageVerbosity, const std::string& text) {
          std::lock_guard<std::mutex> lock(_mutex);
          _lines.push_back(text);
        },
        tessil::Log::VerbosityAlways);
  }
  // Runs before the members are destroyed, so the receiver is gone before the mutex and the list
  // it writes to.
  ~LogLines() { tessil::Log::unregisterReceiver(_id); }

  // Returns copies made under the lock, so the result stays valid while further messages arrive.
  std::vector<std::string> containing(const std::string& part) const {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<std::string> found;
    for (const std::string& line : _lines) {
      if (line.find(part) != std::string::npos) {
        found.push_back(line);
      }
    }
    return found;
  }

private:
  tessil::Log::ReceiverId _id;
  mutable std::mutex _mutex;
  std::vector<std::string> _lines;
};

class ContractLoadTest : public testing::Test {
protected:
  // The serializer is created before the transcoder is started, and the teardown undoes both in
  // reverse order.
  static void SetUpTestSuite() {
    serializer = std::make_unique<util::XmlSerializer>();
    util::XmlString::transcoder_init("UTF-8");
  }
  static void TearDownTestSuite() {
    util::XmlString::transcoder_done();
    serializer.reset();
  }

  static std::unique_ptr<util::XmlSerializer> serializer;
};

std::unique_ptr<util::XmlSerializer> ContractLoadTest::serializer;

// Each refusal text begins with the quote that closes the file name, so the comparison below
// covers name and reason in one piece. With an own version of 4, the second library would have to
// be reported as 5 and the host as 4.
TEST_F(ContractLoadTest, TheLoaderTakesOnlyLibrariesOfItsOwnContract) {
  const std::string version = std::to_string(CONTRACT_VERSION);
  const struct {
    const char* library;
    std::string refusal; // empty: the library is taken
  } cases[] = {
      {"plugin_contract_sim", ""},
      {"plugin_other_contract", "\": it was built against plugin contract version " +
                                    std::to_string(CONTRACT_VERSION + 1) + ", this host needs version " +
                                    version + "!"},
      {"plugin_no_contract",
       "\": it reports no plugin contract version, this host needs version " + version + "!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.library);
    // A new receiver for each case, so that a refusal logged for one library is not counted for
    // the next.
    LogLines log;
    // Starts as null, which lets the check after a refusal show that the loader left it without an
    // interface.
    plugin::simulation::Interface* pluginInterface = nullptr;
    // A refused library's entry ends the process, so getting here at all shows it was not called.
    util::PluginLoader::singleton().load(util::XmlString("pluginSimulationInterface"),
                                         util::XmlString(c.library), PLUGIN_TEST_PLUGIN_DIR, pluginInterface);
    const std::vector<std::string> refusals = log.containing("Refusing plugin library");
    if (c.refusal.empty()) {
      ASSERT_NE(pluginInterface, nullptr);
      EXPECT_STREQ("Contract Test", pluginInterface->info().name());
      EXPECT_TRUE(refusals.empty());
    } else {
      EXPECT_EQ(pluginInterface, nullptr);
      ASSERT_EQ(1u, refusals.size());
      const std::string file = std::string(PLUGIN_TEST_PLUGIN_DIR) + "/lib" + c.library + ".so";
      EXPECT_NE(std::string::npos, refusals[0].find("\"" + file + c.refusal)) << refusals[0];
    }
  }
}

} // namespace
