/*
 * Exercises the plug-in layer against real shared libraries: the table of declared libraries read
 * from XML, the lookup of a library in a type folder and the global folders, and the host that
 * ties an interface to its object. Most loader tests follow one path: a built library is copied
 * into a temporary folder under a chosen name, loaded through the singleton loader, and judged by
 * the interface's identity and the captured log. The loader is shared by the whole process and no
 * test takes its global folders out again, so each test uses library names of its own.
 */
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>

#include "LogCapture.h"
#include "TestSupport.h"
#include "plugins/TestInterface.h"
#include "tessil/XmlString.h"
#include "tessil/pluginloader/Plugin.h"
#include "tessil/pluginloader/PluginInfo.h"
#include "tessil/pluginloader/PluginLoader.h"

namespace {

using tessiltest::LogCapture;
using tessiltest::TempDir;
using util::XmlString;

// The symbol looked up in each library. The expected log texts below spell it out again, so a
// change here must be made there too.
const char* const Entry = "pluginSimulationInterface";

boost::filesystem::path built(const std::string& name) {
  return boost::filesystem::path(TESSIL_TEST_PLUGIN_DIR) / ("libtessil_" + name + ".so");
}

// Puts a built test library into a folder under the name lib<as>.so.
void install(const std::string& name, const TempDir& folder, const std::string& as) {
  // An existing copy of the same name is overwritten instead of making the copy throw.
  boost::filesystem::copy_file(built(name), folder / ("lib" + as + ".so"),
                               boost::filesystem::copy_option::overwrite_if_exists);
}

// Keeps the captured order and matches the part anywhere in the text, so callers that need a
// message to start with it check the position themselves.
std::vector<std::string> containing(const LogCapture& capture, const std::string& part) {
  std::vector<std::string> found;
  for (const std::string& text : capture.texts()) {
    if (text.find(part) != std::string::npos) {
      found.push_back(text);
    }
  }
  return found;
}

TestInterface* load(const std::string& library, const boost::filesystem::path& folder) {
  // Starts from a non-null dummy so that a null result proves the loader wrote it. For the same
  // reason a non-null result alone proves little; calling identity() on it shows that a real
  // interface came back.
  TestInterface* pluginInterface = reinterpret_cast<TestInterface*>(1);
  util::PluginLoader::singleton().load(XmlString(Entry), XmlString(library), folder, pluginInterface);
  return pluginInterface;
}

std::set<XmlString> kinds(std::initializer_list<const char*> names) {
  std::set<XmlString> result;
  for (const char* name : names) {
    result.insert(XmlString(name));
  }
  return result;
}

// Of the six declarations two survive. The one with the dev prefix is skipped without a warning,
// toolbar is not among the accepted kinds, schematic has no library name, and the second
// simulation loses to the first.
TEST(PluginInfo, ReadsDeclarationsWithWarnings) {
  LogCapture capture;
  const tessiltest::Document document =
      tessiltest::parseRoot("<unit:plugins><unit:plugin plugin:type='simulation' plugin:library='sim'/> text "
                            "<dev:plugin plugin:type='dialog' plugin:library='other'/>"
                            "<unit:plugin plugin:type='dialog' plugin:library='dlg'/>"
                            "<unit:plugin plugin:type='toolbar' plugin:library='tb'/>"
                            "<unit:plugin plugin:type='schematic' plugin:library=''/>"
                            "<unit:plugin plugin:type='simulation' plugin:library='second'/></unit:plugins>",
                            tessiltest::AllPrefixes);
  // The search covers descendants only, so the list element has to lie below the document element.
  xercesc::DOMElement* list = static_cast<xercesc::DOMElement*>(
      document->getDocumentElement()->getElementsByTagName(u"unit:plugins")->item(0));
  const boost::shared_ptr<util::PluginInfo> info =
      util::PluginInfo::create("/types/a.unit", list, "unit", kinds({"simulation", "dialog", "schematic"}));
  EXPECT_EQ("/types/a.unit", info->getPath().string());
  std::vector<std::string> table;
  // The table comes out sorted by type, not in document order: dialog precedes simulation although
  // simulation is declared first.
  for (util::PluginInfo::const_iterator it = info->begin(); it != info->end(); ++it) {
    table.push_back(util::PluginInfo::typeFromIterator(it).toStdString() + "=" +
                    util::PluginInfo::libraryNameFromIterator(it).toStdString());
  }
  EXPECT_EQ((std::vector<std::string>{"dialog=dlg", "simulation=sim"}), table);
  EXPECT_TRUE(info->getPluginLibraryName(XmlString("schematic")).isEmpty());
  EXPECT_EQ(
      (std::vector<std::string>{
          "Warning: Unknown plugin type \"toolbar\". Ignoring.",
          "Warning: Empty library name for plugin type \"schematic\". Ignoring.",
          "Warning: Library name for plugin type \"simulation\" already set to \"sim\". Ignoring library "
          "name \"second\""}),
      capture.texts());

  // An empty set of kinds accepts every type, so toolbar is now kept. This second reading comes
  // after the check of the captured texts because the capture is still active and would take in
  // its warnings too.
  const boost::shared_ptr<util::PluginInfo> all = util::PluginInfo::create("/d", list, "unit", {});
  EXPECT_EQ("tb", all->getPluginLibraryName(XmlString("toolbar")).toStdString());
  const boost::shared_ptr<util::PluginInfo> copy = all->clone();
  EXPECT_EQ("/d", copy->getPath().string());
  EXPECT_EQ("tb", copy->getPluginLibraryName(XmlString("toolbar")).toStdString());
  // A null list element is allowed and gives an empty table.
  const boost::shared_ptr<util::PluginInfo> none = util::PluginInfo::create("/x", nullptr, "dev", {});
  EXPECT_TRUE(none->begin() == none->end());
  EXPECT_TRUE(util::PluginInfo::create()->getPath().empty());
}

// The library "order" lies in both global folders but not in the type folder, so alpha wins
// because its folder was added first.
TEST(PluginLoader, TypeFolderFirstThenGlobalFoldersInOrder) {
  TempDir type, global1, global2;
  install("alpha", global1, "order");
  install("beta", global2, "order");
  util::PluginLoader::singleton().addGlobalSearchPath(global1.path());
  util::PluginLoader::singleton().addGlobalSearchPath(global2.path());

  TestInterface* found = load("order", type.path());
  ASSERT_NE(nullptr, found);
  EXPECT_EQ("alpha", found->identity());

  // A fresh name keeps this lookup independent of the first. Now the type folder holds beta and a
  // global folder alpha, and the type folder wins.
  install("beta", type, "order2");
  install("alpha", global1, "order2");
  found = load("order2", type.path());
  ASSERT_NE(nullptr, found);
  EXPECT_EQ("beta", found->identity());
}

// A file that cannot be opened does not end the search: the failure is logged once and the next
// folder is tried.
TEST(PluginLoader, BrokenCopyIsLoggedAndAWorkingOneUsed) {
  TempDir type, global;
  tessiltest::writeFile(type / "libbroken.so", "not a library");
  install("beta", global, "broken");
  util::PluginLoader::singleton().addGlobalSearchPath(global.path());
  LogCapture capture;
  TestInterface* found = load("broken", type.path());
  ASSERT_NE(nullptr, found);
  EXPECT_EQ("beta", found->identity());
  const std::vector<std::string> failures = containing(capture, "Failed to load ");
  ASSERT_EQ(1u, failures.size());
  // Only the start of the message is compared, since the rest is the reason for the failure, which
  // this test does not fix.
  EXPECT_EQ(0u, failures[0].find("Error: Failed to load \"" + (type / "libbroken.so").string() + "\": "));
  // The symbol is looked up once, in the working copy; the broken one never gets that far.
  EXPECT_EQ((std::vector<std::string>{"Loading symbol \"pluginSimulationInterface\" from \"libbroken.so\""}),
            containing(capture, "Loading symbol"));
}

TEST(PluginLoader, FailuresAreLoggedAndGiveNoInterface) {
  TempDir type;
  // This file exists and opens but lacks the entry symbol, so its case fails at the symbol lookup
  // and not at the search.
  install("nosymbol", type, "nosymbol");
  struct Case {
    const char* library;
    const char* logged;
  };
  // The last three names are refused as names, before any search is reported. "x..y" shows that
  // two dots are enough, even without a slash.
  const std::vector<Case> cases = {
      {"missing", "Error: Unable to locate shared library \"libmissing.so\"!"},
      {"nosymbol", "Error: Failed to look up symbol \"pluginSimulationInterface\": "},
      {"../nosymbol", "Error: Invalid plugin library name \"../nosymbol\""},
      {"a/b", "Error: Invalid plugin library name \"a/b\""},
      {"x..y", "Error: Invalid plugin library name \"x..y\""},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so that exactly one error can be demanded of each.
    LogCapture capture;
    EXPECT_EQ(nullptr, load(c.library, type.path())) << c.library;
    const std::vector<std::string> errors = containing(capture, "Error: ");
    ASSERT_EQ(1u, errors.size()) << c.library;
    EXPECT_EQ(0u, errors[0].find(c.logged)) << errors[0];
  }
  LogCapture quiet;
  EXPECT_EQ(nullptr, load("", type.path()));
  EXPECT_TRUE(quiet.messages().empty());
}

TEST(PluginLoader, LibraryOutsideItsFolderIsRefused) {
  TempDir outside, type;
  install("alpha", outside, "escape");
  // The link lies in the type folder, but its target does not; the loader judges by where the file
  // resolves to.
  boost::filesystem::create_symlink(outside / "libescape.so", type / "libescape.so");
  LogCapture capture;
  EXPECT_EQ(nullptr, load("escape", type.path()));
  EXPECT_EQ(1u, containing(capture, "lies outside").size());
  // The refusal is the only report: the library is not called missing as well.
  EXPECT_TRUE(containing(capture, "Unable to locate").empty());
}

// A run loads a plug-in once per unit, so the loader remembers where each library file resolved
// to; a file replaced in the folder must be checked again, not served from that memory.
TEST(PluginLoader, ReplacedLibraryIsCheckedAgain) {
  TempDir outside, type;
  install("alpha", type, "swapped");
  install("beta", outside, "swapped");
  // The first load makes the loader remember the resolved file, and the repeats go through that
  // memory before the file is swapped.
  for (int i = 0; i < 3; ++i) {
    TestInterface* found = load("swapped", type.path());
    ASSERT_NE(nullptr, found);
    EXPECT_EQ("alpha", found->identity());
  }
  // The old file must go first, because creating a link fails when the path already exists.
  boost::filesystem::remove(type / "libswapped.so");
  boost::filesystem::create_symlink(outside / "libswapped.so", type / "libswapped.so");
  LogCapture capture;
  EXPECT_EQ(nullptr, load("swapped", type.path()));
  EXPECT_EQ(1u, containing(capture, "lies outside").size());

  boost::filesystem::remove(type / "libswapped.so");
  // With the link gone too, neither the earlier success nor the refusal may be repeated: the
  // library now counts as missing.
  LogCapture missing;
  EXPECT_EQ(nullptr, load("swapped", type.path()));
  EXPECT_EQ(1u, containing(missing, "Unable to locate").size());
}

// Within a batch (the making of a run's sessions) a library is looked up once: a second load is
// served from what the first found, also after the file went, but only on the batch's thread and
// only while the outermost batch lives.
TEST(PluginLoader, ABatchLooksEachLibraryUpOnceOnItsThread) {
  TempDir type;
  install("alpha", type, "batched");
  {
    const util::PluginLoader::Batch batch;
    ASSERT_NE(nullptr, load("batched", type.path()));
    // With the file gone, only the batch's memory can answer the next load.
    boost::filesystem::remove(type / "libbatched.so");
    TestInterface* again = load("batched", type.path());
    ASSERT_NE(nullptr, again);
    EXPECT_EQ("alpha", again->identity());
    {
      const util::PluginLoader::Batch inner;
      EXPECT_NE(nullptr, load("batched", type.path()));
    }
    EXPECT_NE(nullptr, load("batched", type.path())) << "an inner batch's end ends nothing";
    // The dummy value shows that the null checked below was written by the load on the other
    // thread. The join must come before that check, and before the captured locals go out of
    // scope.
    TestInterface* elsewhere = reinterpret_cast<TestInterface*>(1);
    std::thread other([&] { elsewhere = load("batched", type.path()); });
    other.join();
    EXPECT_EQ(nullptr, elsewhere) << "another thread looks in the folder";
  }
  LogCapture missing;
  // The outermost batch has ended, so the folder is searched again and the removed file is
  // noticed.
  EXPECT_EQ(nullptr, load("batched", type.path()));
  EXPECT_EQ(1u, containing(missing, "Unable to locate").size());
}

// A host as the system has them: it creates its plug-in object through the interface.
template <class Policy> class Host : public util::Plugin<TestInterface, TestPluginObject, Policy> {
public:
  Host(const XmlString& typeName, boost::shared_ptr<util::PluginInfo> info, int* destroyed)
      : util::Plugin<TestInterface, TestPluginObject, Policy>(typeName, info, Entry, "simulation"),
        _destroyed(destroyed) {}
  // Does nothing without an interface. The base gets the object in _plugin, where the policy
  // decides its fate at destruction; _object is a second pointer that this class never deletes.
  void loadPlugin() override {
    if (this->_interface) {
      _object = new TestPluginObject(_destroyed);
      this->_plugin = _object;
    }
  }
  TestInterface* pluginInterface() const { return this->_interface; }
  TestPluginObject* object() const { return _object; }

private:
  // Counter owned by the test and handed to each object, which raises it when destroyed; it must
  // outlive the objects.
  int* _destroyed;
  TestPluginObject* _object = nullptr;
};

TEST(Plugin, InitAtConstructionDeinitAndPolicyAtDestruction) {
  TempDir type;
  install("alpha", type, "hosted");
  const boost::shared_ptr<util::PluginInfo> info = util::PluginInfo::create(type.path(), nullptr, "unit", {});
  info->setPluginLibraryName(XmlString("simulation"), XmlString("hosted"));

  int destroyed = 0;
  // Kept beyond the host's scope so that the counts can still be read after its destruction.
  TestInterface* shared = nullptr;
  int initsBefore = 0;
  {
    Host<util::Destroy> host(XmlString("vendor.Type"), info, &destroyed);
    shared = host.pluginInterface();
    ASSERT_NE(nullptr, shared);
    // Counts are compared relatively because they carry on from host to host. If the first host
    // brings the inits to 1, the deinits stand at 0 and reach 1 when it ends; the second host then
    // makes it 2 and 2.
    initsBefore = shared->initCount();
    EXPECT_GE(initsBefore, 1);
    EXPECT_EQ(shared->initCount() - 1, shared->deinitCount());
    host.loadPlugin();
  }
  EXPECT_EQ(1, destroyed);
  EXPECT_EQ(shared->initCount(), shared->deinitCount());

  TestPluginObject* kept = nullptr;
  {
    Host<util::NoDestroy> host(XmlString("vendor.Type"), info, &destroyed);
    host.loadPlugin();
    kept = host.object();
    EXPECT_EQ(initsBefore + 1, shared->initCount());
  }
  EXPECT_EQ(1, destroyed);
  EXPECT_EQ(shared->initCount(), shared->deinitCount());
  // NoDestroy left the object alive, with the counter still at 1, so the test has to delete it,
  // which brings the counter to 2.
  delete kept;
  EXPECT_EQ(2, destroyed);

  for (const auto& noLoad :
       {std::make_pair(XmlString(""), info),
        std::make_pair(XmlString("vendor.Type"), boost::shared_ptr<util::PluginInfo>())}) {
    Host<util::Destroy> host(noLoad.first, noLoad.second, &destroyed);
    EXPECT_EQ(nullptr, host.pluginInterface());
  }
  // Hosts without an interface run no init, so the count still stands where the second host left
  // it.
  EXPECT_EQ(initsBefore + 1, shared->initCount());
}

} // namespace
