#ifndef MORLIN_SDF_SCHED_SDFSCHEDULENODE_H
#define MORLIN_SDF_SCHED_SDFSCHEDULENODE_H

#include <cstdint>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "morlin/model/ProgramRef.h"
#include "tessil/SharedForThisEnabled.h"
#include "tessil/gen/Generatable.h"

namespace morlin {
namespace sdf {

class Actor;
class Model;

/// One node of a schedule tree. A leaf fires its unit `repetitions` times in a row; a loop node
/// runs its children in order, `repetitions` times. Its parent program is the diagram the node
/// belongs to; a leaf also references the unit it fires.
class SDFScheduleNode : public tessil::gen::Generatable,
                        public util::SharedForThisEnabled<SDFScheduleNode>,
                        public model::ProgramRef {
public:
  typedef boost::shared_ptr<SDFScheduleNode> Ptr;
  typedef std::vector<Ptr> ChildContainer;
  typedef ChildContainer::const_iterator ChildIterator;

  /// The unit of every loop node: null.
  static const boost::shared_ptr<Actor> INNER_NODE;

  /// A loop node of program without children.
  static Ptr create(Model* program, std::uint32_t repetitions);
  /// A leaf firing actor; its parent program is the actor's diagram.
  static Ptr create(const boost::shared_ptr<Actor>& actor, std::uint32_t repetitions);

  ~SDFScheduleNode() override;

  /// Appends a new leaf, a new loop node, or the given node as last child; returns the child.
  Ptr insert(const boost::shared_ptr<Actor>& actor, std::uint32_t repetitions);
  Ptr insert(Model* program, std::uint32_t repetitions);
  Ptr insert(const Ptr& node);

  ChildIterator getChildrenBegin() const { return _children.begin(); }
  ChildIterator getChildrenEnd() const { return _children.end(); }
  std::size_t getNumChildren() const { return _children.size(); }

  /// The fired unit, null for a loop node.
  const boost::shared_ptr<Actor>& getActor() const { return _actor; }
  bool isLeaf() const { return _children.empty(); }
  bool isInnerNode() const { return _actor == INNER_NODE; }

  std::uint32_t getRepetitions() const { return _repetitions; }
  void setRepetitions(std::uint32_t repetitions) { _repetitions = repetitions; }

  /// Turns the node into a loop node.
  void convertToInnerNode();

  /// The work counter of a symbolic run: set to the repetitions by resetCounter, counted down
  /// by decCounter, which throws NegativeScheduleCounter at 0.
  std::uint32_t getCounter() const { return _counter; }
  void resetCounter() { _counter = _repetitions; }
  void decCounter();

  /// Takes over other's children and multiplies the repetitions by other's. Only an empty loop
  /// node can merge; otherwise throws SDFCannotMergeSubSchedule.
  void merge(const Ptr& other, std::uint32_t unused);

  /// Flattens nesting that does not change the firings: a single child is absorbed, several
  /// loop children with one common count are fused into one level. Returns whether anything
  /// changed.
  bool compactify();

  /// Hands the node to an SDF visitor; throws gen::NoSDFVisitor for any other generator.
  void acceptGenerator(tessil::gen::Generator& generator) override;

private:
  SDFScheduleNode(model::Program* parent, const boost::shared_ptr<model::Program>& program,
                  const boost::shared_ptr<Actor>& actor, std::uint32_t repetitions);

  boost::shared_ptr<Actor> _actor;
  std::uint32_t _repetitions;
  std::uint32_t _counter = 0;
  ChildContainer _children;
};

} // namespace sdf
} // namespace morlin

#endif
