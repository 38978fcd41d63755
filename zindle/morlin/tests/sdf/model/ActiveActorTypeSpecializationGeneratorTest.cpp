// Collecting the specialisations that the units of diagrams use, with their instance numbers.

#include <vector>

#include <gtest/gtest.h>

#include "../SdfProgramFixture.h"
#include "morlin/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "morlin/sdf/model/ActiveActorTypeSpecializationGenerator.h"

using morlin::sdf::Actor;
using morlin::sdf::ActorPtr;
using morlin::sdf::ActorTypeSpecializationPtr;
using morlin::sdf::gen::session::ActorTypeSpecializationSession;
using morlin::sdf::gen::session::ActorTypeSpecializationSessionPtr;

namespace {

// Builds units through the program fixture, runs the collector over their programs and reads the
// session back through its iterators.
class ActiveActorTypeSpecializationGeneratorTest : public sdftest::SdfProgramFixture {
protected:
  /// Collects the programs, each with a fresh visitor, into one session.
  ActorTypeSpecializationSessionPtr collect(const std::vector<morlin::sdf::ModelPtr>& programs) {
    // One session spans all the programs, so equal specialisations from different programs meet in
    // one entry and their instance numbers run on.
    const ActorTypeSpecializationSessionPtr session = ActorTypeSpecializationSession::create();
    for (const morlin::sdf::ModelPtr& each : programs) {
      // The collector lives for one program, while the session it writes to goes on to the next.
      morlin::sdf::ActiveActorTypeSpecializationGenerator collector(session);
      each->acceptGenerator(collector);
    }
    return session;
  }

  // Lists the keys of the session's map; each key is the representative that stands for all
  // specialisations equal to it.
  static std::vector<ActorTypeSpecializationPtr> entries(const ActorTypeSpecializationSessionPtr& session) {
    std::vector<ActorTypeSpecializationPtr> result;
    for (auto it = session->specializationsBegin(); it != session->specializationsEnd(); ++it) {
      result.push_back(it->first);
    }
    return result;
  }

  // The argument must be a representative, as entries() gives it, and not merely an equal
  // specialisation.
  static std::vector<Actor*> actorsOf(const ActorTypeSpecializationSessionPtr& session,
                                      const ActorTypeSpecializationPtr& representative) {
    std::vector<Actor*> result;
    for (auto it = session->specializationActorsBegin(representative);
         it != session->specializationActorsEnd(representative); ++it) {
      result.push_back(**it);
    }
    return result;
  }

