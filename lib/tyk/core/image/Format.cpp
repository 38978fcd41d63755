/*
 * Looks up channel counts and display names in one table indexed by the numeric value of Format.
 * The range check in namesOf() serves both public functions, so a value outside the table gives 0
 * channels and an empty name.
 */
#include "tyk/core/image/Format.h"

namespace tyk {
namespace core {
namespace image {

namespace {

struct FormatNames {
  const char* name;
  int channels;
  const char* channelNames[4];
};

// Rows stand in the order of the enumeration's values, as HSV = 6 at index 6; a new format needs
// its row at the matching position.
const FormatNames formatNames[] = {
    {"None", 0, {}},
    {"RGB", 3, {"Red", "Green", "Blue"}},
    {"BGR", 3, {"Blue", "Green", "Red"}},
    {"BGRA", 4, {"Blue", "Green", "Red", "Alpha"}},
    {"Gray", 1, {"Gray"}},
    {"ThreeChannel", 3, {"Channel 1", "Channel 2", "Channel 3"}},
    {"HSV", 3, {"Hue", "Saturation", "Value"}},
    {"YCbCr", 3, {"Y", "Cb", "Cr"}},
    {"HLS", 3, {"Hue", "Lightness", "Saturation"}},
};

const FormatNames* namesOf(Format format) {
  const int index = static_cast<int>(format);
  if (index < 0 || index >= static_cast<int>(sizeof formatNames / sizeof formatNames[0])) {
    return nullptr;
  }
  return &formatNames[index];
}

} // namespace

int numChannels(Format format) {
  const FormatNames* names = namesOf(format);
  return names ? names->channels : 0;
}

std::string friendlyName(Format format, int channel) {
  const FormatNames* names = namesOf(format);
  if (!names) {
    return std::string();
  }
  if (channel == -1) {
    return names->name;
  }
  if (channel < 0 || channel >= names->channels) {
    return std::string();
  }
  return names->channelNames[channel];
}

} // namespace image
} // namespace core
} // namespace tyk
