/*
 * Checks the value type Pose: construction, null state, equality, arithmetic and its three text
 * forms (stream, friendly and debug). The two headers come first so that the preprocessor check
 * sees nothing but what they include; the Qt types used by the debug test arrive with later
 * includes. A pose has two independent states that run through all tests: whether it is null, and
 * whether its orientation is valid. The text tests write, read back and compare both.
 */
#include "tyk/navigation/Path.h"
#include "tyk/navigation/Pose.h"

// The value headers above must not pull in Qt (its keyword macros clash with
// code that uses the names signals, slots or emit).
#if defined(QT_VERSION) || defined(signals) || defined(slots) || defined(emit)
#error "Pose.h, Path.h and the headers they include pull in Qt"
#endif

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tyk/math/Math.h"
#include "tyk/navigation/PoseDebug.h"

using tyk::math::Vector;
using tyk::navigation::Pose;
typedef Vector<float, 2> V2;

namespace {

const float Eps = tyk::math::RealEpsilon;

// Looks at each property by itself instead of using operator==, which has a test of its own. A
// pose without a valid orientation still reports 0, hence the default argument.
void expectPose(const Pose& p, bool null, float x, float y, bool valid, float orientation = 0.0f) {
  EXPECT_EQ(null, p.isNull());
  EXPECT_FLOAT_EQ(x, p.x());
  EXPECT_FLOAT_EQ(y, p.y());
  EXPECT_EQ(valid, p.hasValidOrientation());
  EXPECT_FLOAT_EQ(orientation, p.orientation());
}

TEST(PoseTest, Constructors) {
  SCOPED_TRACE("default");
  expectPose(Pose(), true, 0, 0, false);
  expectPose(Pose(V2(1, 2)), false, 1, 2, false);
  expectPose(Pose(V2(1, 2), 0.5f), false, 1, 2, true, 0.5f);
  expectPose(Pose(1, 2), false, 1, 2, false);
  expectPose(Pose(1, 2, -3), false, 1, 2, true, -3);
  const Pose p(4, 5);
  // A Pose binds directly to a reference to its position vector. The equal addresses on the last
  // line prove that no temporary copy is made.
  const V2& position = p;
  EXPECT_EQ(V2(4, 5), position);
  EXPECT_EQ(&p.position(), &position);
}

// Any single setter ends the null state, even setOrientation alone, which leaves the position at
// (0, 0). Setting the position keeps an orientation set before. After reset() the pose is null and
// its values are 0, but the orientation still counts as valid, unlike in a default Pose.
TEST(PoseTest, SettersAndReset) {
  Pose p;
  p.setX(3);
  expectPose(p, false, 3, 0, false);
  p = Pose();
  p.setY(4);
  expectPose(p, false, 0, 4, false);
  p = Pose();
  p.setPosition(V2(1, 1));
  expectPose(p, false, 1, 1, false);
  p = Pose();
  p.setPosition(2, 3);
  expectPose(p, false, 2, 3, false);
  p = Pose();
  p.setOrientation(7);
  expectPose(p, false, 0, 0, true, 7);
  p.setPosition(1, 2);
  expectPose(p, false, 1, 2, true, 7);
  p.reset();
  expectPose(p, true, 0, 0, true, 0);
}

// Coordinates may differ by RealEpsilon but not by twice that, while orientations must match
// exactly: 0.5000001f is a different float from 0.5f. A null pose differs from (0, 0), an
// orientation of 0 differs from none, and a NaN orientation makes a pose unequal even to its twin.
TEST(PoseTest, Equality) {
  struct Case {
    Pose a, b;
    bool equal;
  } cases[] = {
      {Pose(1, 2), Pose(1 + Eps, 2), true},
      {Pose(1, 2), Pose(1 + 2 * Eps, 2), false},
      {Pose(1, 2, 0.5f), Pose(1, 2, 0.5000001f), false},
      {Pose(1, 2, 0.5f), Pose(1, 2, 0.5f), true},
      {Pose(), Pose(0, 0), false},
      {Pose(), Pose(), true},
      {Pose(1, 2, 0), Pose(1, 2), false},
      {Pose(1, 2, NAN), Pose(1, 2, NAN), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << &c - cases);
    EXPECT_EQ(c.equal, c.a == c.b);
    EXPECT_EQ(!c.equal, c.a != c.b);
  }
}

// The difference has a valid orientation as soon as one operand has one, the missing one counting
// as 0: none minus 0.25 gives -0.25. Even the difference of two null poses is not null. Distances
// ignore orientation.
TEST(PoseTest, DifferenceAndDistance) {
  const Pose withOrientation = Pose(3, 4, 1) - Pose(1, 1);
  expectPose(withOrientation, false, 2, 3, true, 1);
  expectPose(Pose(3, 4) - Pose(1, 1), false, 2, 3, false);
  expectPose(Pose(3, 4) - Pose(1, 1, 0.25f), false, 2, 3, true, -0.25f);
  expectPose(Pose() - Pose(), false, 0, 0, false);
  EXPECT_FLOAT_EQ(25.0f, tyk::navigation::sqrDistance(Pose(0, 0, 3), Pose(3, 4)));
  EXPECT_FLOAT_EQ(5.0f, tyk::navigation::distance(Pose(0, 0, 3), Pose(3, 4)));
}

std::string written(const Pose& p) {
  std::ostringstream os;
  os << p;
  return os.str();
}

// A null pose is "()". A 0 directly after the inner parenthesis means no orientation, and a space
// before it means a real one. Tiny values are written as 0, so 1e-7 does not survive this form.
TEST(PoseTest, WritesTheStreamForm) {
  struct Case {
    Pose pose;
    const char* text;
  } cases[] = {
      {Pose(), "()"},
      {Pose(1.5f, -2), "((1.5 -2)0)"},
      {Pose(1.5f, -2, 0.5f), "((1.5 -2) 0.5)"},
      {Pose(1.5f, -2, 0), "((1.5 -2) 0)"},
      {Pose(1.5f, -2, 1e-7f), "((1.5 -2) 0)"},
      {Pose(0.00000005f, 3), "((0 3)0)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.text, written(c.pose));
}

// Only a missing number or a 0 without a space before it reads as no orientation; "(1.5 -2)0.5"
// still gives 0.5. Failing text can leave a trace: "(1 2)" has its opening parenthesis accepted
// and ends as (0, 0), no longer null.
TEST(PoseTest, ReadsTheStreamForm) {
  struct Case {
    const char* text;
    bool fails;
    Pose expected;
  } cases[] = {
      {"()", false, Pose()},
      {"((1.5 -2)0)", false, Pose(1.5f, -2)},
      {"((1.5 -2))", false, Pose(1.5f, -2)},
      {"((1.5 -2) 0)", false, Pose(1.5f, -2, 0)},
      {"((1.5 -2) 0.5)", false, Pose(1.5f, -2, 0.5f)},
      {"((1.5 -2)0.5)", false, Pose(1.5f, -2, 0.5f)},
      {" ( (1.5 -2)  -3 )", false, Pose(1.5f, -2, -3)},
      {"[1 2]", true, Pose()},
      {"(1 2)", true, Pose(0, 0)},
      {"", true, Pose()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::istringstream is(c.text);
    Pose p;
    is >> p;
    EXPECT_EQ(c.fails, is.fail());
    EXPECT_EQ(c.expected, p) << written(p);
  }
}

TEST(PoseTest, TextWithoutOpeningParenthesisLeavesThePoseUnchanged) {
  std::istringstream is("[1 2]");
  // Starting from a pose that is not the default tells "unchanged" apart from "set to null", which
  // the table above cannot do.
  Pose p(9, 9, 9);
  is >> p;
  EXPECT_TRUE(is.fail());
  EXPECT_EQ(Pose(9, 9, 9), p);
}

TEST(PoseTest, StreamFormRoundTrips) {
  const Pose poses[] = {Pose(), Pose(1.5f, -2), Pose(1.5f, -2, 0), Pose(-100, 250.25f, -3.5f), Pose(0, 0, 0)};
  for (const Pose& p : poses) {
    SCOPED_TRACE(written(p));
    std::istringstream is(written(p));
    Pose back;
    is >> back;
    EXPECT_FALSE(is.fail());
    EXPECT_EQ(p.isNull() ? Pose() : p, back);
    EXPECT_EQ(p.hasValidOrientation(), back.hasValidOrientation());
  }
}

// Each value is written both in the default form and with the roundTrip manipulator. NaN equals
// nothing, so kind and sign are checked by isnan and signbit, and plain equality is left to the
// infinities.
TEST(PoseTest, NonFiniteOrientationsReadBack) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (const float orientation : {nan, -nan, inf, -inf}) {
    for (const bool persisted : {false, true}) {
      std::ostringstream os;
      if (persisted)
        os << tyk::math::roundTrip;
      os << Pose(1.5f, -2, orientation);
      SCOPED_TRACE(os.str());
      std::istringstream is(os.str());
      Pose back;
      is >> back;
      EXPECT_FALSE(is.fail());
      // Rebuilding a pose from the position alone keeps a NaN orientation out of the comparison.
      EXPECT_EQ(Pose(1.5f, -2), Pose(back.position())) << "the position reads back";
      EXPECT_TRUE(back.hasValidOrientation());
      EXPECT_EQ(std::isnan(orientation), std::isnan(back.orientation()));
      EXPECT_EQ(std::signbit(orientation), std::signbit(back.orientation()));
      if (!std::isnan(orientation)) {
        EXPECT_EQ(orientation, back.orientation());
      }
    }
  }
  for (const char* text : {"((1 2) NaN)", "((1 2) -Infinity)", "((1 2) +inf)"}) {
    std::istringstream is(text);
    Pose back;
    is >> back;
    EXPECT_FALSE(is.fail()) << text;
    EXPECT_FALSE(std::isfinite(back.orientation())) << text;
  }
  // A first letter or sign that could begin a non-finite value is not enough; the whole word must
  // match.
  for (const char* text : {"((1 2) nonsense)", "((1 2) -x)", "((1 2) n)"}) {
    std::istringstream is(text);
    Pose back;
    is >> back;
    EXPECT_TRUE(is.fail()) << text;
  }
}

// This form gives the orientation in degrees, while Pose holds radians, so PI_2 is written as 90.
// When reading, a lone "100" gives a null pose, but an unreadable second word counts as 0 and
// gives (100, 0). A trailing space after two numbers already yields a valid orientation of 0, and
// text after the third number is ignored.
TEST(PoseTest, FriendlyForm) {
  EXPECT_EQ("0 0", poseToFriendlyString(Pose()));
  EXPECT_EQ("100 200 90", poseToFriendlyString(Pose(100, 200, tyk::math::PI_2)));
  EXPECT_EQ("100 200", poseToFriendlyString(Pose(100, 200)));
  EXPECT_EQ("1.23457e+06 0.1", poseToFriendlyString(Pose(1234567, 0.1f)));

  struct Case {
    const char* text;
    Pose expected;
  } cases[] = {
      {"100 200 90", Pose(100, 200, tyk::math::deg2rad(90))},
      {"100 200", Pose(100, 200)},
      {"100", Pose()},
      {"abc", Pose()},
      {"", Pose()},
      {"100 abc", Pose(100, 0)},
      {"100 200 ", Pose(100, 200, 0)},
      {"  -5 7.5 -45 trailing", Pose(-5, 7.5f, tyk::math::deg2rad(-45))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.expected, tyk::navigation::poseFromFriendlyString(c.text));
  }
}

TEST(PoseTest, DebugPrinter) {
  QString text;
  // The temporary QDebug is gone by the end of this statement, so text is complete on the next
  // line. It adds a space after each item, which trimmed() removes at the end.
  QDebug(&text) << Pose(1.5f, -2, 0.5f) << Pose(1.5f, -2) << Pose();
  EXPECT_EQ("((1.5 -2)0.5) ((1.5 -2)) ()", text.trimmed().toStdString());
}

} // namespace
