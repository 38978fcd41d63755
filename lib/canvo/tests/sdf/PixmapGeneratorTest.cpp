/*
 * Checks how overlay pictures are cut, placed and painted onto a base image, how image maps are
 * read, and how finished compositions are cached and keyed. The parser tests pass texts straight
 * in, while the fixture tests write small images and maps into a temporary folder and compare
 * pixels of the result. Log output arrives through the process-wide list in registryfixtures, so a
 * test that counts messages depends on the list being cleared first. The composition cache also
 * outlives a single test, which is why its size is compared with an earlier reading.
 */
#include "canvo/sdf/PixmapGenerator.h"

#include <sys/stat.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include "RegistryFixtures.h"
#include "tessil/Log.h"

using canvo::sdf::PixmapGenerator;
using morlin::model::GuiInfo;

namespace {

// Held as plain ints because logLines() stores the verbosity of a line as an int, which countLog
// compares for equality.
const int ErrorLevel = tessil::Log::VerbosityError;
const int WarningLevel = tessil::Log::VerbosityWarning;

boost::filesystem::path fs(const QString& path) { return boost::filesystem::path(path.toStdString()); }

// Each triple is overlay file, source part and destination, in that order. The source is either
// coordinates such as "(0,0,16,16)" or a key of an image map; the destination is either
// coordinates or an anchor such as "[rb]". Items are painted in list order.
GuiInfo::IconSpecPtr spec(const std::vector<std::array<std::string, 3>>& items) {
  auto list = boost::make_shared<GuiInfo::IconSpec>();
  for (const auto& item : items) {
    list->push_back(boost::make_shared<const GuiInfo::IconSpecItem>(item[0], item[1], item[2]));
  }
  return list;
}

// Log lines of one verbosity that contain the text.
int countLog(int verbosity, const QString& text) {
  // The verbosity must match exactly, so an error does not count as a warning. A line that
  // contains the text twice still adds one.
  int count = 0;
  for (const auto& line : registryfixtures::logLines()) {
    count += line.first == verbosity && line.second.contains(text) ? 1 : 0;
  }
  return count;
}

// The text holds its edge cases on purpose: "arrow" appears twice with different rectangles, "dot"
// has numbers with a blank, a letter and a sign, and an element other than map:item sits between
// them. Two names are therefore expected from four child elements. Several tests rely on these
// exact values, so a change here must be followed there.
const char* const MapText = "<?xml version=\"1.0\"?>\n"
                            "<icons xmlns:map=\"urn:any-name\">\n"
                            "  <map:imageMap map:image=\"sheet.png\">\n"
                            "    <map:item map:name=\"arrow\" map:left=\"8\" map:top=\"0\" map:width=\"8\" "
                            "map:height=\"8\"/>\n"
                            "    <map:item map:name=\"dot\" map:left=\" 0\" map:top=\"8x\" map:width=\"+8\" "
                            "map:height=\"8\"/>\n"
                            "    <other map:name=\"ignored\"/>\n"
                            "    <map:item map:name=\"arrow\" map:left=\"0\" map:top=\"0\" map:width=\"8\" "
                            "map:height=\"8\"/>\n"
                            "  </map:imageMap>\n"
                            "</icons>\n";

// A folder of icons: a 48 x 48 white base, a 32 x 32 overlay (black with a red top-left quarter),
// a 16 x 16 sheet (green with a blue top-left quarter) and a map cutting the sheet.
class PixmapGeneratorTest : public ::testing::Test {
protected:
  // The log is cleared because it still holds the lines of the framework's start and of earlier
  // tests. The first search folder does not exist, so a lookup that finds a file has stepped over
  // a folder without it.
  void SetUp() override {
    registryfixtures::clearMessages();
    registryfixtures::writeImage(dir.filePath("base.png"), 48, 48, Qt::white);
    registryfixtures::writeImage(dir.filePath("over.png"), 32, 32, Qt::black, Qt::red);
    registryfixtures::writeImage(dir.filePath("sheet.png"), 16, 16, Qt::green, Qt::blue);
    registryfixtures::writeText(dir.filePath("parts.map"), MapText);
    folders = {fs(dir.filePath("nothing-here")), fs(dir.path())};
  }

