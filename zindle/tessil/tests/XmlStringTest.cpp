/*
 * Fixes the text conversions of the utility library: a UTF-16 string that tells null from empty,
 * and the helpers built around it for sides, type names, C identifiers and paths. Most tests
 * convert a value and compare it with literal text, or convert it there and back. The type name
 * map is the exception, as its answers depend on state that init() and done() switch for the whole
 * program.
 */
#include <climits>
#include <map>
#include <sstream>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "tessil/CIdentifier.h"
#include "tessil/CharString.h"
#include "tessil/DeprecatedTypeMap.h"
#include "tessil/Exception.h"
#include "tessil/PathConversions.h"
#include "tessil/Side.h"
#include "tessil/XmlString.h"

namespace {

using util::XmlString;

TEST(XmlString, EmptyAndNullAreDistinctButEqual) {
  const XmlString empty("");
  const XmlString null;
  const XmlString fromNullPointer(static_cast<const char*>(nullptr));
  // Only the raw pointer tells the two apart: empty text has a buffer, null has none. Comparison
  // and isEmpty() treat them alike.
  EXPECT_NE(nullptr, static_cast<const char16_t*>(empty));
  EXPECT_EQ(nullptr, static_cast<const char16_t*>(null));
  EXPECT_EQ(nullptr, static_cast<const char16_t*>(fromNullPointer));
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_TRUE(null.isEmpty());
  EXPECT_TRUE(empty == null);
  EXPECT_FALSE(empty < null);
  EXPECT_FALSE(null < empty);
  EXPECT_EQ("", fromNullPointer.toStdString());
  EXPECT_TRUE(fromNullPointer.toQString().isNull());
  EXPECT_FALSE(empty.toQString().isNull());
  EXPECT_EQ(nullptr, static_cast<const char16_t*>(XmlString(null)));
  // Null does not survive in this direction: a null QString becomes an empty, non-null string,
  // although a null XmlString does turn into a null QString.
  EXPECT_NE(nullptr, static_cast<const char16_t*>(XmlString(QString())));
}

TEST(XmlString, NumbersAreDecimalText) {
  EXPECT_EQ("-5", XmlString(-5).toStdString());
  EXPECT_EQ("4294967295", XmlString(UINT_MAX).toStdString());
  EXPECT_EQ("0", XmlString(0u).toStdString());
  // The expected digits are those of a 64-bit long, so the test assumes a platform that has one.
  EXPECT_EQ("-9223372036854775808", XmlString(LONG_MIN).toStdString());
  // Written out when wanted, never by accident (a count compared with or passed as text).
  static_assert(!std::is_convertible<unsigned int, XmlString>::value, "unsigned int converts implicitly");
  static_assert(std::is_constructible<XmlString, unsigned int>::value, "unsigned int is not accepted");
}

TEST(XmlString, ConvertsBetweenStringTypes) {
  const std::string utf8 = "gr\xC3\xBC\xC3\x9F "
                           "\xE2\x82\xAC";
  const XmlString text(utf8);
  EXPECT_EQ(utf8, text.toStdString());
  EXPECT_EQ(QString::fromUtf8(utf8.c_str()), text.toQString());
  EXPECT_EQ(text, XmlString(QString::fromUtf8(utf8.c_str())));
  EXPECT_TRUE(text == utf8.c_str());
  EXPECT_TRUE(text != "gruss");
  EXPECT_TRUE(XmlString("ab") == u"ab");

  // Wide characters above U+FFFF keep only their low 16 bits; pairs are not combined.
  EXPECT_EQ(std::u16string(u"\xF600"), std::u16string(XmlString(std::wstring(L"\U0001F600"))));
  // A surrogate pair for U+1F600. Each half becomes a wide character of its own, hence a size of 2
  // and not 1.
  const char16_t pair[] = {0xD83D, 0xDE00, 0};
  EXPECT_EQ(2u, XmlString(pair).toStdWString().size());

  std::ostringstream out;
  // The null string adds nothing to the stream, so the output equals the first text alone.
  out << text << XmlString();
  EXPECT_EQ(utf8, out.str());
}

TEST(XmlString, AppendAndOrder) {
  XmlString text;
  text += XmlString();
  // Appending null to null must not create a buffer, or the result would turn into empty text.
  EXPECT_EQ(nullptr, static_cast<const char16_t*>(text));
  text += XmlString("ab");
  text += XmlString("c");
  EXPECT_EQ("abc", text.toStdString());

  EXPECT_TRUE(XmlString("ab") < XmlString("abc"));
  EXPECT_FALSE(XmlString("abc") < XmlString("ab"));
  // Code units compare unsigned.
  EXPECT_TRUE(XmlString("z") < XmlString(u"\xFFFF"));
  XmlString self("same");
  // Assigning a string to itself must keep the text, so the old buffer cannot be released before
  // the source has been read.
  self = self;
  EXPECT_EQ("same", self.toStdString());
}

TEST(XmlString, LongTextsConvertCompletely) {
  std::string text;
  // Each round adds 8 bytes that stand for 5 characters, so the loop stops at exactly 40000 bytes,
  // or 25000 UTF-16 units. The differing lengths would expose a conversion that sizes its result
  // by the input.
  while (text.size() < 40000) {
    text += "abc\xC3\xA4\xE2\x82\xAC";
  }
  const XmlString wide(text);
  EXPECT_EQ(text, wide.toStdString());
  EXPECT_EQ(text, std::string(util::CharString(static_cast<const char16_t*>(wide))));
}

TEST(XmlString, InvalidUtf8IsAnException) {
  // A byte that never occurs in UTF-8, a two-byte sequence cut after its first byte, and a
  // three-byte one cut after its second. The first literal is split because "b" is a hex digit and
  // would otherwise be read as part of the escape.
  for (const char* bad : {"a\xFF"
                          "b",
                          "cut \xC3", "\xE2\x82"}) {
    EXPECT_THROW(XmlString{bad}, util::Exception) << bad;
  }
}

TEST(Side, TextForms) {
  // Corners are sums of their edges: topLeft is 4 + 1 = 5, bottomRight is 8 + 2 = 10. Matching is
  // case-sensitive, and unknown or empty text reads as 0.
  const std::map<std::string, int> read = {{"left", 1},    {"right", 2},        {"top", 4},  {"bottom", 8},
                                           {"topLeft", 5}, {"bottomRight", 10}, {"Left", 0}, {"", 0}};
  for (const auto& entry : read) {
    EXPECT_EQ(entry.second, util::sideFromXmlString(XmlString(entry.first))) << entry.first;
  }
  EXPECT_EQ(0, util::sideFromXmlString(XmlString()));

  // Zero has a text of its own. Sums that form no corner, such as 3 for left with right or 12 for
  // top with bottom, are written as "NoSide".
  const std::map<int, std::string> written = {{0, "UndefinedSide"}, {1, "left"},         {2, "right"},
                                              {3, "NoSide"},        {4, "top"},          {5, "topLeft"},
                                              {8, "bottom"},        {10, "bottomRight"}, {12, "NoSide"}};
  for (const auto& entry : written) {
    EXPECT_EQ(entry.second, util::sideToXmlString(static_cast<util::Side>(entry.first)).toStdString())
        << entry.first;
  }
}

// The map is shared state, so the order matters: names pass unchanged before init(), are replaced
// until done(), then pass unchanged again. Finishing with done() also leaves the state as the
// first loop expects it.
TEST(DeprecatedTypeMap, RenamesOnlyWhileInitialised) {
  const std::map<std::string, std::string> renamed = {
      {"int", "int16"},     {"uint", "uint16"},     {"char", "int8"},     {"uchar", "uint8"},
      {"int8_t", "int8"},   {"uint8_t", "uint8"},   {"int16_t", "int16"}, {"uint16_t", "uint16"},
      {"int32_t", "int32"}, {"uint32_t", "uint32"}, {"int64_t", "int64"}, {"uint64_t", "uint64"},
      {"int16", "int16"},   {"INT", "INT"},         {"float", "float"}};
  auto replace = [](const std::string& name) {
    return util::DeprecatedTypeMap::replaceDeprecatedType(XmlString(name)).toStdString();
  };
  for (const auto& entry : renamed) {
    EXPECT_EQ(entry.first, replace(entry.first)) << "before init";
  }
  util::DeprecatedTypeMap::init();
  for (const auto& entry : renamed) {
    EXPECT_EQ(entry.second, replace(entry.first)) << entry.first;
  }
  util::DeprecatedTypeMap::done();
  for (const auto& entry : renamed) {
    EXPECT_EQ(entry.first, replace(entry.first)) << "after done";
  }
}

TEST(CIdentifier, Escapes) {
  // Characters are replaced byte by byte, so the two UTF-8 bytes after "x" give two underscores. A
  // leading digit is kept behind an added underscore, and empty text becomes "_" because an
  // identifier cannot be empty.
  const std::map<std::string, std::string> cases = {
      {"", "_"},         {"3d", "_3d"}, {"a-b", "a_b"}, {"x\xC3\xA4", "x__"}, {"ok_Name9", "ok_Name9"},
      {"a b.c", "a_b_c"}};
  for (const auto& entry : cases) {
    EXPECT_EQ(entry.second, util::escapeCIdentifier(entry.first)) << entry.first;
  }
  EXPECT_EQ("_1x", XmlString("1x").toCIdentifier());
  // Null text stays empty here, unlike the empty string passed to escapeCIdentifier(), which gives
  // "_".
  EXPECT_EQ("", XmlString().toCIdentifier());
  EXPECT_EQ("", util::CharString(static_cast<const char16_t*>(nullptr)).toCIdentifier());
  EXPECT_EQ("a_b", util::CharString(u"a:b").toCIdentifier());
}

TEST(PathConversions, RoundTrip) {
  const boost::filesystem::path path("/tmp/dir/file.xml");
  EXPECT_EQ("/tmp/dir/file.xml", util::pathToStdString(path));
  EXPECT_EQ(L"/tmp/dir/file.xml", util::pathToStdWString(path));
  EXPECT_EQ(QString("/tmp/dir/file.xml"), util::pathToQString(path));
  EXPECT_EQ(path, util::XmlStringToPath(util::pathToXmlString(path)));
  EXPECT_EQ(path, util::QStringToPath(util::pathToQString(path)));
  EXPECT_EQ(path, util::StdStringToPath("/tmp/dir/file.xml"));

  // Non-ASCII names convert whatever the locale is.
  const boost::filesystem::path named("/tmp/gr\xC3\xBC\xC3\x9F.xml");
  EXPECT_EQ(QString::fromUtf8("/tmp/gr\xC3\xBC\xC3\x9F.xml"), util::pathToQString(named));
  EXPECT_EQ(named, util::XmlStringToPath(util::pathToXmlString(named)));
  EXPECT_EQ(named, util::QStringToPath(util::pathToQString(named)));
}

} // namespace
