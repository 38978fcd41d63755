// Build platforms: the folder scan (names, depths, links, unreadable folders), every section of a
// description, the registry's notifications and duplicates, loading from memory, and the project
// writer's visit.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>

#include "../../sdf/UnitTestSupport.h"
#include "morlin/gen/build/PlatformRegistry.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/NoGenericVisitor.h"
#include "morlin/model/XMLGenerator.h"
#include "tessil/XmlString.h"
#include "tessil/gen/Generator.h"

namespace {

namespace fs = boost::filesystem;
using morlin::gen::build::Platform;
using morlin::gen::build::PlatformPtr;
using morlin::gen::build::PlatformRegistry;

// Reads a whole fixture. A file that cannot be opened gives an empty string rather than an error,
// so a wrong name shows up only in the test that uses the text.
std::string fixtureText(const std::string& name) {
  std::ifstream in(std::string(GEN_FIXTURES) + "/platform/" + name);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Makes a distinct platform out of the one minimal fixture. The text must contain the id "empty"
// exactly as spelled here; otherwise find gives npos and replace throws std::out_of_range.
std::string withId(std::string text, const std::string& id) {
  const std::string from = "pt:id=\"empty\"";
  text.replace(text.find(from), from.size(), "pt:id=\"" + id + "\"");
  return text;
}

// Creates all missing parent folders first, so a test can name a deep path such as
// a/b/c/platform.xml directly. The temporary stream is closed on return, so a scan can follow at
// once.
void writePlatformFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file.string(), std::ios::binary) << text;
}

// Turns a path range into plain strings, so that order and number are compared in one step and a
// failure prints readably.
std::vector<std::string> paths(Platform::PathContainer::const_iterator begin,
                               Platform::PathContainer::const_iterator end) {
  std::vector<std::string> result;
  for (; begin != end; ++begin) {
    result.push_back(begin->string());
  }
  return result;
}

// The registry is a singleton shared by all tests in the process, so each test starts it with init
// and ends it with done. The observer is a member of the fixture and is registered by address,
// which is why it must be deregistered before the fixture is destroyed.
class PlatformRegistryTest : public ::testing::Test {
protected:
  void SetUp() override {
    PlatformRegistry::singleton().init();
    PlatformRegistry::singleton().registerObserver(morlin::observer::REGISTRY_CHANGED, &observer);
  }
  void TearDown() override {
    PlatformRegistry::singleton().deregisterObserver(morlin::observer::REGISTRY_CHANGED, &observer);
    PlatformRegistry::singleton().done();
  }

  // The ids carried by the change notices, in the order they arrived. Each payload is read as an
  // XmlString.
  std::vector<std::string> notified() const {
    std::vector<std::string> ids;
    for (const auto& record : observer.records()) {
      ids.push_back(record.payload.get<util::XmlString>().toStdString());
    }
    return ids;
  }

  unittest::TempFolder folder;
  modeltest::RecordingObserver observer;
};

TEST_F(PlatformRegistryTest, ReadsEverySectionOfADescription) {
  writePlatformFile(folder / "board/platform.xml", fixtureText("valid.xml"));
  PlatformRegistry::loadPlatforms(folder.path());
  const PlatformPtr platform = PlatformRegistry::singleton().findPlatform(util::XmlString("board"));
  ASSERT_TRUE(platform);
  const fs::path base = folder / "board";
  EXPECT_EQ(base, platform->getPath());
  EXPECT_EQ(util::XmlString("board"), platform->getName());
  const std::vector<util::XmlString> chains(platform->toolChains().begin(), platform->toolChains().end());
  // The tool chains keep the order of the description, and a repeated entry is not merged: gcc
  // appears twice.
  EXPECT_EQ(
      (std::vector<util::XmlString>{util::XmlString("gcc"), util::XmlString("arm"), util::XmlString("gcc")}),
      chains);
  ASSERT_EQ(2, std::distance(platform->getTemplatesBegin(), platform->getTemplatesEnd()));
  // The source of a template is resolved against the platform's folder, while its destination
  // stays a bare relative name. The second template shows the two other cases: an absolute source
  // is left as it is, and the destination may be empty.
  EXPECT_EQ(base / "tmpl/main.xml",
            Platform::templateSourceFilenameFromIterator(platform->getTemplatesBegin()));
  EXPECT_EQ("main.c", Platform::templateDestFilenameFromIterator(platform->getTemplatesBegin()).string());
  EXPECT_EQ("/abs/t.xml",
            Platform::templateSourceFilenameFromIterator(std::next(platform->getTemplatesBegin())));
  EXPECT_TRUE(Platform::templateDestFilenameFromIterator(std::next(platform->getTemplatesBegin())).empty());
  // A library can come out as a file below the platform's folder or as a bare name such as "m",
  // which must not be turned into a path.
  EXPECT_EQ((std::vector<std::string>{(base / "lib/libqz.a").string(), "m"}),
            paths(platform->getLibrariesBegin(), platform->getLibrariesEnd()));
  EXPECT_EQ((std::vector<std::string>{(base / "src/a.c").string()}),
            paths(platform->getSourcesBegin(), platform->getSourcesEnd()));
  // Headers stay relative, unlike the sources above, which are joined to the platform's folder.
  EXPECT_EQ((std::vector<std::string>{"inc/a.h"}),
            paths(platform->getHeadersBegin(), platform->getHeadersEnd()));
  EXPECT_EQ((std::vector<std::string>{(base / "lib").string()}),
            paths(platform->getLinkLibraryPathsBegin(), platform->getLinkLibraryPathsEnd()));
  // Both kinds of include path in one list: one below the platform's folder and one absolute path
  // kept unchanged.
  EXPECT_EQ((std::vector<std::string>{(base / "inc").string(), "/usr/include"}),
            paths(platform->getIncludePathsBegin(), platform->getIncludePathsEnd()));
  // The map goes from the frequency as text to its label; at() throws if the key is absent.
  EXPECT_EQ(util::XmlString("8 MHz"), platform->clockFrequencies().at(util::XmlString("8000000")));
  ASSERT_EQ(2u, platform->getNumDefines());
  // The iterators yield pairs, with the name first and the value second.
  EXPECT_EQ(util::XmlString("A"), platform->getDefinesBegin()->first);
  EXPECT_EQ(util::XmlString("2"), std::next(platform->getDefinesBegin())->second);
  // The library reader resolves configuration variables; the loader leaves the configuration empty.
  EXPECT_EQ(base / "lib/libqz.a", platform->libraryFromIterator(platform->getLibrariesBegin()));
}

