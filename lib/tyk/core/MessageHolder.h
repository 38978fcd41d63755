#ifndef TYK_CORE_MESSAGEHOLDER_H
#define TYK_CORE_MESSAGEHOLDER_H

#include "tyk/core/Message.h"

namespace tyk {
namespace core {

/// What an exception of a standard type carries when it was made from a message: the callers
/// that catch it by its type still do, and the one that passes its reason on inside another
/// message (util::Exception::reasonOf) finds the message whole.
class MessageHolder {
public:
  virtual ~MessageHolder() = default;
  virtual const Message& heldMessage() const = 0;
};

/// A standard exception (std::logic_error, std::length_error, ...) made from a message; what() is
/// its English text.
template <class Base>
class WithMessage : public Base, public MessageHolder {
public:
  explicit WithMessage(const Message& message) : Base(message.english()), _message(message) {}
  const Message& heldMessage() const override { return _message; }

private:
  Message _message;
};

} // namespace core
} // namespace tyk

#endif
