#include "morlin/sfc/model/XMLGenerator.h"

#include <stdexcept>

namespace morlin {
namespace sfc {

XMLGenerator::XMLGenerator(XERCES_CPP_NAMESPACE::DOMElement* element, const SessionPtr& session)
    : tessil::gen::XMLGenerator(element), _current(element), _session(session) {}

XMLGenerator::~XMLGenerator() = default;

void XMLGenerator::visitModel(boost::shared_ptr<Model>) { throw std::logic_error("not yet"); }
void XMLGenerator::visitSFCSimple(boost::shared_ptr<SFCSimple>) { throw std::logic_error("not yet"); }
void XMLGenerator::visitSFCTransition(boost::shared_ptr<SFCTransition>) { throw std::logic_error("not yet"); }
void XMLGenerator::visitSFCJump(boost::shared_ptr<SFCJump>) { throw std::logic_error("not yet"); }
void XMLGenerator::visitSFCParallel(boost::shared_ptr<SFCParallel>) { throw std::logic_error("not yet"); }
void XMLGenerator::visitSFCAlternative(boost::shared_ptr<SFCAlternative>) {
  throw std::logic_error("not yet");
}

} // namespace sfc
} // namespace morlin
