#ifndef MORLIN_TESTS_GEN_STANDARDGENERATORFIXTURE_H
#define MORLIN_TESTS_GEN_STANDARDGENERATORFIXTURE_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CodegenFixture.h"
#include "morlin/gen/StandardGenerator.h"
#include "morlin/gen/build/Platform.h"
#include "morlin/gen/report/ReportSet.h"
#include "morlin/sfc/model/Model.h"

namespace codegentest {

/// A whole generation run over the code-generation fixture's project: a host platform whose
/// main-loop template calls the chart's entry function and prints the listed global variables
/// ("%.9g", blank-separated) after every call and once more at the end, with the run-time stand-ins
/// as its sources, and the fixture's gcc tool chain.
class StandardGeneratorFixture : public CodegenFixture {
protected:
  void SetUp() override;
  void TearDown() override;

  /// A platform of the id with the host's main loop, printing the globals.
  morlin::gen::build::PlatformPtr hostPlatform(const std::string& id,
                                               const std::vector<std::string>& globals);
  /// Makes the project's chart from the text (see sfctest::SfcChartFixture).
  morlin::sfc::ModelPtr chartFrom(const std::string& text);
  morlin::sfc::SFCItemPtr item(const std::string& token) const;
  /// A diagram of the project.
  morlin::sdf::ModelPtr diagram(const std::string& name);
  /// A unit of the type's default variant in the diagram.
  morlin::sdf::ActorPtr unitIn(const morlin::sdf::ModelPtr& diagram, const std::string& type,
                               const std::string& name);
  /// A float global variable with its value.
  void global(const std::string& name, float value);

  /// Runs the whole generation (the project's visit, then the platform's) into `out`; the
  /// generator stays alive, so its files are written when the test resets it or calls finish().
  void runGeneration(morlin::gen::ServiceLevel level, const std::string& prefix = "app_");
  /// Releases the generator, which writes what is still held.
  void finish() { generator.reset(); }
  /// Configures and builds the generated CMake list with cmake and runs "image"; answers its
  /// output (empty, with a failure, when a step fails).
  std::string buildAndRun();

  morlin::gen::build::PlatformPtr platform;
  morlin::gen::report::ReportSetPtr reports;
  std::unique_ptr<morlin::gen::StandardGenerator> generator;
  morlin::sfc::ModelPtr chart;

private:
  std::map<std::string, morlin::sfc::SFCItemPtr> _items;
  int _platforms = 0;
};

} // namespace codegentest

#endif
