// Feeds arbitrary text to the transition condition parser, over global variables of every kind a
// condition may name (and some it may not); every condition that parses is evaluated against a
// run and printed as C. The reason the parser gives for a text it refuses must agree with it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSetup.h"
#include "morlin/expr/gen/CGenerator.h"
#include "morlin/expr/model/Parser.h"
#include "morlin/expr/sim/Simulator.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/gen/session/InterfaceSession.h"
#include "morlin/model/GlobalVariablePort.h"
#include "morlin/model/Project.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sim/session/SimulationSession.h"
#include "tessil/Exception.h"
#include "tessil/XmlString.h"

namespace {

struct Names {
  morlin::model::ProjectPtr project;
  morlin::gen::session::InterfaceSessionPtr globals = morlin::gen::session::InterfaceSession::create();
  morlin::gen::session::InterfaceSessionPtr interfaces = morlin::gen::session::InterfaceSession::create();
  morlin::gen::session::CodegenSessionPtr codegen = morlin::gen::session::CodegenSession::create("f_");
  morlin::sim::session::ExecutionSessionPtr run;

  Names() {
    fuzz::FuzzSetup::instance();
    morlin::model::TypeRegistry::loadTypes(boost::filesystem::path(VANTEL_CONFIG_DIR) / "types.xml");
    project = morlin::model::Project::create();
    const std::pair<const char*, const char*> variables[] = {
        {"a", "float"},    {"b", "float"},  {"x", "float"},  {"flag", "bool"}, {"count", "int32"},
        {"zero", "int32"}, {"d", "double"}, {"s", "string"}, {"u", "uint32"},  {"true_", "bool"}};
    for (const auto& v : variables) {
      const morlin::model::TypePtr type =
          morlin::model::TypeRegistry::singleton().getType(util::XmlString(v.second));
      if (!type || !project->addGlobalVariable(v.first, type)) {
        fuzz::fail(std::string("cannot make the global ") + v.first);
      }
      globals->addInterface(v.first, project->globalVariableByName(v.first), false);
      codegen->globalVariablePortMappings().addPortMapping(
          v.first, morlin::model::GlobalVariablePort::create(type, v.first));
    }
    run = morlin::sim::session::SimulationSession::create(project);
  }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Names names;
  const std::string text(reinterpret_cast<const char*>(data), size);
  // A condition reaches the parser as the text of an XML attribute, so bytes that are no UTF-8
  // never get that far: refusing them here is no finding.
  std::unique_ptr<util::XmlString> xmlText;
  try {
    xmlText.reset(new util::XmlString(text));
  } catch (const util::Exception&) {
    return 0;
  }
  const morlin::expr::model::Parser& parser = morlin::expr::model::Parser::singleton();
  const morlin::expr::model::BooleanExpressionPtr condition =
      parser.parseBooleanExpression(*xmlText, *names.globals, *names.interfaces, true);
  const morlin::expr::model::ArithExpressionPtr sum =
      parser.parseArithExpression(*xmlText, *names.globals, *names.interfaces, true);
  // The reason given for a refused text must agree with the parser, both ways.
  const std::string why = parser.diagnose(*xmlText, *names.globals, *names.interfaces);
  if (why.empty() == !condition) {
    fuzz::fail("the diagnosis \"" + why + "\" disagrees with the parser on: " + text);
  }
  const std::string whySum = parser.diagnose(*xmlText, *names.globals, *names.interfaces, true);
  if (whySum.empty() == !sum) {
    fuzz::fail("the diagnosis of a sum \"" + whySum + "\" disagrees with the parser on: " + text);
  }
  if (!condition) {
    return 0;
  }
  const morlin::expr::sim::session::ExprSessionPtr session =
      morlin::expr::sim::session::ExprSession::create();
  morlin::expr::sim::Simulator simulator(session, names.run.get());
  condition->acceptGenerator(simulator);
  if (!session->arithStack().empty() || session->booleanStack().size() != 1) {
    fuzz::fail("an evaluation left the stacks uneven: " + text);
  }
  morlin::expr::gen::CGenerator printer(names.codegen);
  condition->acceptGenerator(printer);
  if (printer.generatedText().empty()) {
    fuzz::fail("a parsed condition printed as nothing: " + text);
  }
  return 0;
}
