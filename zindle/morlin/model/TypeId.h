#ifndef MORLIN_MODEL_TYPEID_H
#define MORLIN_MODEL_TYPEID_H

#include <boost/shared_ptr.hpp>

#include "tessil/UniqueId.h"

namespace morlin {
namespace model {

class Type;

/// The process-local number of a type object; TypeId::null means "no type".
typedef util::UniqueId<Type> TypeId;
/// Types are always held by shared pointers.
typedef boost::shared_ptr<Type> TypePtr;

} // namespace model
} // namespace morlin

#endif
