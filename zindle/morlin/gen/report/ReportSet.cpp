/*
 * Switches report sections on and off by inserting them into the set or erasing them; a new set
 * starts empty.
 */
#include "morlin/gen/report/ReportSet.h"

namespace morlin {
namespace gen {
namespace report {

ReportSet::ReportSet() = default;
ReportSet::~ReportSet() = default;

ReportSetPtr ReportSet::create() { return ReportSetPtr(new ReportSet()); }

void ReportSet::enableReport(eReport report, bool enable) {
  if (enable) {
    insert(report);
  } else {
    erase(report);
  }
}

} // namespace report
} // namespace gen
} // namespace morlin
