#include "Channels.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

namespace {
const char* const INPUT_NAMES[Channels::COUNT] = {"i0", "i1", "i2", "i3", "i4", "i5", "i6", "i7", "i8", "i9"};
const char* const OUTPUT_NAMES[Channels::COUNT] = {"f0", "f1", "f2", "f3", "f4",
                                                   "f5", "f6", "f7", "f8", "f9"};
} // namespace

const char* Channels::inputName(std::int32_t channel) { return INPUT_NAMES[channel]; }

const char* Channels::outputName(std::int32_t channel) { return OUTPUT_NAMES[channel]; }

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik
