#ifndef MORLIN_GEN_VISITORCAST_H
#define MORLIN_GEN_VISITORCAST_H

#include "tessil/gen/Generator.h"

namespace morlin {
namespace gen {

/// The generator seen as the visitor interface of the object that accepts it; throws `Missing`
/// when the generator does not implement that interface.
template <class Visitor, class Missing> Visitor& visitorCast(tessil::gen::Generator& generator) {
  Visitor* visitor = dynamic_cast<Visitor*>(&generator);
  if (!visitor) {
    throw Missing();
  }
  return *visitor;
}

} // namespace gen
} // namespace morlin

#endif
