#ifndef MORLIN_SDF_GEN_STOPIMPLEMENTATIONGENERATOR_H
#define MORLIN_SDF_GEN_STOPIMPLEMENTATIONGENERATOR_H

#include <vector>

#include "morlin/sdf/gen/SingleImplementationGenerator.h"

namespace morlin {
namespace sdf {

/// Writes a program's stop function: the deadline released first, then every unit stopped in the
/// reverse of the start order.
class StopImplementationGenerator : public SingleImplementationGenerator {
public:
  using SingleImplementationGenerator::SingleImplementationGenerator;
  ~StopImplementationGenerator() override;

  void visitActor(boost::shared_ptr<Actor> actor) override;
  void visitSDFGraph(boost::shared_ptr<SDFGraph> graph) override;
  std::string getFunctionTypePrefix() const override { return "stop"; }
  std::string getFunctionArguments() const override { return "void"; }

private:
  std::vector<boost::shared_ptr<Actor>> _units;
  bool _collecting = false;
};

} // namespace sdf
} // namespace morlin

#endif