  // Goes through generatePixmap and so through the cache: the same items requested twice in one
  // test give the cached picture. Different tests do not share entries, since each has its own
  // temporary folder and the key contains the resolved paths.
  QImage compose(const std::vector<std::array<std::string, 3>>& items) {
    return PixmapGenerator::generatePixmap("base.png", folders, spec(items)).toImage();
  }

  // Created anew for each test and removed with its files when the fixture is destroyed.
  QTemporaryDir dir;
  PixmapGenerator::Folders folders;
};

// One text for parseCoordinates with its expected outcome. The rectangle is compared only if ok is
// true; a refused text must leave the caller's rectangle as it was.
struct CoordinatesCase {
  const char* name;
  const char* text;
  bool ok;
  QRect rect;
};

class CoordinatesTest : public ::testing::TestWithParam<CoordinatesCase> {};

TEST_P(CoordinatesTest, ReadsFourValues) {
  const CoordinatesCase& c = GetParam();
  // A value that no case expects, so a write made despite a refusal shows up in the comparison
  // below.
  const QRect untouched(9, 9, 9, 9);
  QRect rect = untouched;
  EXPECT_EQ(c.ok, PixmapGenerator::parseCoordinates(c.text, &rect));
  EXPECT_EQ(c.ok ? c.rect : untouched, rect);
  // The rectangle is optional: without one the call only tells whether the text is acceptable, and
  // must give the same answer.
  EXPECT_EQ(c.ok, PixmapGenerator::parseCoordinates(c.text)) << "without a rectangle";
}

// Fewer than four values are refused, while a fifth is ignored. The first character is dropped
// whatever it is, so "x10,20,30,40)" starts with 10. A value without digits reads as 0, as the x
// in "(-3,+5,x,7)" does. Values too large are limited to 1 << 20, that is 1048576, in either
// direction: -99999999999 becomes -1048576. The names become part of the test names, for which
// googletest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Texts, CoordinatesTest,
    ::testing::Values(CoordinatesCase{"plain", "(1,2,3,4)", true, QRect(1, 2, 3, 4)},
                      CoordinatesCase{"blanks", "(0, 0, 24, 24)", true, QRect(0, 0, 24, 24)},
                      CoordinatesCase{"two", "(1,2)", false, QRect()},
                      CoordinatesCase{"three", "(1,2,3)", false, QRect()},
                      CoordinatesCase{"empty", "", false, QRect()},
                      CoordinatesCase{"five", "(1,2,3,4,5)", true, QRect(1, 2, 3, 4)},
                      CoordinatesCase{"signs", "(-3,+5,x,7)", true, QRect(-3, 5, 0, 7)},
                      CoordinatesCase{"anyFirst", "x10,20,30,40)", true, QRect(10, 20, 30, 40)},
                      CoordinatesCase{"huge", "(99999999999999999999,0,1,1)", true, QRect(1 << 20, 0, 1, 1)},
                      CoordinatesCase{"hugeNegative", "(0,-99999999999,1,1)", true,
                                      QRect(0, -(1 << 20), 1, 1)}),
    [](const ::testing::TestParamInfo<CoordinatesCase>& info) { return std::string(info.param.name); });

// One XML text for readImageMap. ok tells whether the text is accepted as XML, found whether it
// holds a map. A text can be accepted without a map, and then image is expected empty and items is
// not compared.
struct MapCase {
  const char* name;
  const char* text;
  bool ok;
  bool found;
  const char* image;
  int items;
};

class ImageMapTest : public ::testing::TestWithParam<MapCase> {};

