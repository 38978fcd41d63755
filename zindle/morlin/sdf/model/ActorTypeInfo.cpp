/*
 * Creates the empty information object, whose private constructor leaves create() as the way in.
 */
#include "morlin/sdf/model/ActorTypeInfo.h"

namespace morlin {
namespace sdf {

boost::shared_ptr<ActorTypeInfo> ActorTypeInfo::create() {
  return boost::shared_ptr<ActorTypeInfo>(new ActorTypeInfo);
}

} // namespace sdf
} // namespace morlin
