#ifndef TESSIL_GRAPH_IMPL_PAIRSECONDCOMPONENTLESS_H
#define TESSIL_GRAPH_IMPL_PAIRSECONDCOMPONENTLESS_H

#include <utility>

namespace util {
namespace graph {
namespace impl {

/// Orders pairs by their second component only.
struct PairSecondComponentLess {
  template <typename A, typename B>
  bool operator()(const std::pair<A, B>& x, const std::pair<A, B>& y) const {
    return x.second < y.second;
  }
};

} // namespace impl
} // namespace graph
} // namespace util

#endif