TEST_P(ImageMapTest, ReadsOrRefuses) {
  const MapCase& c = GetParam();
  // The outputs start with values opposite to what many cases expect: found is true and the
  // rectangles hold a stale entry. A call that forgets to write them fails the comparison instead
  // of passing by luck.
  bool found = true;
  QString image;
  PixmapGenerator::RectangleMap rectangles{{"stale", QRect()}};
  QString error;
  EXPECT_EQ(c.ok, PixmapGenerator::readImageMap(c.text, &found, &image, &rectangles, &error))
      << error.toStdString();
  // The error text is filled exactly when the call refuses, so a caller may rely on either sign.
  EXPECT_EQ(c.ok, error.isEmpty());
  if (c.ok) {
    EXPECT_EQ(c.found, found);
    EXPECT_EQ(c.image, image.toStdString());
    // The number of rectangles is compared only when a map was found; what the container holds
    // otherwise is left open.
    if (c.found) {
      EXPECT_EQ(static_cast<std::size_t>(c.items), rectangles.size());
    }
  }
}

// The element is recognised by its map: prefix, not by the namespace bound to it: "urn:any-name"
// and "u" both work, while the same namespace under the prefix m finds nothing. The prefix must
// still be bound, or the text is refused. Only a direct child of the root counts, and the first of
// two maps wins, hence "one.png" with one item. A document type declaration is refused as such,
// even where its entity is not used.
INSTANTIATE_TEST_SUITE_P(
    Texts, ImageMapTest,
    ::testing::Values(
        MapCase{"full", MapText, true, true, "sheet.png", 2},
        MapCase{"noMap", "<a xmlns:map=\"u\"><map:other/></a>", true, false, "", 0},
        MapCase{"mapNotChild", "<a xmlns:map=\"u\"><b><map:imageMap map:image=\"x.png\"/></b></a>", true,
                false, "", 0},
        MapCase{
            "twoMapsFirstCounts",
            "<a xmlns:map=\"u\"><map:imageMap map:image=\"one.png\"><map:item map:name=\"a\"/></map:imageMap>"
            "<map:imageMap map:image=\"two.png\"><map:item map:name=\"b\"/><map:item map:name=\"c\"/>"
            "</map:imageMap></a>",
            true, true, "one.png", 1},
        MapCase{"otherPrefix", "<a xmlns:m=\"u\"><m:imageMap m:image=\"x.png\"/></a>", true, false, "", 0},
        MapCase{"notXml", "this is no XML", false, false, "", 0},
        MapCase{"unclosed", "<a xmlns:map=\"u\"><map:imageMap>", false, false, "", 0},
        MapCase{"unboundPrefix", "<a><map:imageMap map:image=\"x.png\"/></a>", false, false, "", 0},
        MapCase{"doctype", "<!DOCTYPE a [<!ENTITY e \"x\">]><a xmlns:map=\"u\"><map:imageMap/></a>", false,
                false, "", 0},
        MapCase{"externalEntity",
                "<!DOCTYPE a [<!ENTITY e SYSTEM \"/etc/passwd\">]><a xmlns:map=\"u\">&e;</a>", false, false,
                "", 0}),
    [](const ::testing::TestParamInfo<MapCase>& info) { return std::string(info.param.name); });

// The first "arrow" is (8,0,8,8) and the second (0,0,8,8); the second replaces the first. For
// "dot", " 0" reads as 0, "8x" as 8 and "+8" as 8, which gives (0,8,8,8).
TEST(ImageMapItemsTest, LenientNumbersAndTheLaterDuplicate) {
  bool found = false;
  QString image;
  PixmapGenerator::RectangleMap rectangles;
  QString error;
  ASSERT_TRUE(PixmapGenerator::readImageMap(MapText, &found, &image, &rectangles, &error));
  EXPECT_EQ(QRect(0, 0, 8, 8), rectangles.at("arrow")) << "the later item of a name counts";
  EXPECT_EQ(QRect(0, 8, 8, 8), rectangles.at("dot")) << "blanks, trailing letters and signs read leniently";
}

