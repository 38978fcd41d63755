#ifndef MORLIN_TESTS_SFC_SFCCHARTFIXTURE_H
#define MORLIN_TESTS_SFC_SFCCHARTFIXTURE_H

#include <map>
#include <string>

#include "SfcChartBuilder.h"
#include "SdfProgramFixture.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCAlternative.h"
#include "morlin/sfc/model/SFCJump.h"
#include "morlin/sfc/model/SFCParallel.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "morlin/sfc/model/SFCTransition.h"

namespace sfctest {

/// The diagram fixture's project with an empty chart added to it.
///
/// Charts are written as text (see buildChart). build() makes such a chart through the linking
/// operations; describe() writes a chart the same way (steps with their diagram as
/// "name@diagram").
class SfcChartFixture : public sdftest::SdfProgramFixture {
protected:
  void SetUp() override;
  void TearDown() override;

  /// Builds the text into the fixture's chart (which must be empty) and answers the root item.
  morlin::sfc::SFCItemPtr build(const std::string& text);
  /// The items build() made, by the text of their token ("Init", "T(true)" ...; the first one of
  /// each text, so name items uniquely where a test needs them).
  morlin::sfc::SFCItemPtr item(const std::string& token) const;
  template <typename T> boost::shared_ptr<T> as(const std::string& token) const {
    return boost::dynamic_pointer_cast<T>(item(token));
  }

  /// A step named exactly so (no diagram).
  morlin::sfc::SFCSimplePtr step(const std::string& name);

  morlin::sfc::ModelPtr chart;
  util::XTime slice;

private:
  std::map<std::string, morlin::sfc::SFCItemPtr> _items;
};

/// The chart's items as text (see SfcChartFixture).
std::string describe(const morlin::sfc::Model& chart);
/// A sequence from its first item on.
std::string describeSequence(const morlin::sfc::SFCItemPtr& first);

/// Every broken link of the chart as text, empty when its structure holds: previous links mirror
/// next links, branch starts have their branching as previous item and parent, every item has the
/// innermost branching as parent and the chart as model, and no branch entry is empty.
std::string structureFaults(const morlin::sfc::Model& chart);

} // namespace sfctest

#endif
