/*
 * Runs one SH block through a sequence of samples and holds, counting writes after each phase. The
 * count carries over from phase to phase, so the steps depend on their order.
 */
#include <gtest/gtest.h>

#include "NamedValueCallback.h"
#include "kavrik/units/basic/logic/sample_and_hold/SH.h"

using kavrik::units::basic::logic::sample_and_hold::SH;
using plugin::simulation::UnitDelegate;
using tyk::core::variant::Variant;

TEST(SH, PassesTheSameVariantWhileSamplingAndWritesNothingOtherwise) {
  kavrik_test::NamedValueCallback callback;
  UnitDelegate delegate(&callback);
  SH sh(delegate);
  EXPECT_EQ(plugin::simulation::STEP_ON_CHANGE, sh.behavior());
  sh.start();

  const Variant first(std::string("text"));
  callback.set("in", first);
  sh.step(); // "sample" empty reads as false
  callback.set("sample", Variant(false));
  sh.step();
  EXPECT_TRUE(callback.writes.empty());

  callback.set("sample", Variant(true));
  sh.step();
  ASSERT_EQ(1u, callback.writes.size());
  EXPECT_EQ("out", callback.writes[0].first);
  EXPECT_TRUE(callback.writes[0].second == first) << "the held value keeps its change stamp";

  callback.set("sample", Variant(false));
  callback.set("in", Variant(2.5f));
  sh.step();
  // Still one write: the new input 2.5 stays unseen while sampling is off.
  EXPECT_EQ(1u, callback.writes.size());

  const Variant empty;
  // The integer 1 also counts as sampling, and an empty input is passed on as empty rather than
  // skipped.
  callback.set("sample", Variant(1));
  callback.set("in", empty);
  sh.step();
  ASSERT_EQ(2u, callback.writes.size());
  EXPECT_TRUE(callback.writes[1].second == empty);
}
