#ifndef MORLIN_GEN_NOPROJECTVISITOR_H
#define MORLIN_GEN_NOPROJECTVISITOR_H

#include "tessil/Exception.h"

namespace morlin {
namespace gen {

/// A project or its settings was handed a generator that cannot visit it.
class NoProjectVisitor : public util::Exception {
public:
  NoProjectVisitor();
};

} // namespace gen
} // namespace morlin

#endif
