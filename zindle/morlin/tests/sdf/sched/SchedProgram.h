#ifndef MORLIN_TESTS_SDF_SCHED_SCHEDPROGRAM_H
#define MORLIN_TESTS_SDF_SCHED_SCHEDPROGRAM_H

#include <map>
#include <string>

#include "../../model/ModelTestSupport.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"

namespace sdftest {

/// A diagram program "P" without project whose units are of a test type with the int16 inputs
/// i0..i7 and outputs o0, o1, or of the service-interface type (input "default_value", output
/// "value"). Units are made on first mention; edges take the unit's next free input.
class SchedProgramTest : public modeltest::ValuesCatalogueTest {
protected:
  void SetUp() override;
  void TearDown() override;

  const morlin::sdf::ActorPtr& unit(const std::string& name);
  const morlin::sdf::ActorPtr& serviceUnit(const std::string& name);
  morlin::sdf::SDFedgeId edge(const std::string& from, const std::string& to, unsigned production = 1,
                              unsigned consumption = 1, unsigned delay = 0, const std::string& output = "o0");
  morlin::sdf::SDFedgeId edgeInto(const std::string& from, const std::string& output, const std::string& to,
                                  const std::string& input, unsigned production = 1, unsigned consumption = 1,
                                  unsigned delay = 0);
  /// Units and edges from a graph text (see parseGraphText).
  void build(const std::string& text);

  const boost::shared_ptr<morlin::sdf::SDFGraph>& graph() const { return model->getSDFGraph(); }

  morlin::sdf::ModelPtr model;

private:
  morlin::sdf::ActorTypeId _unitType;
  morlin::sdf::ActorTypeId _serviceType;
  std::map<std::string, morlin::sdf::ActorPtr> _units;
  std::map<std::string, int> _usedInputs;
};

} // namespace sdftest

#endif
