#include "morlin/model/NoGenericVisitor.h"

namespace morlin {
namespace gen {

NoGenericVisitor::NoGenericVisitor() : util::Exception("Generator is not a GenericVisitor!") {}

} // namespace gen
} // namespace morlin
