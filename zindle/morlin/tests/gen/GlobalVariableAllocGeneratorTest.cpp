// Global variables get their ports in name order and enter the run's table of global variables.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CodegenFixture.h"
#include "morlin/gen/GlobalVariableAllocGenerator.h"
#include "morlin/gen/session/InterfaceSession.h"
#include "morlin/model/GlobalVariablePort.h"

namespace {

using morlin::gen::GlobalVariableAllocGenerator;
using morlin::gen::session::CodegenSession;

class GlobalVariableAllocGeneratorTest : public codegentest::CodegenFixture {};

// The variables are added as zeta, alpha so that the expected order can only come from the names
// and not from the order of adding.
TEST_F(GlobalVariableAllocGeneratorTest, PortsInNameOrderAndInterfaces) {
  ASSERT_TRUE(project->addGlobalVariable("zeta", floatType));
  ASSERT_TRUE(project->addGlobalVariable("alpha", int16));
  const auto session = CodegenSession::create("app_");
  const auto kept = morlin::model::GlobalVariablePort::create(floatType, util::XmlString("zeta"));
  // zeta gets its port before the pass runs. The pass must leave this port in place and create one
  // only for alpha, which the comparison with `kept` checks below.
  session->globalVariablePortMappings().addGlobalVariablePortMapping("zeta", kept);
  GlobalVariableAllocGenerator pass(session);
  project->acceptGenerator(pass);

  std::vector<std::string> names;
  for (const auto& entry : session->globalVariablePortMappings().globalVariablePortMappings()) {
    names.push_back(entry.first);
  }
  EXPECT_EQ(std::vector<std::string>({"alpha", "zeta"}), names);
  EXPECT_EQ(kept, session->globalVariablePortMappings().portFromVariableName("zeta"));
  const auto alpha = session->globalVariablePortMappings().portFromVariableName("alpha");
  // An assertion and not an expectation, because the next lines dereference the port.
  ASSERT_TRUE(alpha);
  EXPECT_EQ(int16->getId(true), alpha->getPortType()->getId(false));
  EXPECT_EQ("alpha", alpha->getVarName().toStdString());
  // The second result of the pass is a table by name that holds the project's own variable
  // objects, so the same pointers are expected and not copies.
  const auto& interfaces = session->globalVariables()->interfaces();
  ASSERT_EQ(2u, interfaces.size());
  EXPECT_EQ(project->globalVariableByName("alpha"), interfaces.at("alpha"));
  EXPECT_EQ(project->globalVariableByName("zeta"), interfaces.at("zeta"));
}

// With no variable in the project, the pass must neither fail nor leave an entry in either table.
TEST_F(GlobalVariableAllocGeneratorTest, NoGlobalVariablesLeaveEverythingEmpty) {
  const auto session = CodegenSession::create("app_");
  GlobalVariableAllocGenerator pass(session);
  project->acceptGenerator(pass);
  EXPECT_TRUE(session->globalVariablePortMappings().globalVariablePortMappings().empty());
  EXPECT_TRUE(session->globalVariables()->interfaces().empty());
}

} // namespace