// The optional third argument receives the rectangles of a map. A missing file is a silent null
// here; the message about a missing overlay comes from the composing code, as the failing overlay
// cases show.
TEST_F(PixmapGeneratorTest, LoadsPlainImagesAndMaps) {
  EXPECT_TRUE(PixmapGenerator::loadPixmap("absent.png", folders).isNull());
  EXPECT_TRUE(registryfixtures::logLines().empty()) << "a file in no folder gives no message";
  EXPECT_EQ(QSize(48, 48), PixmapGenerator::loadPixmap("base.png", folders).size());

  PixmapGenerator::RectangleMap rectangles{{"stale", QRect(1, 1, 1, 1)}};
  const QPixmap sheet = PixmapGenerator::loadPixmap("parts.map", folders, &rectangles);
  EXPECT_EQ(QSize(16, 16), sheet.size()) << "a map gives its image";
  EXPECT_EQ(2u, rectangles.size()) << "the map's rectangles replace what the map held";
  EXPECT_EQ(0u, rectangles.count("stale"));
}

// Three ways for a map to fail: text that is not well-formed, a document without the map element,
// and a map naming an image that is not there. The first two log one error each, the third only
// returns null and leaves the message to the caller.
TEST_F(PixmapGeneratorTest, BrokenMapsLogTheirErrors) {
  registryfixtures::writeText(dir.filePath("bad.map"), "<icons");
  registryfixtures::writeText(dir.filePath("empty.map"), "<icons xmlns:map=\"u\"/>");
  registryfixtures::writeText(dir.filePath("lost.map"),
                              "<i xmlns:map=\"u\"><map:imageMap map:image=\"no.png\"/></i>");
  EXPECT_TRUE(PixmapGenerator::loadPixmap("bad.map", folders).isNull());
  EXPECT_EQ(1, countLog(ErrorLevel, "Error loading map file: "));
  EXPECT_TRUE(PixmapGenerator::loadPixmap("empty.map", folders).isNull());
  EXPECT_EQ(1, countLog(ErrorLevel,
                        "Map file \"" + dir.filePath("empty.map") + "\" lacks a <map:imageMap> element!"));
  // The two errors counted above are still in the list and would spoil the check for an empty one.
  registryfixtures::clearMessages();
  EXPECT_TRUE(PixmapGenerator::loadPixmap("lost.map", folders).isNull());
  EXPECT_TRUE(registryfixtures::logLines().empty()) << "an unreadable image gives no message of its own";
}

// An anchor places the source part unscaled in a corner of the base. For "[rb]" the 16 x 16 part
// starts at 48 - 16 = 32 in both directions and ends at 47.
TEST_F(PixmapGeneratorTest, CornerAnchorKeepsTheSize) {
  const QImage image = compose({{"over.png", "(0,0,16,16)", "[rb]"}});
  ASSERT_EQ(QSize(48, 48), image.size());
  // Every pixel against the expected picture: white, with the overlay's top-left 16 x 16 (red)
  // copied unscaled to (32, 32).
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) {
      const QColor expected = x >= 32 && y >= 32 ? QColor(Qt::red) : QColor(Qt::white);
      ASSERT_EQ(expected, image.pixelColor(x, y)) << x << ", " << y;
    }
  }
  // The corners on both sides of the edge, named once more so that a shift by one pixel is easy to
  // read from the failure.
  EXPECT_EQ(QColor(Qt::red), image.pixelColor(32, 32));
  EXPECT_EQ(QColor(Qt::red), image.pixelColor(47, 47));
  EXPECT_EQ(QColor(Qt::white), image.pixelColor(31, 31));
  EXPECT_EQ(QColor(Qt::white), image.pixelColor(0, 0));

  // With the whole overlay as source, its red quarter covers 0 to 15 and black reaches 31, so the
  // base shows again from 32.
  const QImage leftTop = compose({{"over.png", "(0,0,32,32)", "[lt]"}});
  EXPECT_EQ(QColor(Qt::red), leftTop.pixelColor(0, 0));
  EXPECT_EQ(QColor(Qt::black), leftTop.pixelColor(31, 31));
  EXPECT_EQ(QColor(Qt::white), leftTop.pixelColor(32, 32));
}

