#ifndef TESSIL_SHAREDFORTHISENABLED_H
#define TESSIL_SHAREDFORTHISENABLED_H

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

namespace util {

/// Lets an object owned by a boost::shared_ptr hand out further owners of
/// itself. getPtr() throws boost::bad_weak_ptr when no shared pointer owns it.
template <typename T> class SharedForThisEnabled : public boost::enable_shared_from_this<T> {
public:
  boost::shared_ptr<T> getPtr() { return this->shared_from_this(); }
  boost::shared_ptr<const T> getPtr() const { return this->shared_from_this(); }
};

} // namespace util

#endif
