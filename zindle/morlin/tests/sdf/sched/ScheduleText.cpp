/*
 * Writes a schedule tree as text by recursion through the children; a loop of 2 over A×3 and B×1
 * reads "2[A3,B1]", and a childless node has no brackets.
 */
#include "sched/ScheduleText.h"

#include "morlin/sdf/model/Actor.h"

namespace sdftest {

std::string scheduleText(const morlin::sdf::SDFScheduleNode::Ptr& node) {
  if (!node) {
    return "-";
  }
  std::string text = node->getActor() ? node->getActor()->getName().toStdString() : "";
  text += std::to_string(node->getRepetitions());
  if (!node->isLeaf()) {
    text += "[";
    for (auto it = node->getChildrenBegin(); it != node->getChildrenEnd(); ++it) {
      text += (it == node->getChildrenBegin() ? "" : ",") + scheduleText(*it);
    }
    text += "]";
  }
  return text;
}

} // namespace sdftest
