/*
 * Checks that a registry keeps every entry reachable under two keys, a drawn id and an XML name,
 * and that the two stay paired through adding, renaming, walking and removing. The fixture
 * supplies two things that are not yet registered, so a test adds what it needs first. A separate
 * test covers how an object hands out shared pointers to itself.
 */
#include "FailureText.h"

#include "tessil/Registrable.h"
#include "tessil/Registry.h"
#include "tessil/SharedForThisEnabled.h"
#include "tessil/UniqueId.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class Thing : public util::Registrable<util::UniqueId<Thing>>, public util::SharedForThisEnabled<Thing> {
public:
  explicit Thing(const util::XmlString& xmlId) : util::Registrable<util::UniqueId<Thing>>(xmlId) {}
};

typedef boost::shared_ptr<Thing> ThingPtr;
typedef util::Registry<util::UniqueId<Thing>, ThingPtr> ThingRegistry;

class RegistryTest : public ::testing::Test {
protected:
  bool add(const ThingPtr& t) { return registry.add(t->getId(), t->getXmlId(), t); }

  ThingRegistry registry;
  // Members are initialised in declaration order, so a draws a lower id than b; the walk by id
  // relies on this.
  ThingPtr a = boost::make_shared<Thing>("a");
  ThingPtr b = boost::make_shared<Thing>("b");
};

TEST_F(RegistryTest, AddRefusesATakenIdOrATakenXmlId) {
  ASSERT_TRUE(add(a));
  ASSERT_TRUE(add(b));
  ThingPtr sameName = boost::make_shared<Thing>("a");

  EXPECT_FALSE(add(sameName));
  // The id is taken here while the name is free. The refusal must leave no trace under either key,
  // which the lookups of "fresh" and of the unused id confirm.
  EXPECT_FALSE(registry.add(a->getId(), "fresh", sameName));
  EXPECT_EQ(2u, registry.size());
  EXPECT_EQ(a, registry.get("a"));
  EXPECT_EQ(a, registry.get(a->getId()));
  EXPECT_FALSE(registry.get("fresh"));
  EXPECT_FALSE(registry.get(sameName->getId()));
}

TEST_F(RegistryTest, RenameMovesTheEntryOnlyToAFreeName) {
  add(a);
  add(b);

  EXPECT_FALSE(registry.rename(*a, "b"));
  // A thing's own current name counts as taken too, so renaming to it reports false and changes
  // nothing.
  EXPECT_FALSE(registry.rename(*a, "a"));
  EXPECT_TRUE(a->getXmlId() == "a");

  EXPECT_TRUE(registry.rename(*a, "c"));
  EXPECT_TRUE(a->getXmlId() == "c");
  EXPECT_EQ(a, registry.get("c"));
  EXPECT_FALSE(registry.get("a"));
  EXPECT_EQ(a, registry.get(a->getId()));
  EXPECT_EQ(2u, registry.size());
}

TEST_F(RegistryTest, WalksByIdAndByXmlId) {
  // Drawn last, named first.
  ThingPtr zero = boost::make_shared<Thing>("0");
  add(zero);
  add(b);
  add(a);

  std::vector<ThingPtr> byId;
  for (auto it = registry.getByIdBegin(); it != registry.getByIdEnd(); ++it) {
    EXPECT_EQ(ThingRegistry::valueFromIterator(it)->getId(), ThingRegistry::idFromIterator(it));
    byId.push_back(ThingRegistry::valueFromIterator(it));
  }
  std::vector<ThingPtr> byName;
  for (auto it = registry.getByXmlIdBegin(); it != registry.getByXmlIdEnd(); ++it) {
    byName.push_back(it->second);
  }
  // Neither walk follows the order of adding, which was zero, b, a. Ids sort as drawn, names as
  // text, where "0" comes before "a".
  EXPECT_EQ((std::vector<ThingPtr>{a, b, zero}), byId);
  EXPECT_EQ((std::vector<ThingPtr>{zero, a, b}), byName);
}

TEST_F(RegistryTest, RemoveErasesEachPresentKeyAndSizeReportsABrokenPairing) {
  add(a);
  add(b);

  // Each key is erased on its own. Only the id entry goes here, leaving one id against two names,
  // so size() fails with the condition it checks.
  registry.remove(a->getId(), "absent");
  EXPECT_FALSE(registry.get(a->getId()));
  EXPECT_EQ(a, registry.get("a"));
  EXPECT_EQ("_xmlIdContainer.size() == _idContainer.size()", tessiltest::failureText([&] { registry.size(); }));

  // The null id matches no entry, so only the name "a" is erased and both containers are back to
  // one entry.
  registry.remove(util::UniqueId<Thing>::null, "a");
  EXPECT_EQ(1u, registry.size());
}

TEST(SharedForThisEnabledTest, GetPtrSharesOwnershipOrThrowsWithoutAnOwner) {
  ThingPtr owned = boost::make_shared<Thing>("owned");
  const Thing& constOwned = *owned;

  const ThingPtr second = owned->getPtr();
  const boost::shared_ptr<const Thing> third = constOwned.getPtr();

  EXPECT_EQ(owned, second);
  EXPECT_EQ(owned.get(), third.get());
  // The three owners are owned, second and third: getPtr() joins the existing ownership instead of
  // starting a new count.
  EXPECT_EQ(3, owned.use_count());

  Thing unowned("unowned");
  EXPECT_THROW(unowned.getPtr(), boost::bad_weak_ptr);
}

} // namespace
