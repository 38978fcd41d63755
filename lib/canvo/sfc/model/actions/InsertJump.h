#ifndef CANVO_SFC_MODEL_ACTIONS_INSERTJUMP_H
#define CANVO_SFC_MODEL_ACTIONS_INSERTJUMP_H

#include <QList>

#include "canvo/sfc/model/actions/Action.h"

namespace canvo {
namespace sfc {
namespace model {
namespace actions {

/// Ends the selected item's branch with a new jump (behind a new transition when the branch ends
/// with a step). The first redo makes them; later redos link the same ones back in.
class InsertJump : public Action {
public:
  static bool isActionAllowed(Model* model, const QList<ModelIndex>& selection);
  /// The opening and closing item of the branching whose branch holds the item, and the branch's
  /// position among the opening item's children; false at top level.
  static bool findOpenItem(const ModelItemPtr& item, ModelItemPtr* open, ModelItemPtr* close,
                           int* branchIndex);
  /// The last item of the item's branch, when a jump may go behind it: the branch does not end
  /// with a jump yet and another branch still leads into the closing bar.
  static ModelItemPtr getInsertPosition(const ModelItemPtr& item);

  InsertJump(Model* model, const QList<ModelIndex>& selection);
  void redo() override;
  void undo() override;

private:
  ModelItemPtr _insert;
  ModelItemPtr _insertAfter;
  morlin::sfc::SFCItemPtr _jump;
  morlin::sfc::SFCItemPtr _jumpTransition;
};

} // namespace actions
} // namespace model
} // namespace sfc
} // namespace canvo

#endif