// Four destination values give a target rectangle, and the part is stretched to fill it, here by
// 24 / 16 = 1.5. The last covered pixel is 23, and 24 is white again.
TEST_F(PixmapGeneratorTest, CoordinatesScaleTheSourcePart) {
  // The red 16 x 16 quarter scaled into 24 x 24 at the top left.
  const QImage image = compose({{"over.png", "(0,0,16,16)", "(0, 0, 24, 24)"}});
  EXPECT_EQ(QColor(Qt::red), image.pixelColor(0, 0));
  EXPECT_EQ(QColor(Qt::red), image.pixelColor(23, 23));
  EXPECT_EQ(QColor(Qt::white), image.pixelColor(24, 24));
}

// The key is looked up in the rectangles of the overlay's own map file. An 8 x 8 part at "[rt]"
// starts at x = 48 - 8 = 40 and y = 0, so it covers 40 to 47 and leaves 39 white.
TEST_F(PixmapGeneratorTest, MapKeysNameTheSourcePart) {
  // "arrow" is the sheet's blue top-left quarter (the later item of that name).
  const QImage image = compose({{"parts.map", "arrow", "[rt]"}});
  EXPECT_EQ(QColor(Qt::blue), image.pixelColor(40, 0));
  EXPECT_EQ(QColor(Qt::blue), image.pixelColor(47, 7));
  EXPECT_EQ(QColor(Qt::white), image.pixelColor(39, 0));
}

// An overlay item that cannot be painted, with the single log line it should cause.
struct FailingItemCase {
  const char* name;
  std::array<std::string, 3> item;
  int verbosity; // -1: no message
  const char* message;
};

// Takes the images and folders from the fixture and the item from the parameter, which is why it
// derives from WithParamInterface and not from TestWithParam: that would bring in a second
// ::testing::Test base.
class FailingOverlayTest : public PixmapGeneratorTest,
                           public ::testing::WithParamInterface<FailingItemCase> {};

TEST_P(FailingOverlayTest, SkipsTheItem) {
  const FailingItemCase& c = GetParam();
  // Needed by the mapWithoutImage case only; the others do not refer to it.
  registryfixtures::writeText(dir.filePath("lost.map"),
                              "<i xmlns:map=\"u\"><map:imageMap map:image=\"no.png\"/></i>");
  // The failing item comes between two good ones, which are both painted.
  const QImage image =
      compose({{"over.png", "(0,0,16,16)", "[lt]"}, c.item, {"sheet.png", "(0,0,8,8)", "[rb]"}});
  // The good items cover 0 to 15 and 40 to 47. Pixel (24, 24) lies outside both but inside the
  // (20,20,8,8) that many failing items aim at, so it would change colour if such an item were
  // painted.
  EXPECT_EQ(QColor(Qt::red), image.pixelColor(0, 0));
  EXPECT_EQ(QColor(Qt::blue), image.pixelColor(47, 47));
  EXPECT_EQ(QColor(Qt::white), image.pixelColor(24, 24)) << "the failing item painted nothing";
  if (c.verbosity < 0) {
    EXPECT_TRUE(registryfixtures::logLines().empty());
  } else {
    EXPECT_EQ(1, countLog(c.verbosity, c.message));
    // The total is checked too, so neither a second message for the same item nor one from the
    // good items goes unnoticed.
    EXPECT_EQ(1u, registryfixtures::logLines().size());
  }
}

