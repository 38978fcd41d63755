/*
 * Lets tests describe a diagram as text and makes its units and connections in the fixture's
 * program as they are first named.
 */
#include "sched/SchedProgram.h"

#include "sched/SdfGraphBuilder.h"

namespace sdftest {

using morlin::sdf::ActorPtr;

void SchedProgramTest::SetUp() {
  SdfProgramFixture::SetUp();
  addUnitType("Sched Unit", {{"i0:int16", "i1:int16", "i2:int16", "i3:int16", "i4:int16", "i5:int16",
                              "i6:int16", "i7:int16"},
                             {"o0:int16", "o1:int16"},
                             {},
                             {}});
  addUnitType("OBU Service Interface", {{"default_value:int16"}, {"value:int16"}, {}, {}});
}

void SchedProgramTest::restart() {
  project->removeSDFModel(program);
  program = addProgram("P");
  // Without clearing both maps, unit would return actors of the removed diagram and edges would go
  // on counting from its used inputs.
  _units.clear();
  _usedInputs.clear();
}

const ActorPtr& SchedProgramTest::unit(const std::string& name) {
  // The lookup inserts a null entry for a new name; the reference then stores the unit in the map.
  ActorPtr& actor = _units[name];
  if (!actor) {
    actor = addUnit(name.rfind("Svc", 0) == 0 ? "OBU Service Interface" : "Sched Unit", name);
  }
  return actor;
}

morlin::sdf::SDFedgeId SchedProgramTest::edge(const std::string& from, const std::string& to,
                                              unsigned production, unsigned consumption, unsigned delay) {
  // Each edge uses up one input, so a unit takes at most eight, i0 to i7.
  return connect(unit(from), "o0", unit(to), "i" + std::to_string(_usedInputs[to]++), production, consumption,
                 delay);
}

void SchedProgramTest::build(const std::string& text) {
  parseGraphText(
      text, [this](const std::string& name) { unit(name); },
      [this](const std::string& from, const std::string& to, unsigned p, unsigned c, unsigned d) {
        edge(from, to, p, c, d);
      });
}

} // namespace sdftest
