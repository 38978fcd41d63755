/*
 * Pins down how a library decides whether a request is meant for it. Type ids and kinds are
 * compared exactly, character by character, and null is a valid input that matches nothing. On top
 * of these two comparisons, createServed() gives one of three answers: null for a foreign pair, a
 * marker for a probe, or the object made by the callback.
 */
#include <string>

#include <gtest/gtest.h>

#include "plugin/plugin/Creation.h"

namespace {

using namespace plugin::plugin;

TEST(CreationTest, TypeIdsMatchOnlyVendorBlankAndNameExactly) {
  const struct {
    const char* typeId;
    const char* typeName;
    bool matches;
  } cases[] = {
      {"TYK GmbH Constant", "Constant", true},
      {"TYK GmbH Position View", "Position View", true},
      {"TYK GmbH constant", "Constant", false},
      {"tyk gmbh Constant", "Constant", false},
      {"TYK GmbH Constant ", "Constant", false},
      {"TYK GmbH  Constant", "Constant", false},
      {"TYK GmbHConstant", "Constant", false},
      {"TYK GmbH Const", "Constant", false},
      {"Constant", "Constant", false},
      {"TYK GmbH", "", false},
      {"", "Constant", false},
      {nullptr, "Constant", false},
      {"TYK GmbH Constant", nullptr, false},
  };
  for (const auto& c : cases) {
    // Null rows are replaced in the message, since streaming a null character pointer is
    // undefined.
    EXPECT_EQ(isTypeId(c.typeId, c.typeName), c.matches)
        << (c.typeId ? c.typeId : "<null>") << " / " << (c.typeName ? c.typeName : "<null>");
  }
}

TEST(CreationTest, KindsMatchExactly) {
  const struct {
    const char* kind;
    const char* served;
    bool matches;
  } cases[] = {
      {"dialog", KIND_DIALOG, true},  {"schematic", KIND_SCHEMATIC, true}, {"toolbar", KIND_TOOLBAR, true},
      {"Dialog", KIND_DIALOG, false}, {"dialog ", KIND_DIALOG, false},     {"toolbar", KIND_DIALOG, false},
      {"", KIND_DIALOG, false},       {nullptr, KIND_DIALOG, false},       {"dialog", nullptr, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isKind(c.kind, c.served), c.matches) << (c.kind ? c.kind : "<null>");
  }
}

// A plain struct is enough for createServed(); only the address of the object matters, not its
// value.
struct Widget {
  int value;
};

TEST(CreationTest, ServedPairIsCreatedOrProbedOthersGiveNullWithoutCreating) {
  enum Answer { Null, Marker, Created };
  const struct {
    const char* typeId;
    const char* kind;
    bool probeOnly;
    Answer answer;
  } cases[] = {
      {"TYK GmbH Gripper", "toolbar", false, Created},
      {"TYK GmbH Gripper", "toolbar", true, Marker},
      {"TYK GmbH Gripper", "dialog", true, Null},
      {"TYK GmbH Scope", "toolbar", false, Null},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typeId) + " / " + c.kind + (c.probeOnly ? " probe" : ""));
    Widget made{7};
    int creations = 0;
    // The callback returns the address of a local object and counts its calls, so nothing has to
    // be freed and an unwanted creation shows up.
    Widget* result = createServed<Widget>(c.typeId, "Gripper", c.kind, KIND_TOOLBAR, c.probeOnly, [&] {
      ++creations;
      return &made;
    });
    // A probe of a served pair must answer without running the callback, so only the Created row
    // may count 1.
    EXPECT_EQ(creations, c.answer == Created ? 1 : 0);
    EXPECT_EQ(result, c.answer == Null ? nullptr : c.answer == Marker ? probeMarker<Widget>() : &made);
  }
  // Were the marker null, a probe could not tell a served pair from a foreign one.
  EXPECT_NE(probeMarker<Widget>(), nullptr);
}

} // namespace
