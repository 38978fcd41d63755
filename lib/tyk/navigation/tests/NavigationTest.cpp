/*
 * Checks the conversions between poses, paths, floats and text that init() registers, both through
 * the converter and through the serializer. The registrations live in process-wide singletons, so
 * one init() serves the suite, and the test that swaps a conversion puts the original back at its
 * end. Failure is reported in two ways that the tests keep apart: an empty variant together with a
 * false ok flag, as opposed to a variant that holds an empty path.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "tyk/core/variant/Converter.h"
#include "tyk/core/variant/Serializer.h"
#include "tyk/navigation/Navigation.h"
#include "tyk/navigation/Path.h"

using tyk::core::variant::Converter;
using tyk::core::variant::Serializer;
using tyk::core::variant::Variant;
using tyk::navigation::Path;
using tyk::navigation::Pose;

namespace {

Path makePath(std::initializer_list<Pose> poses) { return Path(poses.begin(), poses.end()); }

class NavigationKindsTest : public ::testing::Test {
protected:
  // Has to run before the first conversion, as the names and functions looked up by the tests are
  // registered here.
  static void SetUpTestSuite() { tyk::navigation::init(); }

  const Converter& converter = Converter::singleton();
};

TEST_F(NavigationKindsTest, RegistersTheFriendlyNames) {
  EXPECT_EQ("pose", converter.friendlyName(typeid(Pose)));
  EXPECT_EQ("path", converter.friendlyName(typeid(Path)));
}

TEST_F(NavigationKindsTest, ConvertsBetweenPosesPathsFloatsAndText) {
  bool ok = false;
  const Pose fromFloat = converter.convert<Pose>(Variant::fromFloat(2.5f), &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(Pose(2.5f, 0), fromFloat);

  // A pose converts to its x alone; the 8 is dropped.
  EXPECT_EQ(7.0f, converter.convert<float>(Variant(Pose(7, 8)), &ok));
  EXPECT_TRUE(ok);

  // An empty path has no first pose to give, so this conversion fails.
  EXPECT_TRUE(converter.convert(Variant(Path()), "pose", &ok).isEmpty());
  EXPECT_FALSE(ok);

  EXPECT_EQ(makePath({Pose(1, 2, 3)}), converter.convert<Path>(Variant(Pose(1, 2, 3)), &ok));
  // A null pose still becomes one entry; it does not turn into an empty path.
  EXPECT_EQ(makePath({Pose()}), converter.convert<Path>(Variant(Pose()), &ok));
  EXPECT_EQ(Pose(4, 5), converter.convert<Pose>(Variant(makePath({Pose(4, 5), Pose(6, 7)})), &ok));

  // Here the empty brackets are a valid path without poses, so ok is true and the variant holds a
  // value.
  const Variant emptyPath = converter.convert(Variant::fromStdString("()"), "path", &ok);
  EXPECT_TRUE(ok);
  ASSERT_FALSE(emptyPath.isEmpty());
  EXPECT_EQ(Path(), emptyPath.get<Path>());

  EXPECT_EQ(Pose(7, 8, 0.5f), converter.convert<Pose>(Variant::fromStdString("((7 8) 0.5)"), &ok));
  EXPECT_TRUE(ok);
}

TEST_F(NavigationKindsTest, TextsArePersistedWithTheShortestRoundTripForm) {
  // The blank before the orientation carries meaning: "(1.5 -2)0" has none, while "(0 0) 0" has a
  // real orientation of 0. Tiny values differ too: a coordinate of 5e-8 is written as 0, but an
  // orientation of 1e-7 is kept.
  struct Case {
    Variant value;
    const char* text;
  } cases[] = {
      {Variant(Pose()), "()"},
      {Variant(Pose(1.5f, -2)), "((1.5 -2)0)"},
      {Variant(Pose(1.5f, -2, 0.5f)), "((1.5 -2) 0.5)"},
      {Variant(Pose(1234567, 0.1f, 0.123456789f)), "((1234567 0.1) 0.12345679)"},
      {Variant(Pose(1.5f, 0.00000005f, 1e-7f)), "((1.5 0) 1e-07)"},
      {Variant(makePath({Pose(0, 0, 0), Pose(100, 0)})), "(((0 0) 0) ((100 0)0))"},
      {Variant(Path()), "()"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.text, c.value.toString());
  // A variant of another type gives the empty form as text, not an empty variant.
  EXPECT_EQ("()", tyk::navigation::poseToString(Variant::fromInt(3)).get<std::string>());
  EXPECT_EQ("()", tyk::navigation::pathToString(Variant::fromInt(3)).get<std::string>());
}

TEST_F(NavigationKindsTest, LoadReversesToString) {
  const Variant values[] = {
      Variant(Pose()),
      Variant(Pose(1.5f, -2)),
      Variant(Pose(1.5f, -2, 0)),
      Variant(Pose(1234567, 0.1f, -0.123456789f)),
      Variant(Pose(1, 2, 1e-7f)),
      Variant(makePath({Pose(0, 0, 0), Pose(100, 0), Pose(-3.25f, 1e-3f, 2)})),
      Variant(Path()),
  };
  for (const Variant& value : values) {
    const std::string text = value.toString();
    SCOPED_TRACE(text);
    const bool isPose = value.type() == typeid(Pose);
    bool ok = false;
    const Variant loaded = Serializer::singleton().load(text, isPose ? "pose" : "path", &ok);
    EXPECT_TRUE(ok);
    if (isPose) {
      EXPECT_EQ(value.get<Pose>(), loaded.get<Pose>());
      // Checked apart from equality, so that a pose without orientation that came back with an
      // orientation of 0 is noticed.
      EXPECT_EQ(value.get<Pose>().hasValidOrientation(), loaded.get<Pose>().hasValidOrientation());
    } else {
      EXPECT_EQ(value.get<Path>(), loaded.get<Path>());
    }
  }
}

// The path driver gives its target a NaN orientation when the target lies on the robot.
TEST_F(NavigationKindsTest, ANaNOrientationIsPersistedInAFormThatLoadsBack) {
  const Variant target(Pose(250, -3, std::numeric_limits<float>::quiet_NaN()));
  const std::string text = target.toString();
  EXPECT_EQ("((250 -3) nan)", text);
  bool ok = false;
  const Pose loaded = Serializer::singleton().load(text, "pose", &ok).get<Pose>();
  EXPECT_TRUE(ok);
  EXPECT_TRUE(loaded.hasValidOrientation());
  EXPECT_TRUE(std::isnan(loaded.orientation()));
  // NaN is unequal even to itself, so only the positions are compared.
  EXPECT_EQ(Pose(250, -3), Pose(loaded.position()));

  const Variant path(makePath({Pose(0, 0, std::numeric_limits<float>::infinity()), target.get<Pose>()}));
  const Path loadedPath = Serializer::singleton().load(path.toString(), "path", &ok).get<Path>();
  EXPECT_TRUE(ok) << path.toString();
  ASSERT_EQ(2, loadedPath.size());
  EXPECT_TRUE(std::isinf(loadedPath.at(0).orientation()));
  EXPECT_TRUE(std::isnan(loadedPath.at(1).orientation()));
}

TEST_F(NavigationKindsTest, TextWithoutAPoseOrPathIsAnEmptyVariant) {
  // The last text looks close to a pose, but it is a bare point without the outer brackets and the
  // orientation.
  const char* texts[] = {"", "abc", "[1 2]", "(1 2)"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(tyk::navigation::stringToPose(Variant::fromStdString(text)).isEmpty());
    EXPECT_TRUE(tyk::navigation::stringToPath(Variant::fromStdString(text)).isEmpty());
    // Starts as true, so the check below shows that load itself clears it.
    bool ok = true;
    EXPECT_TRUE(Serializer::singleton().load(text, "pose", &ok).isEmpty());
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_TRUE(Serializer::singleton().load(text, "path", &ok).isEmpty());
    EXPECT_FALSE(ok);
  }
}

TEST_F(NavigationKindsTest, ASecondInitRegistersNothing) {
  Converter& writable = Converter::singleton();
  // The target type comes first, then the source type. The 42 is a marker: had the second init
  // registered its function again, the conversion would give 7, the x of the pose.
  writable.registerConvertFunction(typeid(float), typeid(Pose),
                                   [](const Variant&) { return Variant::fromFloat(42.0f); });
  tyk::navigation::init();
  EXPECT_EQ(42.0f, converter.convert<float>(Variant(Pose(7, 8))));
  // Restores the real function, since the converter is shared with the other tests.
  writable.registerConvertFunction(typeid(float), typeid(Pose), &tyk::navigation::poseToFloat);
  EXPECT_EQ(7.0f, converter.convert<float>(Variant(Pose(7, 8))));
}

} // namespace
