#ifndef MORLIN_MODEL_IDENTIFIABLE_H
#define MORLIN_MODEL_IDENTIFIABLE_H

#include <string>

namespace morlin {
namespace gen {
namespace session {
class SerializationIdSession;
}

/// An object that files and generated code refer to by an id that a session hands out.
class Identifiable {
public:
  virtual ~Identifiable() = default;
  virtual std::string getIdentifier(session::SerializationIdSession& session) = 0;
};

} // namespace gen
} // namespace morlin

#endif
