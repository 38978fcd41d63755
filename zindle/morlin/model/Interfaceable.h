#ifndef MORLIN_MODEL_INTERFACEABLE_H
#define MORLIN_MODEL_INTERFACEABLE_H

namespace morlin {
namespace model {

/// Marks programs that can have interface units (diagrams).
class Interfaceable {
public:
  virtual ~Interfaceable() = default;
};

} // namespace model
} // namespace morlin

#endif
