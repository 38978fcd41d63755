/*
 * Renders an editing model as plain text that tests can compare, and lists its item objects. A
 * dump has two parts: the item tree, written recursively from the root with one line per item,
 * then the graph's units and edges, collected as lines and sorted. One flag, handed down through
 * the helpers, decides whether item indexes and edge ids appear. The schedule is rendered by a
 * separate recursion over its nodes, and the item list comes from an explicit stack. The model is
 * taken as const throughout.
 */
#include "ModelDump.h"

#include <algorithm>
#include <sstream>

#include <QLineF>
#include <QPointF>
#include <QSize>

#include "canvo/project/Variable.h"
#include "canvo/sdf/model/ModelItem.h"
#include "morlin/model/Variable.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "morlin/sdf/sched/SDFScheduleNode.h"

using namespace canvo::sdf::model;

namespace modeltest {

namespace {

std::string text(const QVariant& value, bool indexes) {
  if (!value.isValid()) {
    return "-";
  }
  // Without indexes the fixed "i" still shows that the role holds an index, while hiding a number
  // that differs between two models of one diagram.
  if (value.userType() == qMetaTypeId<ModelIndex>()) {
    return indexes ? value.value<ModelIndex>().toString() : "i";
  }
  if (value.userType() == qMetaTypeId<ModelIndexList>()) {
    return std::to_string(value.value<ModelIndexList>().size()) + " indexes";
  }
  if (value.userType() == qMetaTypeId<tyk::core::variant::Variant>()) {
    return value.value<tyk::core::variant::Variant>().toString();
  }
  switch (value.type()) {
  case QVariant::PointF: {
    // std::to_string writes six decimals, so the point (60, 60) becomes "(60.000000,60.000000)".
    const QPointF point = value.toPointF();
    return "(" + std::to_string(point.x()) + "," + std::to_string(point.y()) + ")";
  }
  case QVariant::Size:
    return std::to_string(value.toSize().width()) + "x" + std::to_string(value.toSize().height());
  case QVariant::LineF:
    return "line";
  default:
    return value.toString().toStdString();
  }
}

void dumpItem(const Model& model, const ModelItem& item, int depth, bool indexes, std::ostream& out) {
  static const DataRole roles[] = {
      NameRole,      NameDisplayRole,   PositionRole,         SizeRole,         TextRole,
      TemporaryRole, DialogVisibleRole, LineStartRole,        LineEndRole,      NetSourceRole,
      LinesRole,     TypeNameRole,      ConnectorVisibleRole, TypeCastMarkRole, ValueRole};
  const auto* const variable = dynamic_cast<const canvo::project::Variable*>(&item);
  // An item whose index does not look up to this very object is marked " unregistered", so a stale
  // or missing lookup entry shows up as a text difference.
  out << std::string(depth * 2, ' ') << (indexes ? item.index().toString() : std::string()) << " type "
      << item.type() << (model.item(item.index()).get() == &item ? "" : " unregistered");
  for (const DataRole role : roles) {
    // Line names carry edge ids, which a re-read diagram draws anew.
    if (!indexes && role == NameRole && item.type() == LineType) {
      continue;
    }
    const QVariant value = item.data(role);
    if (value.isValid()) {
      out << ' ' << role << '=' << text(value, indexes);
    }
  }
  if (variable) {
    out << " debug=" << variable->modelVariable()->getProperty("debug").toString();
  }
  out << '\n';
  for (const ModelItemPtr& child : item.children()) {
    dumpItem(model, *child, depth + 1, indexes, out);
  }
}

std::string name(const boost::shared_ptr<morlin::sdf::Connector>& connector) {
  return connector->getActor()->getName().toStdString() + "." + connector->getVarName();
}

// Recurses through inner nodes: a leaf gives "A×1", an inner node with count 2 over C and B gives
// "(2)[C×1, B×1]".
void describe(const morlin::sdf::SDFScheduleNode& node, std::ostream& out) {
  if (!node.isInnerNode()) {
    out << node.getActor()->getName().toStdString() << "\u00d7" << node.getRepetitions();
    return;
  }
  out << "(" << node.getRepetitions() << ")[";
  for (auto it = node.getChildrenBegin(); it != node.getChildrenEnd(); ++it) {
    out << (it == node.getChildrenBegin() ? "" : ", ");
    describe(**it, out);
  }
  out << "]";
}

} // namespace

std::string schedule(const Model& model) {
  const auto& root = model.getModel()->getSchedule();
  if (!root) {
    return "none";
  }
  std::ostringstream out;
  describe(*root, out);
  if (!model.getModel()->scheduleFitsGraph()) {
    out << " (stale)";
  }
  return out.str();
}

std::string dump(const Model& model, bool indexes) {
  std::ostringstream out;
  dumpItem(model, *model.rootItem(), 0, indexes, out);
  const auto& graph = model.getModel()->getSDFGraph();
  std::vector<std::string> lines;
  const auto& adjacency = graph->getGraph();
  for (auto range = boost::vertices(adjacency); range.first != range.second; ++range.first) {
    lines.push_back("unit " + graph->getActor(*range.first)->getName().toStdString());
  }
  for (auto range = boost::edges(adjacency); range.first != range.second; ++range.first) {
    const auto edge = *range.first;
    // The three numbers are production, consumption and delay, so rates 1 and 2 without delay end
    // the line in "1/2/0".
    lines.push_back("edge " + (indexes ? graph->getEdgeId(edge).toString() + " " : std::string()) +
                    name(graph->getEdgeOutConnector(edge)) + " -> " + name(graph->getEdgeInConnector(edge)) +
                    " " + std::to_string(graph->getProduction(edge)) + "/" +
                    std::to_string(graph->getConsumption(edge)) + "/" +
                    std::to_string(graph->getDelay(edge)));
  }
  // Sorting makes the text independent of the order in which the graph stores vertices and edges;
  // "edge" lines come before "unit" lines.
  std::sort(lines.begin(), lines.end());
  for (const std::string& line : lines) {
    out << line << '\n';
  }
  return out.str();
}

std::vector<const ModelItem*> items(const Model& model) {
  std::vector<const ModelItem*> result;
  std::vector<const ModelItem*> pending{model.rootItem().get()};
  while (!pending.empty()) {
    const ModelItem* const item = pending.back();
    pending.pop_back();
    result.push_back(item);
    // Children are pushed last to first, so the first child is popped next: a root with children A
    // and B yields root, A, A's descendants, then B. The pointers own nothing and hold only while
    // the model keeps its items.
    for (auto it = item->children().rbegin(); it != item->children().rend(); ++it) {
      pending.push_back(it->get());
    }
  }
  return result;
}

} // namespace modeltest
