#ifndef TYK_CORE_SHAREDBASE_H
#define TYK_CORE_SHAREDBASE_H

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

namespace tyk {
namespace core {

/// Copy-on-write holder of a storage record. Copies share the record; the
/// first write through a sharer gives that sharer a private copy (detach).
/// The shared pointer's use count is the sharing count, so sharers may live
/// on different threads; the disposer bound at creation frees the record in
/// whichever library lets go of it last.
template <class Impl>
class SharedBase {
public:
  explicit SharedBase(Impl* impl) : d(impl) {}
  SharedBase(const SharedBase& other) : d(other.d) {}
  SharedBase& operator=(const SharedBase& other) {
    d = other.d;
    return *this;
  }
  ~SharedBase() {}

  /// Gives this holder a private record when it shares one. A failed copy
  /// leaves the holder on its previous record.
  void detach() {
    if (d.use_count() != 1) {
      d = boost::make_shared<Impl>(*d);
    }
  }

  boost::shared_ptr<Impl> d;
};

} // namespace core
} // namespace tyk

#endif