TEST_F(PlatformRegistryTest, ScansEveryPlatformXmlBelowTheFolderAndGoesOnAfterBadFiles) {
  // Lies directly in the scanned folder, which therefore has to be searched along with its
  // subfolders.
  writePlatformFile(folder / "platform.xml", withId(fixtureText("valid-empty.xml"), "top"));
  writePlatformFile(folder / "a/b/c/platform.xml", withId(fixtureText("valid-empty.xml"), "deep"));
  // The next two files hold valid descriptions under nearly right names. The file name must match
  // exactly, including case and ending, so neither may be registered or logged.
  writePlatformFile(folder / "a/Platform.xml", withId(fixtureText("valid-empty.xml"), "case"));
  writePlatformFile(folder / "a/platform.xml.bak", withId(fixtureText("valid-empty.xml"), "extension"));
  // Repeats the id of the first file. Which of the two is met first depends on the folder order,
  // so the test checks only that one "top" is registered and one is refused.
  writePlatformFile(folder / "d/platform.xml", withId(fixtureText("valid-empty.xml"), "top"));
  writePlatformFile(folder / "e/platform.xml", "<pt:platform");
  writePlatformFile(folder / "f/platform.xml", fixtureText("invalid-no-id.xml"));
  std::string missing = withId(fixtureText("valid-empty.xml"), "nofiles");
  // Removes the whole pt:files element. The closing tag is 11 characters long, so the count runs
  // from the start of the opening tag to just past the closing one.
  missing.erase(missing.find("<pt:files>"), missing.find("</pt:files>") + 11 - missing.find("<pt:files>"));
  writePlatformFile(folder / "g/platform.xml", missing);
  // The target is relative to the link's own folder a/b, so the link leads back to a. A scan that
  // followed it would meet a/b/c/platform.xml again and report "deep" as a duplicate.
  fs::create_symlink("..", folder / "a/b/loop");
  // The target does not exist; the link must neither stop the scan nor add a message.
  fs::create_symlink(folder / "nowhere", folder / "a/dangling");
  modeltest::LogCapture log;
  PlatformRegistry::loadPlatforms(folder.path());
  EXPECT_EQ(2u, PlatformRegistry::singleton().size());
  EXPECT_TRUE(PlatformRegistry::singleton().findPlatform(util::XmlString("top")));
  EXPECT_TRUE(PlatformRegistry::singleton().findPlatform(util::XmlString("deep")));
  EXPECT_FALSE(PlatformRegistry::singleton().findPlatform(util::XmlString("case")));
  std::vector<std::string> ids = notified();
  // The order of entries in a folder is not fixed, so the ids are sorted before comparing. Only
  // the two successful registrations may have sent a notice.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ((std::vector<std::string>{"deep", "top"}), ids);
  const std::vector<std::string> problems = unittest::problems(log);
  // Counts the problems whose text contains the given part, so that each message can be required
  // exactly once.
  const auto count = [&](const std::string& part) {
    return std::count_if(problems.begin(), problems.end(),
                         [&](const std::string& p) { return p.find(part) != std::string::npos; });
  };
  EXPECT_EQ(1, count("Could not register platform \"top\" : duplicate ID."));
  EXPECT_EQ(1, count("Failed to load file \"" + (folder / "e/platform.xml").string() + "\"."));
  EXPECT_EQ(1, count("Failed to load file \"" + (folder / "f/platform.xml").string() + "\"."));
  EXPECT_EQ(1, count("Error loading platform: Error fetching child element 'pt:files'."));
  // One problem each for the duplicate id, the broken XML, the missing id and the missing files
  // element. The total shows that the links and the wrongly named files caused no message.
  EXPECT_EQ(4u, problems.size());
}

