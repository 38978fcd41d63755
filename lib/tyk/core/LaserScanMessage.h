#ifndef TYK_CORE_LASERSCANMESSAGE_H
#define TYK_CORE_LASERSCANMESSAGE_H

#include <cstdint>
#include <string>

#include "tyk/core/Vector.h"

namespace tyk {
namespace core {

/// One scan of a laser range finder, with a compact little-endian byte encoding:
/// seq (u32), stamp (u32), frame id length (u8), frame id bytes, the seven scan
/// parameters (f32 each), range count (u16), intensity count (u16), ranges and
/// intensities (f32 each). Nothing is aligned or padded.
///
/// The length fields limit the frame id to 255 bytes and each vector to 65535
/// values. `encode` refuses a message beyond these limits with a
/// tyk::core::Exception before it writes a byte; it never truncates.
class LaserScanMessage {
public:
  static const std::size_t MaxFrameIdLength = 255;
  static const int MaxValueCount = 65535;

  class Header {
  public:
    Header();
    Header(const Header& other);
    Header& operator=(const Header& other);

    void clear();
    bool operator!=(const Header& other) const;
    std::uint32_t encodedDataSize() const;
    /// Writes encodedDataSize() bytes at out and returns their number.
    int encode(char* out) const;

    std::uint32_t seq;
    std::uint32_t stamp;
    std::string frame_id;
  };

  LaserScanMessage();
  /// The copy shares the range and intensity storage until either side writes.
  LaserScanMessage(const LaserScanMessage& other);
  LaserScanMessage& operator=(const LaserScanMessage& other);
  virtual ~LaserScanMessage();

  virtual std::uint32_t encodedDataSize() const;
  /// Writes the encoding at out, which holds encodedDataSize() bytes, and returns
  /// encodedDataSize().
  virtual int encode(char* out) const;
  virtual bool operator==(const LaserScanMessage& other) const;
  /// A NaN parameter in either message counts as a difference.
  virtual bool operator!=(const LaserScanMessage& other) const;

  void clear();
  /// True without ranges, whatever the intensities and parameters hold.
  bool isEmpty() const;

  Header header;
  float angle_min;
  float angle_max;
  float angle_increment;
  float time_increment;
  float scan_time;
  float range_min;
  float range_max;
  Vector<float> ranges;
  Vector<float> intensities;
};

} // namespace core
} // namespace tyk

#endif
