#include "morlin/gen/NoProjectVisitor.h"

namespace morlin {
namespace gen {

NoProjectVisitor::NoProjectVisitor() : util::Exception("Generator is not a ProjectVisitor!") {}

} // namespace gen
} // namespace morlin
