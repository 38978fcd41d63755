#ifndef MORLIN_TESTS_SDF_SCHED_SCHEDPROGRAM_H
#define MORLIN_TESTS_SDF_SCHED_SCHEDPROGRAM_H

#include <map>
#include <string>

#include "SdfProgramFixture.h"

namespace sdftest {

/// The shared diagram fixture with two more unit types: "Sched Unit" (int16 inputs i0..i7,
/// outputs o0, o1) for graphs from text, and "OBU Service Interface" (input "default_value",
/// output "value"). Units are made on first mention, names starting with "Svc" as service
/// interfaces; edges from text take the target's next free input and the source's o0.
class SchedProgramTest : public SdfProgramFixture {
protected:
  void SetUp() override;
  /// Continues with a fresh diagram of the project, forgetting the previous one's units.
  void restart();

  const morlin::sdf::ActorPtr& unit(const std::string& name);
  morlin::sdf::SDFedgeId edge(const std::string& from, const std::string& to, unsigned production = 1,
                              unsigned consumption = 1, unsigned delay = 0);
  /// Units and edges from a graph text (see parseGraphText).
  void build(const std::string& text);

  const boost::shared_ptr<morlin::sdf::SDFGraph>& sdfGraph() const { return program->getSDFGraph(); }

private:
  std::map<std::string, morlin::sdf::ActorPtr> _units;
  std::map<std::string, int> _usedInputs;
};

} // namespace sdftest

#endif
