#ifndef CANVO_SFC_MODEL_ACTIONS_REMOVEITEM_H
#define CANVO_SFC_MODEL_ACTIONS_REMOVEITEM_H

#include <map>

#include <QList>

#include "canvo/sfc/model/actions/Action.h"

namespace canvo {
namespace sfc {
namespace model {
namespace actions {

/// Removes one selected item together with whatever keeps the chart well formed, or the whole
/// branch that holds it. The constructor decides everything; redo and undo replay the decision.
class RemoveItem : public Action {
public:
  static bool isActionAllowed(Model* model, const QList<ModelIndex>& selection, bool wholeBranch);
  /// Fills `steps` with the indexes of exactly the steps the removal takes out; false when it
  /// takes out none or is not allowed.
  static bool willRemoveStepItems(Model* model, const QList<ModelIndex>& selection, QList<ModelIndex>* steps,
                                  bool wholeBranch);
  /// Whether the item lies in the sequence from `start` on, branches included.
  static bool sequenceContainsItemRecursive(const morlin::sfc::SFCItemPtr& start,
                                            const morlin::sfc::SFCItemPtr& item);

  RemoveItem(Model* model, const QList<ModelIndex>& selection, bool wholeBranch);
  void redo() override;
  void undo() override;

  /// What a removal takes out and where it puts it back.
  struct Plan {
    morlin::sfc::SFCItemPtr first, second, prev, next;
    bool reversed = false;
    morlin::sfc::SFCItemPtr complex;
    int branchIndex = -1;
    QList<morlin::sfc::SFCItemPtr> branchItems;
    bool wholeBranch = false;
  };

private:
  /// Decides the removal; false when the chart around the item does not allow one.
  static bool plan(Model* model, const ModelIndex& index, bool wholeBranch, Plan& result);
  /// Gives each recorded jump its recorded destination back where that step is still in the chart.
  void restoreJumps(bool all);

  Plan _plan;
  QList<QList<morlin::sfc::SFCItemPtr>> _innerBranchItems;
  std::map<morlin::sfc::SFCItemPtr, morlin::sfc::SFCItemPtr> _jumps;
};

} // namespace actions
} // namespace model
} // namespace sfc
} // namespace canvo

#endif
