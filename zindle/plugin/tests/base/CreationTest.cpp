/*
 * Pins the exact string rules for type ids and widget kinds with tables of inputs and expected
 * answers, near misses and nulls included.
 */
#include <gtest/gtest.h>

#include "plugin/plugin/Creation.h"

namespace {

using namespace plugin::plugin;

// The vendor, one blank and the name must make up the whole id. A doubled, missing or trailing
// blank fails, and so does the vendor alone with an empty name, since the separating blank is
// absent.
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
    // Streaming a null char pointer is undefined, so the failure text substitutes "<null>".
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

// Serves only as a template argument; the marker is compared with null and not dereferenced.
struct Widget {
  int value;
};

TEST(CreationTest, ProbeMarkerIsNonNull) { EXPECT_NE(probeMarker<Widget>(), nullptr); }

} // namespace
