#ifndef MORLIN_GEN_REPORT_REPORTSET_H
#define MORLIN_GEN_REPORT_REPORTSET_H

#include <set>

#include <boost/shared_ptr.hpp>

#include "morlin/gen/report/eReport.h"

namespace morlin {
namespace gen {
namespace report {

class ReportSet;
typedef boost::shared_ptr<ReportSet> ReportSetPtr;

/// The sections a run's report holds, walked in ascending order.
class ReportSet : private std::set<eReport> {
public:
  using std::set<eReport>::const_iterator;

  static ReportSetPtr create();
  virtual ~ReportSet();
  ReportSet(const ReportSet&) = delete;
  ReportSet& operator=(const ReportSet&) = delete;

  /// Adds (true) or removes (false) the section.
  virtual void enableReport(eReport report, bool enable);

  const_iterator begin() const { return std::set<eReport>::begin(); }
  const_iterator end() const { return std::set<eReport>::end(); }
  static eReport reportFromIterator(const const_iterator& it) { return *it; }

protected:
  ReportSet();
};

} // namespace report
} // namespace gen
} // namespace morlin

#endif
