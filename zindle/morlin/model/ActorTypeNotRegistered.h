#ifndef MORLIN_MODEL_ACTORTYPENOTREGISTERED_H
#define MORLIN_MODEL_ACTORTYPENOTREGISTERED_H

#include <string>

#include "tessil/Exception.h"
#include "tessil/XmlString.h"

namespace morlin {

/// A project names a unit type that no unit library provides.
class ActorTypeNotRegistered : public util::Exception {
public:
  explicit ActorTypeNotRegistered(const util::XmlString& xmlId);
};

} // namespace morlin

#endif
