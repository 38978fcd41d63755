#ifndef TESSIL_GEN_GENERATABLE_H
#define TESSIL_GEN_GENERATABLE_H

namespace tessil {
namespace gen {

class Generator;

/// A model object that a generator can visit. acceptGenerator() hands the
/// generator a shared pointer to the object through the visitor interface of
/// the object's kind, and throws when the generator lacks that interface.
class Generatable {
public:
  virtual ~Generatable() = default;
  virtual void acceptGenerator(Generator& generator) = 0;
};

} // namespace gen
} // namespace tessil

#endif