// The form of a text decides which message it gets. "(1,2)" is reported as bad source coordinates
// but "arrow" as an unknown map key, also when the overlay is a plain image without a map.
// Destinations are told apart likewise: "(1,2,3)" as coordinates, "middle" and the unclosed "[lt"
// as a destination. An anchor of the right form with an unknown letter, such as "[xb]", is skipped
// without a message.
INSTANTIATE_TEST_SUITE_P(
    Items, FailingOverlayTest,
    ::testing::Values(FailingItemCase{"missingOverlay",
                                      {"gone.png", "(0,0,8,8)", "(20,20,8,8)"},
                                      ErrorLevel,
                                      "Error loading overlay file \"gone.png\"!"},
                      FailingItemCase{"mapWithoutImage",
                                      {"lost.map", "a", "(20,20,8,8)"},
                                      ErrorLevel,
                                      "Error loading overlay file \"lost.map\"!"},
                      FailingItemCase{"shortSource",
                                      {"over.png", "(1,2)", "(20,20,8,8)"},
                                      WarningLevel,
                                      "Error parsing source coordinates \"(1,2)\"!"},
                      FailingItemCase{"keyOnPlainImage",
                                      {"over.png", "arrow", "(20,20,8,8)"},
                                      WarningLevel,
                                      "Unknown source map key \"arrow\"!"},
                      FailingItemCase{"unknownKey",
                                      {"parts.map", "nope", "(20,20,8,8)"},
                                      WarningLevel,
                                      "Unknown source map key \"nope\"!"},
                      FailingItemCase{"shortDestination",
                                      {"over.png", "(0,0,8,8)", "(1,2,3)"},
                                      WarningLevel,
                                      "Error parsing destination coordinates \"(1,2,3)\"!"},
                      FailingItemCase{"unknownDestination",
                                      {"over.png", "(0,0,8,8)", "middle"},
                                      WarningLevel,
                                      "Error parsing destination \"middle\"!"},
                      FailingItemCase{"threeCharacterAnchor",
                                      {"over.png", "(0,0,8,8)", "[lt"},
                                      WarningLevel,
                                      "Error parsing destination \"[lt\"!"},
                      FailingItemCase{"horizontalLetter", {"over.png", "(0,0,8,8)", "[xb]"}, -1, ""},
                      FailingItemCase{"verticalLetter", {"over.png", "(0,0,8,8)", "[lx]"}, -1, ""}),
    [](const ::testing::TestParamInfo<FailingItemCase>& info) { return std::string(info.param.name); });

// The cache is shared by all tests of the process, so only the growth since this reading is
// meaningful, not the absolute size.
TEST_F(PixmapGeneratorTest, CachesCompositionsButNotFailures) {
  const std::size_t before = PixmapGenerator::cacheSize();
  EXPECT_TRUE(
      PixmapGenerator::generatePixmap("absent.png", folders, spec({{"over.png", "(0,0,8,8)", "[lt]"}}))
          .isNull());
  EXPECT_EQ(before, PixmapGenerator::cacheSize()) << "a null base is not cached";
  EXPECT_TRUE(registryfixtures::logLines().empty());

  const QImage first = compose({{"over.png", "(0,0,16,16)", "[rb]"}});
  EXPECT_EQ(before + 1, PixmapGenerator::cacheSize());
  // A repeated request reads no file: new content under the same paths is not seen.
  registryfixtures::writeImage(dir.filePath("over.png"), 32, 32, Qt::green);
  // The overlay on disk is now green, yet the picture equals the red one made before. The key is
  // built from paths and texts and not from file contents, so a changed file under the same path
  // does not lead to a new composition.
  EXPECT_EQ(first, compose({{"over.png", "(0,0,16,16)", "[rb]"}}));
  EXPECT_EQ(before + 1, PixmapGenerator::cacheSize());

  // Every overlay failing: the base is cached as it is.
  const QImage plain = compose({{"gone.png", "(0,0,8,8)", "[lt]"}});
  EXPECT_EQ(QColor(Qt::white), plain.pixelColor(0, 0));
  EXPECT_EQ(before + 2, PixmapGenerator::cacheSize());
  // The first attempt logged that gone.png could not be loaded. With the list emptied, a line
  // appearing after the repeated request would mean that the files were tried again.
  registryfixtures::clearMessages();
  compose({{"gone.png", "(0,0,8,8)", "[lt]"}});
  EXPECT_TRUE(registryfixtures::logLines().empty()) << "the cached base is answered without a new attempt";
}

