#ifndef CANVO_SFC_MODEL_ACTIONS_ACTION_H
#define CANVO_SFC_MODEL_ACTIONS_ACTION_H

#include <functional>

#include <QList>

#include "canvo/project/actions/Action.h"
#include "canvo/sfc/model/Model.h"

namespace canvo {
namespace sfc {
namespace model {
namespace actions {

/// The base of the chart's undo commands: the chart editor model (which outlives its commands)
/// and the helpers that take a sequence out of the chart and put it back.
class Action : public project::actions::Action {
public:
  Action(Model* model, CommandId id, bool merge);
  ~Action() override;

  /// Takes the items from `start` to the end of its sequence out of the chart, in order.
  QList<morlin::sfc::SFCItemPtr> removeSequence(const morlin::sfc::SFCItemPtr& start);
  /// Takes each listed item out of the chart, in list order.
  void removeSequence(const QList<morlin::sfc::SFCItemPtr>& items);
  /// Links the listed items one after another behind `first`, which is in the chart.
  void insertSequence(const morlin::sfc::SFCItemPtr& first, const QList<morlin::sfc::SFCItemPtr>& items);
  /// Puts a branching back behind `after` together with its branches.
  void insertComplexRecursive(const morlin::sfc::SFCItemPtr& branching, const morlin::sfc::SFCItemPtr& after);
  /// Links an item in with `link`; a branching is emptied first and gets its branches back
  /// afterwards, so that the editor model sees its items arrive as new ones.
  void linkItem(const morlin::sfc::SFCItemPtr& item, const std::function<void()>& link);

protected:
  Model* _model;
};

} // namespace actions
} // namespace model
} // namespace sfc
} // namespace canvo

#endif
