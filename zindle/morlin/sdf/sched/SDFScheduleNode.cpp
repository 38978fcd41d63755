/*
 * Builds and simplifies the schedule tree, in which a node either fires one unit or loops over its
 * children, in both cases repeated by its count. Children are shared pointers kept in firing
 * order. The tree is assembled with insert and merge, then flattened in place by compactify, so
 * pointers to inner levels taken earlier may no longer belong to the tree.
 */
#include "morlin/sdf/sched/SDFScheduleNode.h"

#include <utility>

#include "morlin/gen/VisitorCast.h"
#include "morlin/model/NegativeScheduleCounter.h"
#include "morlin/model/SDFCannotMergeSubSchedule.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/gen/NoSDFVisitor.h"
#include "morlin/sdf/gen/SDFVisitor.h"

namespace morlin {
namespace sdf {

// Default-constructed and therefore null: a node without a unit is a loop.
const boost::shared_ptr<Actor> SDFScheduleNode::INNER_NODE;

SDFScheduleNode::SDFScheduleNode(model::Program* parent, const boost::shared_ptr<model::Program>& program,
                                 const boost::shared_ptr<Actor>& actor, std::uint32_t repetitions)
    : model::ProgramRef(parent, program), _actor(actor), _repetitions(repetitions) {}

SDFScheduleNode::~SDFScheduleNode() = default;

SDFScheduleNode::Ptr SDFScheduleNode::create(Model* program, std::uint32_t repetitions) {
  return Ptr(new SDFScheduleNode(program, boost::shared_ptr<model::Program>(), INNER_NODE, repetitions));
}

SDFScheduleNode::Ptr SDFScheduleNode::create(const boost::shared_ptr<Actor>& actor, std::uint32_t repetitions) {
  // A null unit gives a node without a parent program, which then counts as a loop.
  return Ptr(new SDFScheduleNode(actor ? actor->getModel() : nullptr, actor, actor, repetitions));
}

SDFScheduleNode::Ptr SDFScheduleNode::insert(const boost::shared_ptr<Actor>& actor,
                                             std::uint32_t repetitions) {
  return insert(create(actor, repetitions));
}

SDFScheduleNode::Ptr SDFScheduleNode::insert(Model* program, std::uint32_t repetitions) {
  return insert(create(program, repetitions));
}

SDFScheduleNode::Ptr SDFScheduleNode::insert(const Ptr& node) {
  _children.push_back(node);
  return node;
}

void SDFScheduleNode::convertToInnerNode() {
  _actor = INNER_NODE;
  setProgramRef(boost::shared_ptr<model::Program>());
}

void SDFScheduleNode::decCounter() {
  if (_counter == 0) {
    throw NegativeScheduleCounter();
  }
  --_counter;
}

// Only an empty loop can take over another schedule. The children are shared with the other node,
// not copied, and counts multiply: 2 and 3 give 6.
void SDFScheduleNode::merge(const Ptr& other, std::uint32_t) {
  if (!_children.empty() || _actor != INNER_NODE) {
    throw SDFCannotMergeSubSchedule(static_cast<std::uint32_t>(_children.size()), _actor);
  }
  _children.insert(_children.end(), other->_children.begin(), other->_children.end());
  _repetitions *= other->_repetitions;
}

bool SDFScheduleNode::compactify() {
  bool changed = false;
  bool again = true;
  while (again) {
    again = !_children.empty();
    const std::uint32_t r = again ? _children.front()->_repetitions : 0;
    for (auto it = _children.begin(); again && it != _children.end(); ++it) {
      // A unit among several children blocks the step, since lifting only its children would lose
      // the unit itself.
      again = (*it)->_repetitions == r && ((*it)->isInnerNode() || _children.size() == 1);
    }
    if (again) {
      // A single child, or loop children sharing one count: one level less, same firings.
      changed = true;
      // A loop of 2 over two loops of 3 becomes one loop of 6 over their joined children. Each
      // unit fires as often as before, though the firings may interleave differently.
      _repetitions *= r;
      ChildContainer old;
      old.swap(_children);
      for (const auto& child : old) {
        _children.insert(_children.end(), child->_children.begin(), child->_children.end());
      }
      if (old.size() == 1) {
        // An only child also hands over its unit, so a loop of 2 around a unit fired 3 times
        // becomes that unit fired 6 times.
        _actor = old.front()->_actor;
        setProgramRef(old.front()->getProgramRef());
      }
    } else {
      for (const auto& child : _children) {
        again = child->compactify();
        changed = changed || again;
      }
    }
  }
  return changed;
}

void SDFScheduleNode::acceptGenerator(tessil::gen::Generator& generator) {
  morlin::gen::visitorCast<gen::SDFVisitor, gen::NoSDFVisitor>(generator).visitSDFScheduleNode(getPtr());
}

} // namespace sdf
} // namespace morlin
