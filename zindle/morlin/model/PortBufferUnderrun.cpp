/*
 * Supplies the fixed error text for reading an empty buffer.
 */
#include "morlin/model/PortBufferUnderrun.h"

namespace morlin {

PortBufferUnderrun::PortBufferUnderrun() : util::Exception("A read was performed on an empty buffer.") {}

} // namespace morlin
