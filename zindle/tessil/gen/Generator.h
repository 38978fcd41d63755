#ifndef TESSIL_GEN_GENERATOR_H
#define TESSIL_GEN_GENERATOR_H

namespace tessil {
namespace gen {

/// Base of every visitor of the model. A concrete generator also derives from
/// the visitor interfaces of the kinds it handles; a visited object converts
/// the generator to its own kind's interface and throws when that fails.
class Generator {
public:
  virtual ~Generator() = default;
};

} // namespace gen
} // namespace tessil

#endif
