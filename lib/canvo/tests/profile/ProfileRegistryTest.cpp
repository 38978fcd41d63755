// The profile registry reading profile files below a folder: what it reads, what it skips, what it
// logs, and that a directory link pointing back up ends the walk.
#include <string>
#include <vector>

#include <QDir>
#include <QFile>

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include "../project/EditorTestSupport.h"
#include "canvo/profile/ProfileRegistry.h"
#include "morlin/observer/DataRole.h"
#include "tyk/core/variant/Variant.h"

namespace {

using canvo::profile::ProfileRegistry;

// Opens the root element and leaves it open for kTail to close. The XML declaration with its line
// break takes exactly 39 characters, and the EntityDeclaration case skips it by that number, so
// the two must change together.
const char kHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<pro:profiles xmlns:pro=\"http://vantel.invalid/schema/profile\""
                     " xmlns:kv=\"http://vantel.invalid/schema/keyvalue\""
                     " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                     " xsi:schemaLocation=\"http://vantel.invalid/schema/profile profile.xsd\">";
const char kTail[] = "</pro:profiles>";

// The id and level go into the markup unescaped, so they must not contain quotes, ampersands or
// angle brackets.
std::string profile(const char* id, const char* level = "1") {
  return std::string("<pro:profile pro:id=\"") + id + "\"><pro:settings><kv:item kv:key=\"level\" kv:value=\"" +
         level + "\"/></pro:settings></pro:profile>";
}

/// Counts the registry's REGISTRY_CHANGED notifications with their ids.
class Listener : public morlin::observer::Observer {
public:
  // Ids are appended in the order of arrival, repeats included, so a test can see a profile that
  // was announced but not kept.
  void on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable*,
                 const tyk::core::variant::Variant& value) override {
    if (role == morlin::observer::REGISTRY_CHANGED) {
      bool ok = false;
      ids.push_back(value.get<util::XmlString>(&ok).toStdString());
    }
  }
  std::vector<std::string> ids;
};

// The registry is one object for the process, so every test creates it anew and ends it
// afterwards; profiles of one test cannot reach the next. The helpers write files below a
// temporary folder and then load that folder.
class ProfileRegistryTest : public ::testing::Test {
public:
  // The singleton has to exist before the listener can be registered with it.
  void SetUp() override {
    ProfileRegistry::init();
    ProfileRegistry::singleton()->registerObserver(morlin::observer::REGISTRY_CHANGED, &listener);
  }
  void TearDown() override {
    // Taken off while the registry still exists, and before the fixture destroys the listener.
    ProfileRegistry::singleton()->removeObserver(&listener);
    ProfileRegistry::done();
  }
  void write(const QString& name, const std::string& text) {
    const QString path = folder.path(name);
    // Creates the folders in between, so a name like "deep/er/d.xml" works directly.
    QDir().mkpath(QFileInfo(path).path());
    editortest::writeFile(path, QByteArray::fromStdString(text));
  }
  void writeProfiles(const QString& name, const std::string& body) { write(name, kHead + body + kTail); }
  bool has(const char* id) const { return bool(ProfileRegistry::singleton()->get(util::XmlString(id))); }
  std::size_t count() const { return ProfileRegistry::singleton()->size(); }
  void load() { ProfileRegistry::singleton()->loadProfiles(folder.path("").toStdString()); }

  editortest::TempFolder folder;
  Listener listener;
};

TEST_F(ProfileRegistryTest, AMissingFolderGivesNothingAndNoMessage) {
  editortest::LogCapture log;
  ProfileRegistry::singleton()->loadProfiles(folder.path("absent").toStdString());
  EXPECT_EQ(0u, count());
  EXPECT_TRUE(log.lines().empty());
}

// The ending is compared with case and only at the end of the name: "b.XML" and "c.xml.bak" are
// passed over, while a file two folders down is found.
TEST_F(ProfileRegistryTest, ReadsXmlFilesAndSubFoldersOnly) {
  writeProfiles("a.xml", profile("a", "7"));
  writeProfiles("b.XML", profile("b"));
  writeProfiles("c.xml.bak", profile("c"));
  writeProfiles("deep/er/d.xml", profile("d"));
  load();
  EXPECT_TRUE(has("a"));
  EXPECT_FALSE(has("b"));
  EXPECT_FALSE(has("c"));
  EXPECT_TRUE(has("d"));
  EXPECT_EQ(2u, count());
  // The fallback is 0, so 7 can only come from the file.
  EXPECT_EQ(7, ProfileRegistry::singleton()->get(util::XmlString("a"))->settings().getIntegerValue("level", 0));
}