TEST_F(PlatformRegistryTest, AFolderThatCannotBeReadIsLoggedAndPassedOver) {
  writePlatformFile(folder / "open/platform.xml", withId(fixtureText("valid-empty.xml"), "open"));
  writePlatformFile(folder / "closed/platform.xml", withId(fixtureText("valid-empty.xml"), "closed"));
  ::chmod((folder / "closed").c_str(), 0);
  // Some users, such as root, can read the folder despite its mode, and the test would then prove
  // nothing. The mode is restored before skipping, so that the temporary folder can be removed.
  if (::access((folder / "closed").c_str(), R_OK) == 0) {
    ::chmod((folder / "closed").c_str(), 0700);
    GTEST_SKIP() << "permission bits do not stop this user";
  }
  modeltest::LogCapture log;
  PlatformRegistry::loadPlatforms(folder.path());
  ::chmod((folder / "closed").c_str(), 0700);
  // The mode is already restored at this point, before any check, so a failing expectation cannot
  // leave the folder locked.
  EXPECT_TRUE(PlatformRegistry::singleton().findPlatform(util::XmlString("open")));
  EXPECT_FALSE(PlatformRegistry::singleton().findPlatform(util::XmlString("closed")));
  EXPECT_TRUE(log.contains("Cannot read the folder"));
}

TEST_F(PlatformRegistryTest, MissingFoldersAndInitEmptyTheRegistry) {
  // Neither a missing folder nor a regular file given as the folder may throw; both simply load
  // nothing.
  PlatformRegistry::loadPlatforms(folder / "missing");
  writePlatformFile(folder / "file", "x");
  PlatformRegistry::loadPlatforms(folder / "file");
  EXPECT_EQ(0u, PlatformRegistry::singleton().size());
  // The description comes from the string, and p.xml is not created on disk. The path only
  // supplies the platform's folder, which is its parent.
  PlatformRegistry::singleton().loadPlatformFromMem(withId(fixtureText("valid-empty.xml"), "mem"),
                                                    folder / "p.xml");
  EXPECT_EQ(folder.path(), PlatformRegistry::singleton().findPlatform(util::XmlString("mem"))->getPath());
  // The object is a new one, but its id "mem" is already taken, so adding it returns false.
  EXPECT_FALSE(PlatformRegistry::singleton().addPlatform(util::UniqueId<Platform>(), util::XmlString("mem"),
                                                         Platform::create(util::XmlString("mem"), {}, "/")));
  // Calling init on a registry that holds a platform empties it, so nothing carries over from one
  // use to the next.
  PlatformRegistry::singleton().init();
  EXPECT_EQ(0u, PlatformRegistry::singleton().size());
}

// Overrides a single method and keeps what it was given, so the test can check that the visit
// passed on the same platform object.
struct GenericGenerator : tessil::gen::Generator, morlin::gen::GenericVisitor {
  void visitPlatform(PlatformPtr platform) override { visited = platform; }
  PlatformPtr visited;
};

TEST_F(PlatformRegistryTest, PlatformsVisitGenericVisitorsAndTheProjectWriterNamesThem) {
  const PlatformPtr platform = Platform::create(util::XmlString("board"), util::XmlString("board"), "/p");
  GenericGenerator generic;
  platform->acceptGenerator(generic);
  EXPECT_EQ(platform, generic.visited);
  tessil::gen::Generator plain;
  // A generator without the interface is refused with an exception instead of being skipped
  // silently.
  EXPECT_THROW(platform->acceptGenerator(plain), morlin::gen::NoGenericVisitor);

  // Provides an empty document whose root element receives the attribute; the project writer is
  // itself a generator that platforms can visit.
  modeltest::XmlFixture xml("");
  morlin::XMLGenerator writer(xml.root(), morlin::gen::session::SerializationIdSession::create());
  platform->acceptGenerator(writer);
  EXPECT_EQ(util::XmlString("board"),
            xml.root()->getAttributeNS(util::XmlString("http://vantel.invalid/schema/model"),
                                       util::XmlString("platform")));
  // Looking up by namespace ignores the prefix, so the check above would pass with any prefix.
  // This one fixes the qualified name as written.
  EXPECT_EQ(util::XmlString("md:platform"),
            xml.root()
                ->getAttributeNodeNS(util::XmlString("http://vantel.invalid/schema/model"),
                                     util::XmlString("platform"))
                ->getName());
}

} // namespace
