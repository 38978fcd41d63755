#ifndef CANVO_SFC_MODEL_ACTIONS_INSERTSTEPTRANSITION_H
#define CANVO_SFC_MODEL_ACTIONS_INSERTSTEPTRANSITION_H

#include <QList>

#include "canvo/sfc/model/actions/Action.h"

namespace canvo {
namespace sfc {
namespace model {
namespace actions {

/// Inserts a new step together with a new transition next to the selected item. The first redo
/// makes them; every later redo links the very same two back in.
class InsertStepTransition : public Action {
public:
  enum Side { Before = 0, After = 1 };

  static bool isActionAllowed(Model* model, const QList<ModelIndex>& selection, int side);
  InsertStepTransition(Model* model, const QList<ModelIndex>& selection, int side);
  void redo() override;
  void undo() override;

private:
  ModelItemPtr _insert;
  int _side;
  morlin::sfc::SFCItemPtr _step;
  morlin::sfc::SFCItemPtr _transition;
};

} // namespace actions
} // namespace model
} // namespace sfc
} // namespace canvo

#endif