  // Switches the template behind input "a" of a unit to float. It returns void because ASSERT_TRUE
  // leaves the function with a plain return on failure.
  void chooseFloat(const ActorPtr& unit) {
    ASSERT_TRUE(graph().setType(unit, unit->getInConnector("a")->getType(),
                                unit->getType(util::XmlString("float"))->getId(false)));
  }
};

// Three units of one type with unchanged templates have equal specialisations, so they share one
// entry and are numbered 0, 1, 2.
TEST_F(ActiveActorTypeSpecializationGeneratorTest, AlikeUnitsShareOneEntryNumberedInCollectionOrder) {
  const ActorPtr a = addUnit("Test Generic", "A");
  const ActorPtr b = addUnit("Test Generic", "B");
  const ActorPtr c = addUnit("Test Generic", "C");
  const ActorTypeSpecializationSessionPtr session = collect({program});
  const auto collected = entries(session);
  ASSERT_EQ(1u, collected.size());
  // The specialisation of the unit collected first becomes the representative.
  EXPECT_EQ(a->getActorTypeSpecialization(), collected[0]);
  EXPECT_EQ(3u, session->getNumSpecializationInstances(collected[0]));
  EXPECT_EQ(0u, session->actorInstanceNumber(a.get()));
  EXPECT_EQ(1u, session->actorInstanceNumber(b.get()));
  EXPECT_EQ(2u, session->actorInstanceNumber(c.get()));
  EXPECT_EQ((std::vector<Actor*>{a.get(), b.get(), c.get()}), actorsOf(session, collected[0]));
  // The question is answered by equality: C's specialisation is found although A's is the stored
  // key.
  EXPECT_TRUE(session->hasSpecialization(c->getActorTypeSpecialization()));
}

TEST_F(ActiveActorTypeSpecializationGeneratorTest, DifferentlySpecialisedUnitsGetAnEntryEach) {
  const ActorPtr a = addUnit("Test Generic", "A");
  const ActorPtr b = addUnit("Test Generic", "B");
  // A's template stays as it was, so the two specialisations now differ. This must come before the
  // collection.
  chooseFloat(b);
  const ActorTypeSpecializationSessionPtr session = collect({program});
  const auto collected = entries(session);
  ASSERT_EQ(2u, collected.size());
  for (const ActorTypeSpecializationPtr& each : collected) {
    EXPECT_EQ(1u, session->getNumSpecializationInstances(each));
  }
  EXPECT_EQ(0u, session->actorInstanceNumber(a.get()));
  // Numbers count within an entry, not across the session, so B starts at 0 again.
  EXPECT_EQ(0u, session->actorInstanceNumber(b.get()));
  EXPECT_NE(session->findSpecialization(a->getActorTypeSpecialization()),
            session->findSpecialization(b->getActorTypeSpecialization()));
}

TEST_F(ActiveActorTypeSpecializationGeneratorTest, UnitsOfDifferentProgramsShareEqualEntries) {
  const morlin::sdf::ModelPtr other = addProgram("Q");
  const ActorPtr first = addUnit("Test Pass", "X");
  // The variant has to be looked up for the other program, since a variant descriptor belongs to
  // one program. The unit name "X" may recur there.
  const ActorPtr second = addUnit(defaultVariant("Test Pass", other.get()), "X", other.get());
  const ActorPtr plain = addUnit("Test Sink", "Y");
  const ActorTypeSpecializationSessionPtr session = collect({program, other});
  // Three units, two entries: the pair of "Test Pass" units and the single "Test Sink" unit.
  ASSERT_EQ(2u, entries(session).size());
  const auto shared = session->findSpecialization(second->getActorTypeSpecialization());
  ASSERT_NE(session->specializationsEnd(), shared);
  // The program listed first in collect() supplies the representative.
  EXPECT_EQ(first->getActorTypeSpecialization(), shared->first);
  EXPECT_EQ(2u, session->getNumSpecializationInstances(shared->first));
  // The number continues from the first program, where X already took 0.
  EXPECT_EQ(1u, session->actorInstanceNumber(second.get()));
  EXPECT_EQ(0u, session->actorInstanceNumber(plain.get()));
}

TEST_F(ActiveActorTypeSpecializationGeneratorTest, AProgramWithoutUnitsGivesAnEmptyCollection) {
  const ActorTypeSpecializationSessionPtr session = collect({program});
  // The specialisation session holds nothing of its own before a unit is collected.
  EXPECT_TRUE(entries(session).empty());
}

// Counts are looked up by the representative itself, and instance numbers by the collected unit;
// anything else throws instead of giving 0.
TEST_F(ActiveActorTypeSpecializationGeneratorTest, OnlyRepresentativesAndCollectedUnitsAreLookedUp) {
  const ActorPtr a = addUnit("Test Generic", "A");
  const ActorPtr b = addUnit("Test Generic", "B");
  const ActorTypeSpecializationSessionPtr session = collect({program});
  // B's specialisation is equal to A's, but only A's is the representative.
  EXPECT_THROW(session->getNumSpecializationInstances(b->getActorTypeSpecialization()), std::out_of_range);
  EXPECT_THROW(session->actorInstanceNumber(nullptr), std::out_of_range);
  // Adding an equal specialisation once more must neither create a second entry nor touch the
  // units already counted under A's.
  session->addSpecialization(b->getActorTypeSpecialization());
  EXPECT_EQ(1u, entries(session).size());
  EXPECT_EQ(2u, session->getNumSpecializationInstances(a->getActorTypeSpecialization()));
}

} // namespace
