#ifndef MORLIN_SDF_GEN_STARTIMPLEMENTATIONGENERATOR_H
#define MORLIN_SDF_GEN_STARTIMPLEMENTATIONGENERATOR_H

#include "morlin/sdf/gen/SingleImplementationGenerator.h"

namespace morlin {
namespace sdf {

/// Writes a program's start function: every unit's state reset and start in graph order, then the
/// program's deadline set up with the period `mu`.
class StartImplementationGenerator : public SingleImplementationGenerator {
public:
  using SingleImplementationGenerator::SingleImplementationGenerator;
  ~StartImplementationGenerator() override;

  void visitSDFGraph(boost::shared_ptr<SDFGraph> graph) override;
  std::string getFunctionTypePrefix() const override { return "start"; }
  std::string getFunctionArguments() const override { return "qz_alarm_tick_t mu"; }
  bool resetState() const override { return true; }
};

} // namespace sdf
} // namespace morlin

#endif
