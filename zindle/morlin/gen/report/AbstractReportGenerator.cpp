/*
 * Gives section writers their common base: it passes the section element on to XMLGenerator, keeps
 * a shared pointer to the session and ignores project settings unless a subclass overrides that.
 */
#include "morlin/gen/report/AbstractReportGenerator.h"

namespace morlin {
namespace gen {
namespace report {

const char* const reportNamespace = "http://vantel.invalid/schema/report";

AbstractReportGenerator::AbstractReportGenerator(XERCES_CPP_NAMESPACE::DOMElement* section,
                                                 const boost::shared_ptr<session::CodegenSession>& session)
    : XMLGenerator(section), _session(session) {}

AbstractReportGenerator::~AbstractReportGenerator() = default;

void AbstractReportGenerator::visitProjectSettings(boost::shared_ptr<model::ProjectSettings>) {}

} // namespace report
} // namespace gen
} // namespace morlin
