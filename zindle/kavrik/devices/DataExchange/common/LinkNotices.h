#ifndef KAVRIK_DEVICES_DATAEXCHANGE_COMMON_LINKNOTICES_H
#define KAVRIK_DEVICES_DATAEXCHANGE_COMMON_LINKNOTICES_H

#include <atomic>

namespace dxdevice {

/// Whether the host still has to hear of a loss. A link reports one loss through several of its
/// signals (an error and the disconnection it brings, or a close and the endpoint's teardown),
/// and each of them may reach the device from another thread; the host hears of it once.
class LinkNotices {
public:
  /// A connection attempt starts or the link came up: its end is news again.
  void arm() { _lossReported = false; }
  /// True for the first report of a loss since the last `arm`.
  bool takeLoss() { return !_lossReported.exchange(true); }

private:
  // A device that never tried to connect has nothing to report.
  std::atomic<bool> _lossReported{true};
};

} // namespace dxdevice

#endif