// Both requests use the same names and the same items; only the folder differs. If the key were
// made of the names alone, the second request would return the red picture from the cache.
TEST_F(PixmapGeneratorTest, EqualNamesInOtherFoldersAreOtherPictures) {
  QTemporaryDir other;
  registryfixtures::writeImage(other.filePath("base.png"), 48, 48, Qt::white);
  registryfixtures::writeImage(other.filePath("over.png"), 32, 32, Qt::green);
  const auto items = spec({{"over.png", "(0,0,16,16)", "[lt]"}});
  const QImage here = PixmapGenerator::generatePixmap("base.png", folders, items).toImage();
  const QImage there = PixmapGenerator::generatePixmap("base.png", {fs(other.path())}, items).toImage();
  EXPECT_EQ(QColor(Qt::red), here.pixelColor(0, 0));
  EXPECT_EQ(QColor(Qt::green), there.pixelColor(0, 0));
}

// The key computed here from the same fields: MD5 over each field with its length as eight bytes,
// low byte first; a file is keyed by the path it is found at.
QByteArray expectedKey(const std::vector<std::string>& fields) {
  // The length in front of each field keeps neighbours apart: "ab", "c" and "a", "bc" join to the
  // same text but differ in their lengths, 2 and 1 against 1 and 2. An empty field still adds its
  // eight length bytes.
  QCryptographicHash hash(QCryptographicHash::Md5);
  for (const std::string& field : fields) {
    QByteArray length(8, '\0');
    for (int i = 0; i < 8; ++i) {
      // The size is widened to 64 bits before shifting, because the last shift is by 56 and would
      // be undefined on a 32-bit size type.
      length[i] = static_cast<char>((static_cast<quint64>(field.size()) >> (8 * i)) & 0xff);
    }
    hash.addData(length);
    hash.addData(field.data(), static_cast<int>(field.size()));
  }
  return hash.result();
}

// The fields are the base, then file, source and destination of each item. A file that is found
// enters with its full path, one that is not with a question mark before its name. Source and
// destination enter as written, so "a" and "b" need not be valid. Without items the key covers the
// base alone.
TEST_F(PixmapGeneratorTest, KeyOfResolvedPathsAndTexts) {
  const std::string base = (fs(dir.path()) / "base.png").string();
  const std::string over = (fs(dir.path()) / "over.png").string();
  EXPECT_EQ(expectedKey({base, over, "(0,0,16,16)", "[rb]"}),
            PixmapGenerator::generateHash("base.png", folders, spec({{"over.png", "(0,0,16,16)", "[rb]"}})));
  EXPECT_EQ(expectedKey({base, "?gone.png", "a", "b"}),
            PixmapGenerator::generateHash("base.png", folders, spec({{"gone.png", "a", "b"}})))
      << "a file found nowhere is keyed as written";
  EXPECT_EQ(expectedKey({base}), PixmapGenerator::generateHash("base.png", folders, nullptr));
}

// The first two lists join to the same characters and differ only in where the fields end. The
// third also has a further item with empty texts, which must still count.
TEST_F(PixmapGeneratorTest, KeySeparatesItsFields) {
  const QByteArray a = PixmapGenerator::generateHash("base.png", folders, spec({{"ab", "c", "d"}}));
  const QByteArray b = PixmapGenerator::generateHash("base.png", folders, spec({{"a", "bc", "d"}}));
  const QByteArray c =
      PixmapGenerator::generateHash("base.png", folders, spec({{"a", "b", "cd"}, {"", "", ""}}));
  EXPECT_EQ(16, a.size());
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_EQ(a, PixmapGenerator::generateHash("base.png", folders, spec({{"ab", "c", "d"}})));
  // The second folder does not exist, so the base is not found there and is keyed by its name; the
  // first call keys it by its path.
  EXPECT_NE(PixmapGenerator::generateHash("base.png", folders, nullptr),
            PixmapGenerator::generateHash("base.png", {fs(dir.path() + "/x")}, nullptr))
      << "a base found in a folder is keyed by its path";
}

