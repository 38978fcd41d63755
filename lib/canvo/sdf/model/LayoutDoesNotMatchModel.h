#ifndef CANVO_SDF_MODEL_LAYOUTDOESNOTMATCHMODEL_H
#define CANVO_SDF_MODEL_LAYOUTDOESNOTMATCHMODEL_H

#include <cstdint>
#include <string>

#include "tessil/Exception.h"

namespace canvo {
namespace sdf {
namespace model {

/// A subprogram's layout that does not fit its diagram: what was counted for which block, in the
/// layout and in the model.
class LayoutDoesNotMatchModel : public util::Exception {
public:
  LayoutDoesNotMatchModel(const std::string& blockId, const std::string& text, std::uint32_t layoutCount,
                          std::uint32_t modelCount);
  ~LayoutDoesNotMatchModel() override;

  /// The block's identifier in the project file, or "null" when the layout names none.
  const std::string& blockId() const { return _blockId; }

private:
  std::string _blockId;
  std::string _text;
  std::uint32_t _layoutCount;
  std::uint32_t _modelCount;
};

} // namespace model
} // namespace sdf
} // namespace canvo

#endif
