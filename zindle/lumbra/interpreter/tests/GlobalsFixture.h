#ifndef LUMBRA_INTERPRETER_TESTS_GLOBALSFIXTURE_H
#define LUMBRA_INTERPRETER_TESTS_GLOBALSFIXTURE_H

#include <chrono>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "morlin/model/GlobalVariable.h"
#include "morlin/model/Project.h"
#include "morlin/sim/session/ExecutionSession.h"
#include "tyk/core/variant/Variant.h"

namespace interpretertest {

/// The longest any test waits for another thread.
constexpr std::chrono::seconds patience{20};

/// A project with global variables and the bare session tree of a run over it, the framework
/// started once per test program with the build tree's type catalogue.
class GlobalsFixture : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  /// Adds a global variable of the catalogue type (its XML id) and returns it.
  morlin::model::GlobalVariablePtr addGlobal(const std::string& name, const char* type = "float");
  /// Builds the session tree of a run over the project as it is now.
  void startRun();
  /// Writes a value into the running global variable, as a writer unit does.
  void write(const morlin::model::GlobalVariablePtr& variable, const tyk::core::variant::Variant& value);

  morlin::model::ProjectPtr project;
  morlin::sim::session::ExecutionSessionPtr session;
};

/// Polls the condition until it holds or the patience runs out; its last answer.
bool eventually(const std::function<bool()>& condition);

} // namespace interpretertest

#endif
