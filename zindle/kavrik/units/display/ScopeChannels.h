#ifndef KAVRIK_UNITS_DISPLAY_SCOPECHANNELS_H
#define KAVRIK_UNITS_DISPLAY_SCOPECHANNELS_H

namespace kavrik {
namespace units {
namespace display {

/// The oscilloscope's sixteen signal inputs and the state variables that carry their samples,
/// shared by the run-time block and its dialog so that both name them alike.
constexpr int scopeChannelCount = 16;

constexpr const char* scopeChannelNames[scopeChannelCount] = {"ch0",  "ch1",  "ch2",  "ch3", "ch4",  "ch5",
                                                              "ch6",  "ch7",  "ch8",  "ch9", "ch10", "ch11",
                                                              "ch12", "ch13", "ch14", "ch15"};

constexpr const char* scopeChannelPointNames[scopeChannelCount] = {
    "ch0point", "ch1point", "ch2point",  "ch3point",  "ch4point",  "ch5point",  "ch6point",  "ch7point",
    "ch8point", "ch9point", "ch10point", "ch11point", "ch12point", "ch13point", "ch14point", "ch15point"};

} // namespace display
} // namespace units
} // namespace kavrik

#endif