TEST_F(ProfileRegistryTest, AnotherRootIsIgnoredSilently) {
  write("other.xml", "<?xml version=\"1.0\"?>\n<kv:item xmlns:kv=\"http://vantel.invalid/schema/keyvalue\""
                     " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                     " xsi:schemaLocation=\"http://vantel.invalid/schema/keyvalue keyvalue.xsd\""
                     " kv:key=\"x\"/>");
  // Starts after the file is written, so it holds only what loading logs.
  editortest::LogCapture log;
  load();
  EXPECT_EQ(0u, count());
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

// The level tells the two apart: 1 is from the first. The second is dropped but still announced,
// so the number of notifications is not the number of profiles.
TEST_F(ProfileRegistryTest, TheFirstOfTwoEqualIdsStaysAndBothAreAnnounced) {
  writeProfiles("twice.xml", profile("same", "1") + profile("same", "2"));
  load();
  EXPECT_EQ(1u, count());
  EXPECT_EQ(1, ProfileRegistry::singleton()->get(util::XmlString("same"))->settings().getIntegerValue("level", 0));
  EXPECT_EQ(std::vector<std::string>({"same", "same"}), listener.ids);
}

// The fault ends the reading of its own file only: "first" was registered before it and stays,
// "after" is lost with the rest of the file, and the file in the sub-folder is still read.
TEST_F(ProfileRegistryTest, AProfileWithoutSettingsIsLoggedAndTheNextFileRead) {
  writeProfiles("a.xml", profile("first") + "<pro:profile pro:id=\"broken\"/>" + profile("after"));
  writeProfiles("sub/b.xml", profile("next"));
  editortest::LogCapture log;
  load();
  EXPECT_TRUE(has("first")) << "profiles read before the faulty one stay";
  EXPECT_FALSE(has("broken"));
  EXPECT_FALSE(has("after"));
  EXPECT_TRUE(has("next"));
  EXPECT_TRUE(log.contains("Error loading profile: "));
}

struct BadFile {
  std::string name;
  std::string text;
};

// Joins the fixture with a parameter, so each bad file gets a fresh registry and folder.
class RefusedProfileFile : public ProfileRegistryTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(RefusedProfileFile, IsLoggedAndRegistersNothing) {
  write("bad.xml", GetParam().text);
  // A good neighbour makes the count meaningful: exactly 1 means that the bad file added nothing
  // and did not stop the loading.
  writeProfiles("good.xml", profile("good"));
  editortest::LogCapture log;
  load();
  EXPECT_EQ(1u, count());
  EXPECT_TRUE(has("good"));
  EXPECT_FALSE(log.lines().empty());
}

// Truncated lacks only the closing root tag, so even a complete profile must not get in from a
// document that breaks off. EntityDeclaration leaves out the head's first 39 characters because an
// XML declaration may stand only at the very start, and the document type has to come before the
// root element.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedProfileFile,
    ::testing::Values(
        BadFile{"Truncated", std::string(kHead) + profile("bad")},
        BadFile{"NotXml", "this is no XML"},
        BadFile{"EntityDeclaration",
                "<?xml version=\"1.0\"?>\n<!DOCTYPE pro:profiles [<!ENTITY x \"bad\">]>\n" +
                    std::string(kHead + 39) + profile("bad") + kTail},
        BadFile{"UnknownElementOfTheNamespace", std::string(kHead) + "<pro:other/>" + kTail}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return info.param.name; });

TEST_F(ProfileRegistryTest, ADirectoryLinkBackUpEndsTheWalk) {
  writeProfiles("sub/p.xml", profile("p"));
  // The target comes first, then the link: sub/loop points to the top folder, so an unguarded walk
  // would go round through sub again and again. The folder sub exists already because the profile
  // was written into it.
  boost::filesystem::create_directory_symlink(folder.path("").toStdString(),
                                              folder.path("sub/loop").toStdString());
  load();
  EXPECT_TRUE(has("p"));
  // The ids are compared and not the count: a second reading would be dropped as a duplicate and
  // leave the size at 1, but it would be announced again.
  EXPECT_EQ(std::vector<std::string>({"p"}), listener.ids) << "each folder is read once";
}

TEST_F(ProfileRegistryTest, TheLastProfileIsReadWithoutTextBeforeTheEnd) {
  // No white space stands between the profiles or before the closing tag, so stepping from one
  // element to the next must not depend on text between them.
  write("tight.xml", std::string(kHead) + profile("one") + profile("last") + kTail);
  load();
  EXPECT_TRUE(has("last"));
}

} // namespace
