#ifndef TESSIL_GEN_C_CGENERATABLE_H
#define TESSIL_GEN_C_CGENERATABLE_H

#include "tessil/gen/c/CIncludeContainer.h"

#include <stdexcept>
#include <utility>

namespace tessil {
namespace gen {

class Generator;

namespace c {

/// A visitable model object that collects the #include entries its generated
/// code needs; generators copy them into the files they write.
class CGeneratable {
public:
  virtual ~CGeneratable() = default;
  virtual void acceptGenerator(Generator& generator) = 0;

  /// Throws std::invalid_argument for a null entry.
  std::pair<CIncludeContainer::const_iterator, bool> addInclude(const CIncludePtr& include) {
    if (!include) {
      throw std::invalid_argument("include != 0");
    }
    return _includes.insert(include);
  }
  CIncludeContainer::order_iterator getIncludesBegin() const { return _includes.beginInOrder(); }
  CIncludeContainer::order_iterator getIncludesEnd() const { return _includes.endInOrder(); }
  void clearIncludes() { _includes.clear(); }

private:
  CIncludeContainer _includes;
};

} // namespace c
} // namespace gen
} // namespace tessil

#endif
