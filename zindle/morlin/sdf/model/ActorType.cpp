#include "morlin/sdf/model/ActorType.h"

#include <algorithm>
#include <iterator>

#include "morlin/gen/CodeTemplate.h"

namespace morlin {
namespace sdf {

namespace {

const char* const inputInterfaceId = "TYK GmbH Input Interface";
const char* const outputInterfaceId = "TYK GmbH Output Interface";
const char* const globalVariableReaderIds[] = {
    "TYK GmbH Global Variable Reader", "TYK GmbH Global Variable Reader Float",
    "TYK GmbH Global Variable Reader Pose", "TYK GmbH Global Variable Reader String",
    "TYK GmbH Global Variable Reader FloatVector"};
const char* const globalVariableWriterIds[] = {
    "TYK GmbH Global Variable Writer", "TYK GmbH Global Variable Writer Float",
    "TYK GmbH Global Variable Writer Pose", "TYK GmbH Global Variable Writer String",
    "TYK GmbH Global Variable Writer FloatVector"};

template <std::size_t N> bool isOneOf(const ActorType& type, const char* const (&ids)[N]) {
  return std::any_of(std::begin(ids), std::end(ids),
                     [&type](const char* id) { return type.getXmlId() == id; });
}

} // namespace

ActorType::ActorType(const util::XmlString& xmlId) : util::Registrable<ActorTypeId>(xmlId) {}

ActorType::~ActorType() = default;

bool ActorType::hasVariableType(const std::string& name) const {
  return getInConnectorType(name) || getOutConnectorType(name) || getStateVariableType(name);
}

void ActorType::setCodeTemplate(CodeTemplateRole role, const boost::shared_ptr<CodeTemplate>& codeTemplate) {
  _codeTemplates[role] = codeTemplate;
}

boost::shared_ptr<CodeTemplate> ActorType::getCodeTemplate(CodeTemplateRole role) const {
  const auto it = _codeTemplates.find(role);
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
