#ifndef CANVO_SDF_MODEL_ACTIONS_ADDNET_H
#define CANVO_SDF_MODEL_ACTIONS_ADDNET_H

#include <cstdint>

#include "canvo/sdf/model/actions/Action.h"

namespace canvo {
namespace sdf {
namespace model {

class ActorItem;

namespace actions {

/// Joins an output to an input. When the diagram refuses the direct edge, a type-cast block is
/// placed between them. Without a type cast to place, the command changes nothing, warns and
/// marks itself obsolete, so that the undo stack drops it.
class AddNet : public Action {
public:
  /// Either order of the connectors gives the same command.
  AddNet(Model* model, const ModelItemPtr& con1, const ModelItemPtr& con2);
  /// With the rates of a copied edge, imposed on the edge into the input.
  AddNet(Model* model, const ModelItemPtr& con1, const ModelItemPtr& con2, std::uint32_t production,
         std::uint32_t consumption, std::uint32_t delay);

  void redo() override;
  void undo() override;

  /// Whether the first connector (the output side) may be joined to the second.
  static bool isCompatible(Model* model, const ModelItemPtr& first, const ModelItemPtr& second);
  /// Why a net from one connector to the other (in either order) would be refused, as the user
  /// is told ("An image output cannot feed a float input."); empty when it would be made.
  static QString refusal(Model* model, const ModelItemPtr& first, const ModelItemPtr& second);

  const ModelItemPtr& typeCastItem() const { return _typeCastItem; }

private:
  void init();
  /// The first run: a direct net or one through a type cast; false when nothing could be made.
  bool firstRedo();
  void failed();

  ModelItemPtr _con1;
  ModelItemPtr _con2;
  ModelItemPtr _typeCastItem;
  ModelItemPtr _typeCastNet;
  std::uint32_t _production = 1;
  std::uint32_t _consumption = 1;
  std::uint32_t _delay = 0;
  bool _hasRates = false;
};

} // namespace actions
} // namespace model
} // namespace sdf
} // namespace canvo

#endif
