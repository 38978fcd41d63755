#include "morlin/gen/ProjectVisitor.h"

namespace morlin {
namespace gen {

ProjectVisitor::~ProjectVisitor() = default;

} // namespace gen
} // namespace morlin
