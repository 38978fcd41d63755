#ifndef MORLIN_TESTS_SFC_SFCCHARTBUILDER_H
#define MORLIN_TESTS_SFC_SFCCHARTBUILDER_H

#include <map>
#include <string>

#include "morlin/model/Project.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCAlternative.h"
#include "morlin/sfc/model/SFCJump.h"
#include "morlin/sfc/model/SFCParallel.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "morlin/sfc/model/SFCTransition.h"
#include "tessil/thread/XTime.h"

namespace sfctest {

/// Builds a chart written as text into the empty chart, steps with the time slice; the items go
/// to `items` by the text of their token. Answers the root item. One sequence is written as items
/// separated by blanks: a step by its name (a leading '@' gives it the project's diagram of that
/// name, e.g. "Run@P"), "T(text)" a transition (parentheses in the text nest), "J(name)" a jump to the step
/// of that name, "J()" a jump nowhere, "A[...|...]" an alternative and "P[...|...]" a parallel with their
/// branches.
morlin::sfc::SFCItemPtr buildChart(const morlin::sfc::ModelPtr& chart,
                                   const morlin::model::ProjectPtr& project, const util::XTime& slice,
                                   const std::string& text,
                                   std::map<std::string, morlin::sfc::SFCItemPtr>& items);

} // namespace sfctest

#endif
