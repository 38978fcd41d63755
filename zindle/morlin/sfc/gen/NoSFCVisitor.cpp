#include "morlin/sfc/gen/NoSFCVisitor.h"

namespace morlin {
namespace sfc {
namespace gen {

NoSFCVisitor::NoSFCVisitor() : util::Exception("Generator is not an SFCVisitor!") {}

} // namespace gen
} // namespace sfc
} // namespace morlin
