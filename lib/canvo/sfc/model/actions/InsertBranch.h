#ifndef CANVO_SFC_MODEL_ACTIONS_INSERTBRANCH_H
#define CANVO_SFC_MODEL_ACTIONS_INSERTBRANCH_H

#include <map>

#include <QList>

#include "canvo/sfc/model/actions/Action.h"

namespace canvo {
namespace sfc {
namespace model {
namespace actions {

/// Wraps a range of the chart in a new branching beside a new one-item branch, or adds such a
/// branch to the branching whose whole branch the range is.
class InsertBranch : public Action {
public:
  enum Side { Left = 0, Right = 1 };

  static bool isActionAllowed(Model* model, const QList<ModelIndex>& selection, int itemType, int branchType);
  /// The two selected items that bound the others (top first); selections of at most two items
  /// are returned as they are.
  static QList<ModelIndex> trimSelection(Model* model, const QList<ModelIndex>& selection);
  /// Lifts both items into one sequence (or into sibling branches of one branching). False, with
  /// both left as they were, when one of them encloses the other.
  static bool getChildrenOfLca(morlin::sfc::SFCItemPtr& x, morlin::sfc::SFCItemPtr& y);
  /// Whether b, lifted, is a or comes after a in their common sequence.
  static bool above(const morlin::sfc::SFCItemPtr& a, const morlin::sfc::SFCItemPtr& b);
  /// Points the jump to its root step when its destination lies in another parallel branch.
  static void updateJumpDestinationIfInvalid(const morlin::sfc::SFCItemPtr& jump);

  InsertBranch(Model* model, CommandId id, const QList<ModelIndex>& selection, int side);
  void redo() override;
  void undo() override;

protected:
  virtual morlin::sfc::SFCItemPtr createStartItem() = 0;
  virtual morlin::sfc::SFCItemPtr createBranchItem() = 0;
  /// Records every jump of the chart with its destination.
  virtual void getJumps();
  /// Whether recorded jumps must lead into their own parallel branch afterwards.
  virtual bool checksJumps() const { return false; }

private:
  /// Gives each recorded jump its recorded destination back where that step is still in the
  /// chart; on undo every recorded destination the chart holds again.
  void restoreJumps(bool undoing);

  int _side;
  morlin::sfc::SFCItemPtr _insertFirst;
  morlin::sfc::SFCItemPtr _insertLast;
  morlin::sfc::SFCItemPtr _branchItem;
  int _branchIndex = -1;
  std::map<morlin::sfc::SFCItemPtr, morlin::sfc::SFCItemPtr> _jumps;
};

class InsertAlternativeBranch : public InsertBranch {
public:
  static bool isActionAllowed(Model* model, const QList<ModelIndex>& selection);
  InsertAlternativeBranch(Model* model, const QList<ModelIndex>& selection, int side);

protected:
  morlin::sfc::SFCItemPtr createStartItem() override;
  morlin::sfc::SFCItemPtr createBranchItem() override;
};

class InsertParallelBranch : public InsertBranch {
public:
  static bool isActionAllowed(Model* model, const QList<ModelIndex>& selection);
  InsertParallelBranch(Model* model, const QList<ModelIndex>& selection, int side, double time = 0.0);

protected:
  morlin::sfc::SFCItemPtr createStartItem() override;
  morlin::sfc::SFCItemPtr createBranchItem() override;
  bool checksJumps() const override { return true; }
};

} // namespace actions
} // namespace model
} // namespace sfc
} // namespace canvo

#endif
