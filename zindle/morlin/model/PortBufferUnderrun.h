#ifndef MORLIN_MODEL_PORTBUFFERUNDERRUN_H
#define MORLIN_MODEL_PORTBUFFERUNDERRUN_H

#include <string>

#include "tessil/Exception.h"

namespace morlin {

/// A simulated read found an empty connection buffer.
class PortBufferUnderrun : public util::Exception {
public:
  PortBufferUnderrun();
};

} // namespace morlin

#endif
