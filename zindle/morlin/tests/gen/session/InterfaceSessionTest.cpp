// Name tables of conditions: adding names, uniqueness and type agreement.
#include <gtest/gtest.h>

#include "ConditionFixture.h"
#include "morlin/gen/session/InterfaceSession.h"
#include "morlin/gen/session/InterfaceSessionContainer.h"
#include "morlin/model/InterfaceNotUniqueException.h"
#include "morlin/model/InterfaceTypeMismatchException.h"

namespace exprtest {
namespace {

using morlin::gen::session::InterfaceSession;

// Supplies the variable() and type() helpers the tests use through its base. The tests build their
// own tables, so no names carry over from one to the next.
class InterfaceSessionTest : public ConditionFixture {};

TEST_F(InterfaceSessionTest, ANewNameIsAddedAndKeptInNameOrder) {
  const auto table = InterfaceSession::create();
  const morlin::model::VariablePtr b = variable("b", "float", "1"), a = variable("a", "bool", "0");
  // "b" goes in before "a", so finding "a" at begin() shows that the order comes from the names
  // and not from the order of the calls.
  table->addInterface("b", b, true);
  table->addInterface("a", a, true);
  ASSERT_EQ(2u, table->interfaces().size());
  const auto first = table->interfaces().begin();
  EXPECT_EQ("a", InterfaceSession::InterfaceContainer::nameFromIterator(first));
  EXPECT_EQ(a, InterfaceSession::InterfaceContainer::variableFromIterator(first));
  EXPECT_EQ(type("bool"), InterfaceSession::InterfaceContainer::typeFromIterator(first));
}

TEST_F(InterfaceSessionTest, ATakenNameIsAmbiguousWhenUnique) {
  const auto table = InterfaceSession::create();
  table->addInterface("done", variable("done", "bool", "0"), true);
  try {
    // Name and type both agree with the first entry, yet the call throws: with the last argument
    // true, a taken name is refused before agreement of types can help.
    table->addInterface("done", variable("done", "bool", "0"), true);
    FAIL() << "no exception";
  } catch (const morlin::InterfaceNotUniqueException& e) {
    EXPECT_STREQ("Interface variable \"done\" is ambiguous!", e.what());
  }
}

TEST_F(InterfaceSessionTest, ATakenNameOfTheSameTypeKeepsTheFirstOtherwiseTheTypesClash) {
  const auto table = InterfaceSession::create();
  const morlin::model::VariablePtr first = variable("n", "float", "0");
  table->addInterface("n", first, false);
  table->addInterface("n", variable("n", "float", "1"), false);
  // Compares pointers: the second variable is dropped without an error, so a caller that needs the
  // variable in use must read it back from the table.
  EXPECT_EQ(first, table->interfaces().at("n"));
  try {
    table->addInterface("n", variable("n", "int32", "1"), false);
    FAIL() << "no exception";
  } catch (const morlin::InterfaceTypeMismatchException& e) {
    // The stored type comes first in the message, the type of the rejected variable second.
    EXPECT_STREQ(
        "Interface variable \"n\" has been declared with both type \"float\" as well as type \"int32\"!",
        e.what());
  }
}

TEST_F(InterfaceSessionTest, AddingATableStopsAtTheFirstClash) {
  const auto target = InterfaceSession::create(), source = InterfaceSession::create();
  target->addInterface("b", variable("b", "bool", "0"), false);
  source->addInterface("a", variable("a", "bool", "0"), false);
  source->addInterface("b", variable("b", "bool", "0"), false);
  source->addInterface("c", variable("c", "bool", "0"), false);
  // Entries are taken in name order: "a" goes in, "b" clashes and "c" is not reached. Nothing is
  // rolled back, so a caller that catches the exception holds a partly extended table.
  EXPECT_THROW(target->addInterfaces(*source, true), morlin::InterfaceNotUniqueException);
  EXPECT_EQ(2u, target->interfaces().size()) << "a was added, c was not";
  EXPECT_EQ(1u, target->interfaces().count("a"));
}

TEST_F(InterfaceSessionTest, AContainerMakesATableOnFirstUse) {
  morlin::gen::session::InterfaceSessionContainer container;
  const morlin::model::Interfaceable* program =
      reinterpret_cast<const morlin::model::Interfaceable*>(&container);
  // The program pointer is only a key here. It really points at the container, so a lookup that
  // dereferenced it would break this test.
  const morlin::gen::session::InterfaceSessionPtr made = container[program];
  ASSERT_TRUE(made);
  EXPECT_EQ(made, container[program]);
  EXPECT_TRUE(made->interfaces().empty());
}

} // namespace
} // namespace exprtest
