#ifndef MORLIN_MODEL_GZIPCODEC_H
#define MORLIN_MODEL_GZIPCODEC_H

#include <string>

namespace morlin {
namespace model {

/// gzip streams (RFC 1952) in memory, through zlib.
class GzipCodec {
public:
  /// Whether the data starts with the gzip magic bytes.
  static bool isGzip(const std::string& data);
  /// One gzip member holding the data, compressed at `level` (0 to 9).
  static std::string compress(const std::string& data, int level);
  /// The uncompressed data of every member in turn. Throws util::Exception for damaged or
  /// truncated data, and when the result would exceed `limit` bytes.
  static std::string decompress(const std::string& data, std::size_t limit);
};

} // namespace model
} // namespace morlin

#endif
