#ifndef MORLIN_MODEL_TYPEABLE_H
#define MORLIN_MODEL_TYPEABLE_H

namespace morlin {

/// An object with a data type fixed at construction.
template <typename TypePtr_t> class Typeable {
public:
  explicit Typeable(const TypePtr_t& type) : _type(type) {}
  virtual ~Typeable() = default;

  virtual const TypePtr_t& getType() const { return _type; }

private:
  const TypePtr_t _type;
};

} // namespace morlin

#endif
