/*
 * Checks that a cleanup pass over a project empties the include lists of its diagrams and of their
 * units' type specialisations. The tests fill the lists, send the generator through
 * acceptGenerator() and count again. The project's own list serves as the control and has to
 * survive. Clearing depends on entering at the project: a unit or specialisation visited alone
 * keeps its includes.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SdfProgramFixture.h"
#include "morlin/gen/CleanupGenerator.h"
#include "morlin/sdf/model/ActorTypeSpecialization.h"
#include "tessil/gen/c/CInclude.h"

namespace {

using tessil::gen::c::CGeneratable;
using tessil::gen::c::CInclude;

std::size_t includeCount(const CGeneratable& object) {
  return static_cast<std::size_t>(std::distance(object.getIncludesBegin(), object.getIncludesEnd()));
}

// One include of each kind, user and system, so a cleanup that drops only one kind is noticed. An
// object filled once counts 2.
void addIncludes(CGeneratable& object, const std::string& name) {
  object.addInclude(CInclude::create(name + ".h", CInclude::USER_INCLUDE));
  object.addInclude(CInclude::create("stdio.h", CInclude::SYSTEM_INCLUDE));
}

class CleanupGeneratorTest : public sdftest::SdfProgramFixture {};

TEST_F(CleanupGeneratorTest, EmptiesTheIncludesOfEveryDiagramAndUnitSpecialisation) {
  const morlin::sdf::ActorPtr source = addUnit("Test Source", "source");
  const morlin::sdf::ActorPtr sink = addUnit("Test Sink", "sink");
  connect(source, "out", sink, "in");
  const morlin::sdf::ModelPtr second = addProgram("Second");
  const morlin::sdf::ActorPtr other =
      addUnit(defaultVariant("Test Pass", second.get()), "pass", second.get());

  // Covers both diagrams and, through the loop below, units of each, so a pass that stops after
  // the first diagram fails.
  std::vector<CGeneratable*> cleaned = {program.get(), second.get()};
  for (const auto& unit : {source, sink, other}) {
    cleaned.push_back(unit->getActorTypeSpecialization().get());
  }
  for (CGeneratable* object : cleaned) {
    addIncludes(*object, "generated");
    ASSERT_EQ(2u, includeCount(*object));
  }
  // Neither the project's own list nor anything outside the diagrams is touched.
  addIncludes(*project, "project");

  morlin::CleanupGenerator cleanup;
  project->acceptGenerator(cleanup);

  for (CGeneratable* object : cleaned) {
    EXPECT_EQ(0u, includeCount(*object));
  }
  EXPECT_EQ(2u, includeCount(*project));
  // Only include lists are emptied: the diagrams and the units placed in them must still be there.
  EXPECT_EQ(2, std::distance(project->getSDFModelsBegin(), project->getSDFModelsEnd()));
  EXPECT_TRUE(graph().hasActor(source) && graph().hasActor(sink));
}

TEST_F(CleanupGeneratorTest, AProjectWithoutDiagramsIsLeftAsItIs) {
  const morlin::model::ProjectPtr empty = morlin::model::Project::create();
  addIncludes(*empty, "project");
  morlin::CleanupGenerator cleanup;
  empty->acceptGenerator(cleanup);
  EXPECT_EQ(2u, includeCount(*empty));
}

// The generator is handed to the objects directly, without a diagram leading to them, and the two
// includes stay.
TEST_F(CleanupGeneratorTest, VisitingAUnitOrSpecialisationAloneChangesNothing) {
  const morlin::sdf::ActorPtr source = addUnit("Test Source", "source");
  const morlin::sdf::ActorTypeSpecializationPtr specialization = source->getActorTypeSpecialization();
  addIncludes(*specialization, "unit");
  morlin::CleanupGenerator cleanup;
  source->acceptGenerator(cleanup);
  specialization->acceptGenerator(cleanup);
  EXPECT_EQ(2u, includeCount(*specialization));
}

} // namespace
