/*
 * Checks how version text is parsed and printed, and how versions are ordered. An empty version
 * prints as an empty string and sorts before the others tried here.
 */
#include <cstdio>
#include <string>
#include <vector>

#include <QString>
#include <gtest/gtest.h>

#include "tyk/core/Version.h"

using namespace tyk::core;

TEST(VersionTest, ReadsTheTextForm) {
  struct Case {
    const char* text;
    const char* printed;
  };
  // Missing parts become 0, and text after a third number is dropped, as in 3.0.15-beta. A number
  // too large to hold empties the whole version, and 0.0.0 counts as empty too.
  const Case cases[] = {
      {"3.0.15", "3.0.15"},
      {"3-0-15", "3.0.15"},
      {"3.1", "3.1.0"},
      {"7", "7.0.0"},
      {"3.1.x", ""},
      {"x3.1.2", ""},
      {"", ""},
      {" 3 . 2 . 1", "3.2.1"},
      {"3.0.15-beta", "3.0.15"},
      {"3.x", "3.0.0"},
      {"99999999999.1.1", ""},
      {"0.0.0", ""},
      {"3;1;2", "3.0.0"},
  };
  for (const Case& c : cases) {
    // Starting from 1.2.3 shows that a text which fails to parse clears the old numbers instead of
    // leaving them.
    Version v(1, 2, 3);
    v.fromString(c.text);
    EXPECT_EQ(c.printed, v.toString()) << '"' << c.text << '"';
    EXPECT_EQ(std::string(c.printed).empty(), v.isEmpty()) << '"' << c.text << '"';
    EXPECT_EQ(QString(c.printed), Version(QString::fromLatin1(c.text)).toQString()) << '"' << c.text << '"';
  }
  Version v(4, 5, 6);
  v.fromString(nullptr);
  EXPECT_TRUE(v.isEmpty());
  EXPECT_EQ("", Version().toString());
  EXPECT_EQ("1.2.3", Version(1, 2, 3).toString());
  v = Version(1, 2, 3);
  v.reset();
  EXPECT_TRUE(v.isEmpty());
}

TEST(VersionTest, OrdersByMajorMinorPatch) {
  const Version ascending[] = {Version(),         Version(0, 0, 1), Version(3, 0, 14),
                               Version(3, 0, 15), Version(3, 1, 0), Version(4, 0, 0)};
  const int n = sizeof ascending / sizeof ascending[0];
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      // Every pair is compared in both directions and each version with itself, so the order must
      // also be strict: equal versions are not less.
      EXPECT_EQ(i < j, ascending[i] < ascending[j])
          << ascending[i].toString() << " < " << ascending[j].toString();
    }
  }
}
