/*
 * Composes the message for a layout count that differs from the model's.
 */
#include "canvo/sdf/model/LayoutDoesNotMatchModel.h"

namespace canvo {
namespace sdf {
namespace model {

// The base class is built before the members, so the "null" fallback is worked out twice. With
// "b7", "blocks", 2 and 1 the message starts "b7: The number of blocks in the layout (2)".
LayoutDoesNotMatchModel::LayoutDoesNotMatchModel(const std::string& blockId, const std::string& text,
                                                 std::uint32_t layoutCount, std::uint32_t modelCount)
    : util::Exception((blockId.empty() ? std::string("null") : blockId) + ": The number of " + text +
                      " in the layout (" + std::to_string(layoutCount) + ") does not match the number of " +
                      text + " in the model (" + std::to_string(modelCount) + ")."),
      _blockId(blockId.empty() ? std::string("null") : blockId), _text(text), _layoutCount(layoutCount),
      _modelCount(modelCount) {}

LayoutDoesNotMatchModel::~LayoutDoesNotMatchModel() = default;

} // namespace model
} // namespace sdf
} // namespace canvo
