/*
 * Gives each visit an empty body instead of leaving it pure, so objects a generator does not
 * override for are passed over without an error.
 */
#include "morlin/model/GenericVisitor.h"

namespace morlin {
namespace gen {

GenericVisitor::~GenericVisitor() = default;

void GenericVisitor::visitCodeTemplate(boost::shared_ptr<CodeTemplate>) {}
void GenericVisitor::visitPlatform(boost::shared_ptr<build::Platform>) {}
void GenericVisitor::visitType(model::TypePtr) {}
void GenericVisitor::visitVariable(model::VariablePtr) {}

} // namespace gen
} // namespace morlin
