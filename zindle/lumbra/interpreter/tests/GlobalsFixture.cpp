/*
 * Gives each test a fresh project, adds typed global variables to it and creates a session through
 * which values are written. The order is addGlobal, startRun, write: the session is built over the
 * project as it stands, and write fails the test while there is none.
 */
#include "GlobalsFixture.h"

#include <thread>

#include "FrameworkStart.h"
#include "morlin/model/TypeRegistry.h"
#include "tessil/XmlString.h"

namespace interpretertest {

void GlobalsFixture::SetUp() {
  startFramework();
  project = morlin::model::Project::create();
}

void GlobalsFixture::TearDown() {
  // The session was built over the project, so it is released first.
  session.reset();
  project.reset();
}

morlin::model::GlobalVariablePtr GlobalsFixture::addGlobal(const std::string& name, const char* type) {
  const morlin::model::TypePtr catalogueType =
      morlin::model::TypeRegistry::singleton().getType(util::XmlString(type));
  EXPECT_TRUE(catalogueType) << type;
  EXPECT_TRUE(project->addGlobalVariable(name, catalogueType)) << name;
  return project->globalVariableByName(name);
}

void GlobalsFixture::startRun() { session = morlin::sim::session::ExecutionSession::create(project); }

void GlobalsFixture::write(const morlin::model::GlobalVariablePtr& variable,
                           const tyk::core::variant::Variant& value) {
  ASSERT_TRUE(session);
  ASSERT_TRUE(session->write(variable, value));
}

bool eventually(const std::function<bool()>& condition) {
  const auto end = std::chrono::steady_clock::now() + patience;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) {
      // Asks once more after the deadline, so a condition that came true during the last sleep
      // still counts.
      return condition();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

} // namespace interpretertest
