/*
 * Drives a whole generation run for a test. The test fills the project with diagrams, global
 * variables and a chart, runGeneration() sends one generator over the project and then over the
 * platform, and buildAndRun() releases that generator before cmake builds the output. Between the
 * two calls the generator stays alive, so a test can still read its session.
 */
#include "StandardGeneratorFixture.h"

#include <fstream>

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include "HostPlatform.h"
#include "SfcChartFixture.h"
#include "morlin/sdf/model/Model.h"

namespace codegentest {

namespace fs = boost::filesystem;

void StandardGeneratorFixture::SetUp() {
  CodegenFixture::SetUp();
  reports = morlin::gen::report::ReportSet::create();
}

void StandardGeneratorFixture::TearDown() {
  // Releasing the generator writes the files it still holds, so it goes first, before the platform
  // and the base fixture's tear-down.
  generator.reset();
  platform.reset();
  chart.reset();
  _items.clear();
  CodegenFixture::TearDown();
}

morlin::gen::build::PlatformPtr
StandardGeneratorFixture::hostPlatform(const std::string& id, const std::vector<std::string>& globals) {
  // The counter gives every call its own folder, "platform1", "platform2" and so on, even when an
  // id is used twice.
  return codegentest::hostPlatform(folder / ("platform" + std::to_string(++_platforms)), id, globals);
}

morlin::sfc::ModelPtr StandardGeneratorFixture::chartFrom(const std::string& text) {
  chart = morlin::sfc::Model::create(project.get());
  project->addSFCModel(chart);
  sfctest::buildChart(chart, project, util::XTime(0.01), text, _items);
  return chart;
}

morlin::sfc::SFCItemPtr StandardGeneratorFixture::item(const std::string& token) const {
  const auto found = _items.find(token);
  return found == _items.end() ? morlin::sfc::SFCItemPtr() : found->second;
}

morlin::sdf::ModelPtr StandardGeneratorFixture::diagram(const std::string& name) { return addProgram(name); }

morlin::sdf::ActorPtr StandardGeneratorFixture::unitIn(const morlin::sdf::ModelPtr& diagram,
                                                       const std::string& type, const std::string& name) {
  return addUnit(defaultVariant(type, diagram.get()), name, diagram.get());
}

void StandardGeneratorFixture::global(const std::string& name, float value) {
  // A variable that already exists is kept and only gets the new value.
  if (!project->globalVariableByName(name)) {
    ASSERT_TRUE(project->addGlobalVariable(name, floatType));
  }
  project->globalVariableByName(name)->write(tyk::core::variant::Variant(value));
}

void StandardGeneratorFixture::runGeneration(morlin::gen::ServiceLevel level, const std::string& prefix) {
  // A platform set by the test beforehand is kept; the default one prints no variables.
  if (!platform) {
    platform = hostPlatform("host", {});
  }
  generator.reset(new morlin::gen::StandardGenerator(out, level, 2, reports, prefix, platform, toolChain));
  project->acceptGenerator(*generator);
  platform->acceptGenerator(*generator);
}

std::string StandardGeneratorFixture::buildAndRun() {
  finish();
  return cmakeBuildAndRun(out, folder / "build");
}

} // namespace codegentest
