#ifndef CANVO_TESTS_SDF_MODEL_MODELDUMP_H
#define CANVO_TESTS_SDF_MODEL_MODELDUMP_H

#include <string>
#include <vector>

#include "canvo/sdf/model/Model.h"

namespace modeltest {

/// A canonical text of an editing model: its registered item tree with the roles that describe
/// each item, and its diagram's units and edges with rates and delays. With `indexes` false the
/// item indexes are left out, so that two models of one diagram compare equal.
std::string dump(const canvo::sdf::model::Model& model, bool indexes = true);
/// The diagram's schedule, units by name: "(1)[A×1, (2)[C×1, B×1]]", "none" without one, with
/// " (stale)" when it no longer fits the graph.
std::string schedule(const canvo::sdf::model::Model& model);
/// The item objects of the tree, in tree order.
std::vector<const canvo::sdf::model::ModelItem*> items(const canvo::sdf::model::Model& model);

} // namespace modeltest

#endif
