#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tyk/core/TextForms.h"
#include "tyk/navigation/Path.h"

using tyk::navigation::Path;
using tyk::navigation::Pose;

namespace {

Path makePath(std::initializer_list<Pose> poses) { return Path(poses.begin(), poses.end()); }

TEST(PathTest, Length) {
  const Path path = makePath({Pose(0, 0), Pose(3, 4), Pose(3, 10)});
  struct Case {
    Path path;
    int start;
    float length;
  } cases[] = {
      {path, 0, 11}, {path, 1, 6}, {path, 2, 0}, {path, 5, 0}, {path, -1, 11}, {Path(), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.path.size() << " poses from " << c.start);
    EXPECT_FLOAT_EQ(c.length, tyk::navigation::length(c.path, c.start));
  }
}

TEST(PathTest, CleanUpComparesWithTheLastPoseKept) {
  const Path cleaned =
      tyk::navigation::cleanUp(makePath({Pose(0, 0), Pose(3, 0), Pose(6, 0), Pose(), Pose(6, 1)}), 5);
  EXPECT_EQ(makePath({Pose(0, 0), Pose(6, 0)}), cleaned);
  EXPECT_EQ(makePath({Pose()}), tyk::navigation::cleanUp(makePath({Pose()}), 5));
  EXPECT_EQ(makePath({Pose(1, 1)}), tyk::navigation::cleanUp(makePath({Pose(), Pose(1, 1), Pose()}), 5));
  EXPECT_EQ(Path(), tyk::navigation::cleanUp(Path(), 5));
}

TEST(PathTest, StreamForm) {
  const Path path = makePath({Pose(0, 0, 0), Pose(100, 0)});
  std::ostringstream os;
  os << path;
  EXPECT_EQ("(((0 0) 0) ((100 0)0))", os.str());

  std::istringstream is(os.str());
  Path back;
  is >> back;
  EXPECT_FALSE(is.fail());
  ASSERT_EQ(2, back.size());
  EXPECT_EQ(path, back);
  EXPECT_FALSE(back.at(1).hasValidOrientation());
}

} // namespace
