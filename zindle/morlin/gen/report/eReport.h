#ifndef MORLIN_GEN_REPORT_EREPORT_H
#define MORLIN_GEN_REPORT_EREPORT_H

namespace morlin {
namespace gen {
namespace report {

/// The sections of a run's report, in the order they are written.
enum eReport { REPORT_INFO = 0, PROJECT_INFO = 1, CODEGEN_INFO = 2, SERVICE_INTERFACE = 3 };

} // namespace report
} // namespace gen
} // namespace morlin

#endif
