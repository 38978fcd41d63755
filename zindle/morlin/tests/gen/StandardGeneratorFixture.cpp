#include "StandardGeneratorFixture.h"

#include <fstream>

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include "SfcChartFixture.h"
#include "morlin/sdf/model/Model.h"

namespace codegentest {

namespace fs = boost::filesystem;

void StandardGeneratorFixture::SetUp() {
  CodegenFixture::SetUp();
  reports = morlin::gen::report::ReportSet::create();
}

void StandardGeneratorFixture::TearDown() {
  generator.reset();
  platform.reset();
  chart.reset();
  _items.clear();
  CodegenFixture::TearDown();
}

morlin::gen::build::PlatformPtr StandardGeneratorFixture::hostPlatform(const std::string& id,
                                                                     const std::vector<std::string>& globals) {
  const fs::path folder = this->folder / ("platform" + std::to_string(++_platforms));
  fs::create_directories(folder);
  std::string format;
  std::string values;
  for (const std::string& name : globals) {
    format += (format.empty() ? "" : " ") + std::string("%.9g");
    values += ", (double)app_global_" + name;
  }
  const std::string print = "printf(\"" + format + "\\n\"" + values + ");\n";
  std::ofstream((folder / "main.xml").string())
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<tmpl:codetemplate xmlns:tmpl=\"http://vantel.invalid/schema/template\""
         " xmlns:kv=\"http://vantel.invalid/schema/keyvalue\""
         " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
         " xsi:schemaLocation=\"http://vantel.invalid/schema/template template.xsd\">"
         "<tmpl:toolchain tmpl:name=\"default\"><tmpl:template><tmpl:content>"
         "<tmpl:include tmpl:file=\"stdio.h\" tmpl:type=\"system\"/>"
         "<tmpl:include tmpl:file=\"sdf/app_global.h\" tmpl:type=\"user\"/>"
         "<tmpl:code><![CDATA[int main(void) {\n\tfor (;;) {\n]]></tmpl:code><tmpl:programRef/>"
         "<tmpl:code><![CDATA[\t\t"
      << print << "\t}\n\t" << print
      << "\treturn 0;\n}\n]]></tmpl:code></tmpl:content></tmpl:template></tmpl:toolchain></tmpl:codetemplate>\n";
  const morlin::gen::build::PlatformPtr made =
      morlin::gen::build::Platform::create(util::XmlString(id), util::XmlString("Host"), folder);
  made->addTemplate(folder / "main.xml", "main.c");
  made->addIncludePath(fs::path(CODEGEN_FIXTURES));
  made->addSource(fs::path(CODEGEN_FIXTURES) / "qz" / "stub.c");
  return made;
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

morlin::sdf::ActorPtr StandardGeneratorFixture::unitIn(const morlin::sdf::ModelPtr& diagram, const std::string& type,
                                                       const std::string& name) {
  return addUnit(defaultVariant(type, diagram.get()), name, diagram.get());
}

void StandardGeneratorFixture::global(const std::string& name, float value) {
  if (!project->globalVariableByName(name)) {
    ASSERT_TRUE(project->addGlobalVariable(name, floatType));
  }
  project->globalVariableByName(name)->write(tyk::core::variant::Variant(value));
}

void StandardGeneratorFixture::runGeneration(morlin::gen::ServiceLevel level, const std::string& prefix) {
  if (!platform) {
    platform = hostPlatform("host", {});
  }
  generator.reset(new morlin::gen::StandardGenerator(out, level, 2, reports, prefix, platform, toolChain));
  project->acceptGenerator(*generator);
  platform->acceptGenerator(*generator);
}

std::string StandardGeneratorFixture::buildAndRun() {
  finish();
  std::string output;
  const fs::path build = folder / "build";
  if (run("cmake -S '" + out.string() + "' -B '" + build.string() + "' -G Ninja -DCMAKE_C_FLAGS='-Werror -Wall'",
          &output) != 0) {
    ADD_FAILURE() << "cmake configure failed:\n" << output;
    return std::string();
  }
  output.clear();
  if (run("cmake --build '" + build.string() + "'", &output) != 0) {
    ADD_FAILURE() << "cmake build failed:\n" << output;
    return std::string();
  }
  output.clear();
  if (run("'" + (build / "image").string() + "'", &output) != 0) {
    ADD_FAILURE() << "the program failed:\n" << output;
    return std::string();
  }
  return output;
}

} // namespace codegentest
