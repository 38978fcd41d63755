/*
 * Writes small world files into the test folder, reads them with WorldReader and checks the World
 * that comes back or the text of the RovaloException. The tables of BadCase rows share one path:
 * writeTemp stores the file, reasonOf turns the exception into a string, and expectRefused looks
 * there for the file's name and the expected parts. The pole and time tests build their input
 * while they run and go through the same helpers. The schema folder is set by static calls and
 * outlives a single test, so the fixture that swaps it has to put it back.
 */
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <iterator>
#include <string>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "HostileWorlds.h"
#include "tyk/rovalo/api2/RovaloException.h"
#include "tyk/rovalo/api2/WorldReader.h"

using namespace tyk::rovalo::api2;

namespace {

std::string worldFile(const std::string& body, const std::string& start = "<start x=\"0.5\" y=\"0.5\"/>",
                      const std::string& room = "<room width=\"4\" height=\"3\"/>") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<world name=\"Test\">\n"
         "  " +
         room + "\n  " + start + "\n" + body + "</world>\n";
}

// The stream is a temporary that closes at the end of its statement, so the content is on disk
// before the path is returned. Binary mode keeps the bytes, and with them the size, exactly as
// given.
std::string writeTemp(const std::string& name, const std::string& content) {
  const std::string path = ::testing::TempDir() + name;
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

// One file that must be refused. Its name becomes part of both the test's name and the file's
// name, so it has to be made of letters and digits and be unique within its suite.
struct BadCase {
  const char* name;
  std::string content;
  /// Parts the reason must hold, in this order.
  std::vector<std::string> reason;
};

// gtest finds this overload through the argument's namespace; without it a failing case would be
// printed as the raw bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

// An empty result stands for an accepted file, which lets a test check both outcomes with one
// string. An exception of another type is not caught here and fails the test in gtest.
std::string reasonOf(const std::string& path) {
  try {
    WorldReader::read(path);
  } catch (const RovaloException& e) {
    return e.what();
  }
  return std::string();
}

/// The case's file is refused with the file's name first, then the parts of its reason in order.
void expectRefused(const BadCase& c, const std::string& prefix) {
  // The prefix keeps the files of one suite apart from those of another.
  const std::string path = writeTemp(prefix + c.name + ".world.xml", c.content);
  const std::string reason = reasonOf(path);
  // A fatal check in a helper leaves the helper, not the test that called it. That is enough here,
  // as the callers do nothing afterwards.
  ASSERT_FALSE(reason.empty()) << "accepted";
  std::size_t at = reason.find("World file \"" + path + "\"");
  // The name must stand at the very start. If it is missing, the position is npos and the searches
  // below find nothing either.
  EXPECT_EQ(0u, at) << reason;
  for (const std::string& part : c.reason) {
    // The search resumes at the start of the previous match, not behind it, so two parts may
    // overlap. After a missing part the position stays where it was, and the remaining parts are
    // still checked.
    const std::size_t found = reason.find(part, at);
    EXPECT_NE(std::string::npos, found) << "\"" << part << "\" not (in order) in: " << reason;
    at = found == std::string::npos ? at : found;
  }
}

class WorldReaderBadTest : public ::testing::TestWithParam<BadCase> {};

// The start rows show that a start near an obstacle is refused too, not just one within its
// outline: x = 0.9 is 0.1 m short of the box that begins at x = 1, and x = 2.1 is 0.1 m from the
// centre of a pole whose default radius is 0.05 m.
TEST_P(WorldReaderBadTest, IsRefusedWithFileLineAndReason) { expectRefused(GetParam(), "bad_"); }

INSTANTIATE_TEST_SUITE_P(
    Files, WorldReaderBadTest,
    ::testing::Values(
        BadCase{"NotWellFormed",
                worldFile("  <box x=\"1\" y=\"1\" width=\"1\" height=\"1\"></pole>\n"),
                {"line 5", "not well-formed XML", "box"}},
        BadCase{"UnclosedElementWithText",
                worldFile("  <box x=\"1\" y=\"1\" width=\"1\" height=\"1\">\n"),
                {"line 6", "does not follow the schema world.xsd", "character data"}},
        BadCase{"Empty", "", {": not well-formed XML"}},
        BadCase{"WrongRoot",
                "<?xml version=\"1.0\"?>\n<room width=\"1\" height=\"1\"/>\n",
                {"line 2", "does not follow the schema world.xsd", "room"}},
        BadCase{"MissingRoom",
                "<?xml version=\"1.0\"?>\n<world>\n  <start x=\"1\" y=\"1\"/>\n</world>\n",
                {"line 4", "does not follow the schema world.xsd", "start"}},
        BadCase{"UnknownElement", worldFile("  <table x=\"1\" y=\"1\"/>\n"), {"line 5", "table"}},
        BadCase{"NotANumber",
                worldFile("  <box x=\"one\" y=\"1\" width=\"1\" height=\"1\"/>\n"),
                {"line 5", "does not follow the schema world.xsd"}},
        BadCase{"BadColour", worldFile("  <pole x=\"2\" y=\"2\" colour=\"red\"/>\n"), {"line 5", "red"}},
        BadCase{"InfiniteNumber",
                worldFile("  <box x=\"INF\" y=\"1\" width=\"1\" height=\"1\"/>\n"),
                {"line 5", "not a finite number"}},
        BadCase{"NegativeBoxWidth",
                worldFile("  <box x=\"2\" y=\"1\" width=\"-0.5\" height=\"1\"/>\n"),
                {"line 5", "the box has a negative width (-0.5)"}},
        BadCase{"NegativeRoomHeight",
                "<?xml version=\"1.0\"?>\n<world>\n  <room width=\"4\" height=\"-3\"/>\n"
                "  <start x=\"1\" y=\"1\"/>\n</world>\n",
                {"line 3", "the room has a negative height (-3)"}},
        BadCase{"ZeroPoleRadius",
                worldFile("  <pole x=\"2\" y=\"2\" radius=\"0\"/>\n"),
                {"line 5", "the pole has the radius 0"}},
        BadCase{"BoxOutsideTheRoom",
                worldFile("  <box x=\"3.5\" y=\"1\" width=\"1\" height=\"1\"/>\n"),
                {"line 5", "the box (3.5, 1, 1 × 1) lies outside the room (4 × 3)"}},
        BadCase{
            "StationOutsideTheRoom",
            worldFile(
                "",
                "<start x=\"0.5\" y=\"0.5\"/>\n  <station x=\"-1\" y=\"0\" width=\"0.5\" height=\"0.5\"/>"),
            {"line 5", "the charging station", "outside the room"}},
        BadCase{"PoleOutsideTheRoom",
                worldFile("  <pole x=\"3.98\" y=\"2\" radius=\"0.05\"/>\n"),
                {"line 5", "the pole at (3.98, 2) lies outside the room"}},
        BadCase{"StartInsideABox",
                worldFile("  <box x=\"3\" y=\"0\" width=\"1\" height=\"1\"/>\n"
                          "  <box x=\"1\" y=\"1\" width=\"1\" height=\"1\"/>\n",
                          "<start x=\"1.5\" y=\"1.5\" heading=\"90\"/>"),
                {"line 4", "the start pose (1.5, 1.5) lies inside the box on line 6"}},
        BadCase{
            "StartTouchingABox",
            worldFile("  <box x=\"1\" y=\"1\" width=\"1\" height=\"1\"/>\n", "<start x=\"0.9\" y=\"1.5\"/>"),
            {"line 4", "lies inside the box on line 5"}},
        BadCase{"StartInsideAPole",
                worldFile("  <pole x=\"2\" y=\"2\"/>\n", "<start x=\"2.1\" y=\"2\"/>"),
                {"line 4", "lies inside the pole at (2, 2)"}},
        BadCase{"StartInTheWall", worldFile("", "<start x=\"0.1\" y=\"1\"/>"), {"line 4", "into a wall"}},
        BadCase{
            "ExternalDocumentType",
            "<?xml version=\"1.0\"?>\n<!DOCTYPE world SYSTEM \"http://127.0.0.1:1/world.dtd\">\n<world/>\n",
            {"line 2", "document type declaration"}},
        BadCase{
            "XInclude",
            worldFile("  <xi:include xmlns:xi=\"http://www.w3.org/2001/XInclude\" href=\"/etc/passwd\"/>\n"),
            {"line 5", "does not follow the schema world.xsd", "include"}},
        BadCase{"NotANumberRoom",
                "<?xml version=\"1.0\"?>\n<world>\n  <room width=\"NaN\" height=\"3\"/>\n"
                "  <start x=\"1\" y=\"1\"/>\n</world>\n",
                {"line 3", "NaN"}},
        BadCase{"RoomLargerThanAllowed",
                "<?xml version=\"1.0\"?>\n<world>\n  <room width=\"100.5\" height=\"3\"/>\n"
                "  <start x=\"1\" y=\"1\"/>\n</world>\n",
                {"line 3", "does not follow the schema world.xsd", "100.5", "100"}},
        BadCase{"RoomHigherThanAllowed",
                "<?xml version=\"1.0\"?>\n<world>\n  <room width=\"3\" height=\"1e6\"/>\n"
                "  <start x=\"1\" y=\"1\"/>\n</world>\n",
                {"line 3", "1e6", "100"}},
        BadCase{"NestedTooDeep",
                worldFile("  <box x=\"1\" y=\"1\" width=\"1\" height=\"1\">\n    <pole x=\"2\" y=\"2\"/>\n"
                          "  </box>\n"),
                {"line 6", "does not follow the schema world.xsd"}},
        BadCase{"FirstFaultCounts",
                worldFile("  <table/>\n  <box x=\"one\" y=\"1\" width=\"1\" height=\"1\"/>\n  <unclosed>\n"),
                {"line 5", "table"}},
        BadCase{"DocumentType",
                "<?xml version=\"1.0\"?>\n<!DOCTYPE world [<!ENTITY a \"aaaa\">]>\n<world/>\n",
                {"line 2", "document type declaration"}}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// The reader bounds both sides of a room itself, also where the schema folder holds a schema that
// does not (one of an older installation): a room of a million metres is no room a robot drives.
class WorldReaderRoomSideTest : public ::testing::TestWithParam<BadCase> {
protected:
  // Puts a copy of the installed schema without its limit of 100 in a folder of its own, so that a
  // room too large passes the schema and meets the reader's own check. One match is erased, so
  // both rows depend on that single entry bounding the width as well as the height.
  void SetUp() override {
    // Saved before anything can fail: gtest runs TearDown even after a fatal failure in SetUp, and
    // TearDown hands this value back.
    _installed = WorldReader::schemaFolder();
    std::ifstream in(_installed + "/world.xsd", std::ios::binary);
    std::string schema((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string limit = "<xs:maxInclusive value=\"100\"/>";
    const std::size_t at = schema.find(limit);
    // This also catches a schema file that could not be opened, since the text is then empty.
    // Erasing at npos would throw.
    ASSERT_NE(std::string::npos, at) << "the installed schema bounds a room's side";
    schema.erase(at, limit.size());
    const std::string folder = ::testing::TempDir() + "unbounded-schema";
    ::mkdir(folder.c_str(), 0700);
    // The second case finds the folder already there and overwrites the file in it. The stream
    // closes with this statement, so the schema is complete before the reader is pointed at it.
    std::ofstream(folder + "/world.xsd", std::ios::binary) << schema;
    WorldReader::setSchemaFolder(folder);
  }
  // Without this, later tests in the same process would read the schema that lacks the limit.
  void TearDown() override { WorldReader::setSchemaFolder(_installed); }

private:
  std::string _installed;
};

// The wording tells the two checks apart: "is larger than 100 m" comes from the reader, while a
// refusal by the schema says that the file does not follow world.xsd.
TEST_P(WorldReaderRoomSideTest, IsRefusedByTheReadersOwnLimit) { expectRefused(GetParam(), "side_"); }

INSTANTIATE_TEST_SUITE_P(
    Sides, WorldReaderRoomSideTest,
    ::testing::Values(BadCase{"Width",
                              "<?xml version=\"1.0\"?>\n<world>\n  <room width=\"1e6\" height=\"3\"/>\n"
                              "  <start x=\"1\" y=\"1\"/>\n</world>\n",
                              {"line 3", "the room's width", "is larger than 100 m"}},
                      BadCase{"Height",
                              "<?xml version=\"1.0\"?>\n<world>\n  <room width=\"3\" height=\"1e6\"/>\n"
                              "  <start x=\"1\" y=\"1\"/>\n</world>\n",
                              {"line 3", "the room's height", "is larger than 100 m"}}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// Files shaped to cost the reader time, each just under the 1 MiB limit: each is refused
// at its first fault, with its line, or read, within a second. 150,000 nested elements took half
// a minute when the reader went on after the first fault.
class WorldReaderHostileTest : public ::testing::TestWithParam<const char*> {};

// Reads one shape, picked by name, and times nothing but the reading. A shape without a reason
// must be accepted; one with a reason must be refused with it.
TEST_P(WorldReaderHostileTest, IsRefusedAtTheFirstFaultOrReadWithinASecond) {
  // Static, so the large texts are built once and shared by the tests of this suite. The 200 bytes
  // are held back from the limit, and the size check below confirms that the result still fits.
  static const std::vector<api2test::HostileWorld> all =
      api2test::hostileWorlds(std::size_t(WorldReader::MaxFileBytes) - 200);
  const api2test::HostileWorld* shape = nullptr;
  for (const api2test::HostileWorld& w : all) {
    // Compared as strings, since two equal literals need not have the same address.
    shape = std::string(w.name) == GetParam() ? &w : shape;
  }
  ASSERT_NE(nullptr, shape);
  // A file above the limit would be refused for its size, and the test would say nothing about how
  // its shape is handled.
  ASSERT_LE(shape->content.size(), std::size_t(WorldReader::MaxFileBytes)) << "under the size limit";
  const std::string path = writeTemp(std::string("hostile_") + shape->name + ".world.xml", shape->content);
  // The steady clock is not moved by changes of the system time. It starts after the file is
  // written, so a slow disk write does not count.
  const auto start = std::chrono::steady_clock::now();
  const std::string reason = reasonOf(path);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Removed before the checks, so that a failure does not leave a file of nearly 1 MiB behind.
  std::remove(path.c_str());
  EXPECT_LT(seconds, 1.0);
  if (shape->reason.empty()) {
    EXPECT_EQ("", reason);
  } else {
    EXPECT_EQ(0u, reason.find("World file \"" + path + "\"")) << reason;
    EXPECT_NE(std::string::npos, reason.find(shape->reason)) << reason;
  }
}

// These names must match those that hostileWorlds gives. An unknown name fails at the null check,
// and a shape not listed here is not run.
INSTANTIATE_TEST_SUITE_P(Shapes, WorldReaderHostileTest,
                         ::testing::Values("DeepNesting", "DeepKnownElements", "WideUnknownSiblings",
                                           "WidePoles", "LongName", "ManyAttributes", "ManyNamespaces",
                                           "LongText", "LongNumber", "HugeRoom", "LongComment",
                                           "LongWhiteSpace"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

// A room, a pole by its top wall and whether the reader must accept the file.
struct PoleCase {
  const char* name;
  double width, height;
  /// The pole's y; its radius is 0.05 m.
  double y;
  bool inside;
};

void PrintTo(const PoleCase& c, std::ostream* os) { *os << c.name; }

class WorldReaderPoleTest : public ::testing::TestWithParam<PoleCase> {};

// A pole near the top wall of a room that is not square: its y is bounded by the room's height
// (its depth), whichever side is the longer.
TEST_P(WorldReaderPoleTest, ByTheTopWallLiesInsideUpToTheRoomsHeight) {
  const PoleCase& c = GetParam();
  char room[80], pole[80], where[80];
  // %g drops trailing zeros, so 4.0 is written as 4 and 2.98 as 2.98. The expected reason below
  // uses the same format and so has to agree with how the reader prints numbers.
  std::snprintf(room, sizeof room, "<room width=\"%g\" height=\"%g\"/>", c.width, c.height);
  std::snprintf(pole, sizeof pole, "  <pole x=\"1\" y=\"%g\" radius=\"0.05\"/>\n", c.y);
  std::snprintf(where, sizeof where, "the pole at (1, %g) lies outside the room", c.y);
  const BadCase file{c.name, worldFile(pole, "<start x=\"0.5\" y=\"0.5\"/>", room), {"line 5", where}};
  if (c.inside) {
    EXPECT_EQ("", reasonOf(writeTemp(std::string("pole_") + c.name + ".world.xml", file.content)));
  } else {
    expectRefused(file, "pole_");
  }
}

// In the 4 × 3 room the pole reaches 2.98 + 0.05 = 3.03, past 3, or 2.94 + 0.05 = 2.99, within it.
// Bounding y by the width would accept the first; in the 3 × 4 room it would wrongly refuse 3.94,
// whose edge is at 3.99.
INSTANTIATE_TEST_SUITE_P(Rooms, WorldReaderPoleTest,
                         ::testing::Values(PoleCase{"WiderRoomJustPastTheTop", 4, 3, 2.98, false},
                                           PoleCase{"WiderRoomJustInsideTheTop", 4, 3, 2.94, true},
                                           PoleCase{"DeeperRoomJustPastTheTop", 3, 4, 3.98, false},
                                           PoleCase{"DeeperRoomJustInsideTheTop", 3, 4, 3.94, true}),
                         [](const ::testing::TestParamInfo<PoleCase>& info) {
                           return std::string(info.param.name);
                         });

// The spaces alone fill the limit, so the tags around them push the file over it. The document is
// otherwise valid, which leaves the size as the sole reason.
TEST(WorldReaderTest, AFileOverTheSizeLimitIsRefusedUnread) {
  const std::string path =
      writeTemp("large.world.xml", worldFile(std::string(WorldReader::MaxFileBytes, ' ')));
  EXPECT_EQ("World file \"" + path + "\": larger than 1 MiB", reasonOf(path));
  std::remove(path.c_str());
}

TEST(WorldReaderTest, AMissingFileIsRefusedWithItsName) {
  const std::string path = ::testing::TempDir() + "no_such.world.xml";
  // Clears a file that an earlier run may have left; failing because there is none is the normal
  // case.
  std::remove(path.c_str());
  EXPECT_EQ("World file \"" + path + "\": the file does not exist", reasonOf(path));
}

// Values taken straight from the file are compared exactly, while sums such as 2 + 0.6 = 2.6 are
// allowed a rounding error.
TEST(WorldReaderTest, AGoodFileGivesTheRoomItsItemsAndTheStartPose) {
  const std::string path =
      writeTemp("good.world.xml", worldFile("  <box x=\"2\" y=\"0.5\" width=\"0.6\" height=\"0.4\"/>\n"
                                            "  <pole x=\"3\" y=\"2\" radius=\"0.1\" colour=\"#10A0ff\"/>\n"
                                            "  <box x=\"1\" y=\"2\" width=\"0.5\" height=\"0.5\"/>\n"
                                            "  <pole x=\"3.5\" y=\"2.5\"/>\n",
                                            "<start x=\"0.5\" y=\"1\" heading=\"90\"/>\n"
                                            "  <station x=\"0\" y=\"0\" width=\"0.5\" height=\"0.5\"/>"));
  const World w = WorldReader::read(path);
  EXPECT_EQ("Test", w.name);
  EXPECT_EQ(4.0, w.width);
  EXPECT_EQ(3.0, w.height);
  ASSERT_EQ(2u, w.boxes.size());
  EXPECT_EQ(2.0, w.boxes[0].x0);
  EXPECT_EQ(0.5, w.boxes[0].y0);
  EXPECT_DOUBLE_EQ(2.6, w.boxes[0].x1);
  EXPECT_DOUBLE_EQ(0.9, w.boxes[0].y1);
  // 2 + 0.5: the second box keeps its place in the list although a pole stands between the two in
  // the file.
  EXPECT_DOUBLE_EQ(2.5, w.boxes[1].y1);
  ASSERT_EQ(2u, w.poles.size());
  EXPECT_EQ(0.1, w.poles[0].radius);
  EXPECT_EQ(0x10, w.poles[0].r);
  EXPECT_EQ(0xa0, w.poles[0].g);
  EXPECT_EQ(0xff, w.poles[0].b);
  EXPECT_EQ(0.05, w.poles[1].radius) << "the default radius";
  EXPECT_EQ(220, w.poles[1].r) << "the default colour is red";
  EXPECT_TRUE(w.hasStation);
  // The middle of the station, which spans 0 to 0.5 on both axes.
  EXPECT_TRUE(w.charges(0.25, 0.25));
  EXPECT_EQ(0.5, w.start.x);
  EXPECT_EQ(1.0, w.start.y);
  EXPECT_NEAR(M_PI / 2, w.start.phi, 1e-12) << "the heading is given in degrees";
}

TEST(WorldReaderTest, AWorldWithoutStationOrItemsIsAnEmptyRoom) {
  const World w = WorldReader::readText(worldFile(""), "empty");
  EXPECT_FALSE(w.hasStation);
  EXPECT_FALSE(w.charges(0.5, 0.5));
  EXPECT_TRUE(w.boxes.empty());
  EXPECT_TRUE(w.poles.empty());
  // From x = 0.5 along the x axis the ray meets nothing before the wall at x = 4, so it is 3.5
  // long.
  EXPECT_NEAR(3.5, w.castRay(0.5, 0.5, 0.0), 1e-12);
}

TEST(WorldReaderTest, TooManyItemsAreRefused) {
  std::string body;
  // The loop includes its bound and so makes one pole too many. The poles are valid and share one
  // spot, and at 19 bytes each they stay far below the size limit, so it is their number that is
  // refused.
  for (int i = 0; i <= WorldReader::MaxItems; ++i) {
    body += "<pole x=\"2\" y=\"2\"/>";
  }
  try {
    WorldReader::readText(worldFile(body), "many");
    FAIL() << "accepted";
  } catch (const RovaloException& e) {
    EXPECT_NE(std::string::npos, std::string(e.what()).find("more than 1000 boxes and poles")) << e.what();
  }
}

} // namespace
