#include "morlin/model/ProjectSettings.h"

#include <ostream>

#include "morlin/gen/NoProjectVisitor.h"
#include "morlin/gen/ProjectVisitor.h"
#include "morlin/gen/VisitorCast.h"

namespace morlin {
namespace model {

const std::string ProjectSettings::GENERIC = "generic";
const std::string ProjectSettings::CODEGEN = "codegen";
const std::string ProjectSettings::DEBUGGER = "debugger";
const std::string ProjectSettings::SKILL = "skill";
const std::string ProjectSettings::UPLOADER = "uploader";
const std::string ProjectSettings::PASSWORD = "password";
const std::string ProjectSettings::PASSWORD_HASH = "passwordHash";
const unsigned int ProjectSettings::PASSWORD_ITERATIONS = 100000;

ProjectSettings::ProjectSettings() = default;

ProjectSettings::ProjectSettings(XERCES_CPP_NAMESPACE::DOMElement* element) : util::KeyValue(element) {}

ProjectSettings::~ProjectSettings() = default;

ProjectSettingsPtr ProjectSettings::create() { return ProjectSettingsPtr(new ProjectSettings()); }

ProjectSettingsPtr ProjectSettings::create(XERCES_CPP_NAMESPACE::DOMElement* element) {
  ProjectSettingsPtr settings(new ProjectSettings(element));
  settings->hashLegacyPassword();
  return settings;
}

void ProjectSettings::acceptGenerator(tessil::gen::Generator& generator) {
  gen::visitorCast<gen::ProjectVisitor, gen::NoProjectVisitor>(generator).visitProjectSettings(getPtr());
}

void ProjectSettings::printOn(std::ostream& out) const { util::KeyValue::printOn(out); }

void ProjectSettings::setPassword(const std::string&) {}

bool ProjectSettings::hasPassword() const { return false; }

bool ProjectSettings::checkPassword(const std::string&) const { return true; }

void ProjectSettings::hashLegacyPassword() {}

} // namespace model
} // namespace morlin
