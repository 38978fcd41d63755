/*
 * Implements the parts of a unit type that do not depend on how its variables are stored: the
 * table of code templates, the name check across inputs, outputs and state variables, and the
 * tests that tell special unit types by XML id. Those tests build on each other: the reader and
 * writer lists feed the global-variable test, which joins the interface test in the widest one.
 */
#include "morlin/sdf/model/ActorType.h"

#include <algorithm>
#include <iterator>

#include "morlin/gen/CodeTemplate.h"

namespace morlin {
namespace sdf {

namespace {

const char16_t* const inputInterfaceId = u"TYK GmbH Input Interface";
const char16_t* const outputInterfaceId = u"TYK GmbH Output Interface";
// A further reader id needs to be added here alone: isOneOf takes the array's length from its
// type, and the combined tests call isGlobalVariableReader.
const char16_t* const globalVariableReaderIds[] = {
    u"TYK GmbH Global Variable Reader", u"TYK GmbH Global Variable Reader Float",
    u"TYK GmbH Global Variable Reader Pose", u"TYK GmbH Global Variable Reader String",
    u"TYK GmbH Global Variable Reader FloatVector"};
const char16_t* const globalVariableWriterIds[] = {
    u"TYK GmbH Global Variable Writer", u"TYK GmbH Global Variable Writer Float",
    u"TYK GmbH Global Variable Writer Pose", u"TYK GmbH Global Variable Writer String",
    u"TYK GmbH Global Variable Writer FloatVector"};

// UTF-16 literals compare with the XML id as they are, without a conversion per comparison: the
// checks run for every unit whenever a diagram is regenerated.
template <std::size_t N> bool isOneOf(const ActorType& type, const char16_t* const (&ids)[N]) {
  return std::any_of(std::begin(ids), std::end(ids),
                     [&type](const char16_t* id) { return type.getXmlId() == id; });
}

} // namespace

ActorType::ActorType(const util::XmlString& xmlId) : util::Registrable<ActorTypeId>(xmlId) {}

ActorType::~ActorType() = default;

bool ActorType::hasVariableType(const std::string& name) const {
  // The three lookups are virtual and return null for an unknown name, so the first hit ends the
  // search.
  return getInConnectorType(name) || getOutConnectorType(name) || getStateVariableType(name);
}

void ActorType::setCodeTemplate(CodeTemplateRole role, const boost::shared_ptr<CodeTemplate>& codeTemplate) {
  // The container holds templates only: its readers take every entry as one.
  if (codeTemplate) {
    _codeTemplates[role] = codeTemplate;
  } else {
    // Erasing a role that has no entry does nothing, so removing a template twice is harmless.
    _codeTemplates.erase(role);
  }
}

boost::shared_ptr<CodeTemplate> ActorType::getCodeTemplate(CodeTemplateRole role) const {
  const auto it = _codeTemplates.find(role);
  // The lookup uses find, not the index operator, which would insert a null entry and break the
  // rule kept by setCodeTemplate.
  return it != _codeTemplates.end() ? it->second : boost::shared_ptr<CodeTemplate>();
}

bool ActorType::isInputInterface(const ActorType& type) { return type.getXmlId() == inputInterfaceId; }

bool ActorType::isOutputInterface(const ActorType& type) { return type.getXmlId() == outputInterfaceId; }

bool ActorType::isInterface(const ActorType& type) {
  return isInputInterface(type) || isOutputInterface(type);
}

bool ActorType::isGlobalVariableReader(const ActorType& type) {
  return isOneOf(type, globalVariableReaderIds);
}

bool ActorType::isGlobalVariableWriter(const ActorType& type) {
  return isOneOf(type, globalVariableWriterIds);
}

bool ActorType::isGlobalVariable(const ActorType& type) {
  return isGlobalVariableReader(type) || isGlobalVariableWriter(type);
}

bool ActorType::isInterfaceOrGlobalVariable(const ActorType& type) {
  return isInterface(type) || isGlobalVariable(type);
}

} // namespace sdf
} // namespace morlin
