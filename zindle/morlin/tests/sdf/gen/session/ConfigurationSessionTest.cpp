// The configuration session keeps includes and configuration sets once each.
#include <gtest/gtest.h>

#include "../../UnitTestSupport.h"
#include "morlin/model/Variable.h"
#include "morlin/sdf/gen/session/ConfigurationSession.h"

namespace {

using morlin::sdf::gen::session::ConfigurationSession;
using tessil::gen::c::CInclude;

class ConfigurationSessionTest : public modeltest::ValuesCatalogueTest {
protected:
  // Callers keep the returned pointer and insert that same one into several sets, so equality of
  // the sets does not hang on two look-alike variables.
  morlin::model::VariablePtr variable(const char* name) {
    return morlin::model::Variable::create(morlin::model::VariableType::create(int16, name), int16,
                                           morlin::model::VariableType::READ_WRITE);
  }
};

// Two includes count as the same when file name and kind both agree, so four additions leave three
// entries, in the order of their first addition.
TEST_F(ConfigurationSessionTest, KeepsEachIncludeOnceInOrder) {
  const auto session = ConfigurationSession::create();
  session->addInclude(CInclude::create("b.h", CInclude::USER_INCLUDE));
  session->addInclude(CInclude::create("a.h", CInclude::USER_INCLUDE));
  session->addInclude(CInclude::create("b.h", CInclude::USER_INCLUDE));
  // Same name but another kind, so this one stays beside the user include.
  session->addInclude(CInclude::create("b.h", CInclude::SYSTEM_INCLUDE));
  std::vector<std::string> names;
  for (auto it = session->getIncludesBegin(); it != session->getIncludesEnd(); ++it) {
    names.push_back(tessil::gen::c::CIncludeContainer::includeFromIterator(it)->filename().string());
  }
  EXPECT_EQ(std::vector<std::string>({"b.h", "a.h", "b.h"}), names);
}

TEST_F(ConfigurationSessionTest, EqualSetsCountOnceAndTheFirstNameStays) {
  const auto session = ConfigurationSession::create();
  const auto x = variable("x");
  const auto y = variable("y");
  ConfigurationSession::ConfigurationSet first("state_first");
  // Number 1 is touched before number 0; the check on the numbers below relies on this order.
  first.variableSet(1).insert(x);
  first.variableSet(0).insert(y);
  ConfigurationSession::ConfigurationSet same("state_same");
  same.variableSet(1).insert(x);
  same.variableSet(0).insert(y);
  ConfigurationSession::ConfigurationSet other("state_other");
  // Holds x as the first set does, but under number 0 instead of 1, which is enough to make it a
  // different set.
  other.variableSet(0).insert(x);
  session->addConfigurationSet(first);
  session->addConfigurationSet(same);
  session->addConfigurationSet(other);

  std::vector<std::string> identifiers;
  for (auto it = session->getConfigurationSetsBegin(); it != session->getConfigurationSetsEnd(); ++it) {
    identifiers.push_back(ConfigurationSession::configurationSetFromIterator(it).getIdentifier());
  }
  // Three were added, but state_same has the same variables under the same numbers as state_first,
  // and the identifier plays no part in the comparison.
  ASSERT_EQ(2u, identifiers.size());
  // Membership is checked, not position, so the test does not depend on the order in which the
  // session yields its sets.
  EXPECT_NE(identifiers.end(), std::find(identifiers.begin(), identifiers.end(), "state_first"));
  EXPECT_NE(identifiers.end(), std::find(identifiers.begin(), identifiers.end(), "state_other"));

  std::vector<std::uint32_t> numbers;
  for (auto it = first.begin(); it != first.end(); ++it) {
    numbers.push_back(ConfigurationSession::ConfigurationSet::instanceNumberFromIterator(it));
  }
  // The numbers come back in order of first use, not ascending.
  EXPECT_EQ(std::vector<std::uint32_t>({1, 0}), numbers);
  const auto& set = ConfigurationSession::ConfigurationSet::variableSetFromIterator(first.begin());
  EXPECT_EQ(x, ConfigurationSession::VariableSet::variableFromIterator(set.beginInOrder()));
}

} // namespace