// A PNG whose header declares the given size, with no pixel data behind it.
QByteArray pngHeader(quint32 width, quint32 height) {
  QByteArray chunk("IHDR");
  for (const quint32 value : {width, height}) {
    // PNG stores its numbers high byte first: 4097 is 0x1001 and becomes 00 00 10 01.
    for (int shift = 24; shift >= 0; shift -= 8) {
      chunk.append(static_cast<char>((value >> shift) & 0xff));
    }
  }
  // The length is given because the bytes contain zeros; without it the text would end at the
  // first one.
  chunk.append("\x08\x02\x00\x00\x00", 5);
  quint32 crc = 0xffffffffu;
  for (const char byte : chunk) {
    // The cast keeps a byte of 0x80 or more from being sign-extended where char is signed. The
    // width 40000 is 0x9c40, and its 0x9c would otherwise flip the upper 24 bits as well.
    crc ^= static_cast<quint8>(byte);
    for (int bit = 0; bit < 8; ++bit) {
      // 0u - (crc & 1u) is all ones if the low bit is set and zero if not, so the polynomial is
      // applied only for a set bit, without a branch.
      crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
  }
  crc ^= 0xffffffffu;
  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  // The length counts the data only, not the four letters of the type: 4 + 4 + 5 = 13, which is
  // 0x0d.
  png.append("\x00\x00\x00\x0d", 4);
  png.append(chunk);
  for (int shift = 24; shift >= 0; shift -= 8) {
    png.append(static_cast<char>((crc >> shift) & 0xff));
  }
  return png;
}

// 4096 pixels is the widest image accepted here: edge.png has exactly that and loads, while
// wide.png declares one pixel more.
TEST_F(PixmapGeneratorTest, RefusesOutsizeAndIrregularFiles) {
  registryfixtures::writeText(dir.filePath("huge.png"), pngHeader(40000, 40000));
  registryfixtures::writeText(dir.filePath("wide.png"), pngHeader(4097, 1));
  EXPECT_TRUE(PixmapGenerator::readImage(dir.filePath("huge.png")).isNull());
  EXPECT_TRUE(PixmapGenerator::readImage(dir.filePath("wide.png")).isNull());
  registryfixtures::writeImage(dir.filePath("edge.png"), 4096, 1, Qt::white);
  EXPECT_EQ(QSize(4096, 1), PixmapGenerator::readImage(dir.filePath("edge.png")).size());

  QFile big(dir.filePath("big.png"));
  ASSERT_TRUE(QFile::copy(dir.filePath("base.png"), big.fileName()));
  // Growing the copy leaves the valid PNG at its start untouched, so the file differs from
  // base.png only in its size, one byte above the limit.
  ASSERT_TRUE(big.resize(PixmapGenerator::MaxImageFileSize + 1));
  EXPECT_TRUE(PixmapGenerator::readImage(big.fileName()).isNull());

  // Opening a FIFO for reading waits until somebody writes to it. If readImage opened it, the test
  // would hang here rather than fail.
  ASSERT_EQ(0, mkfifo(dir.filePath("fifo.png").toLocal8Bit().constData(), 0600));
  EXPECT_TRUE(PixmapGenerator::readImage(dir.filePath("fifo.png")).isNull()) << "a FIFO is not opened";
  // A folder may carry the name of an image; it has to give null like a file that cannot be read.
  QDir(dir.path()).mkdir("folder.png");
  EXPECT_TRUE(PixmapGenerator::loadPixmap("folder.png", folders).isNull());
  // The image named by a map must meet the same limits as one that is loaded directly.
  registryfixtures::writeText(dir.filePath("huge.map"),
                              "<i xmlns:map=\"u\"><map:imageMap map:image=\"huge.png\"/></i>");
  EXPECT_TRUE(PixmapGenerator::loadPixmap("huge.map", folders).isNull());
}

} // namespace
