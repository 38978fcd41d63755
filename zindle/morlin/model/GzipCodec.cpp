/*
 * Packs and unpacks gzip data held in strings, streaming it through zlib with a fixed output
 * buffer. Both directions hand zlib a new piece of input only once the last one is used up, and
 * track their place in the source with an offset. Small owner classes pair zlib's set-up with its
 * release, so an exception thrown inside a loop still frees the zlib state. Decompression uses a
 * fresh inflater for each member and collects all members in one size-limited result.
 */
#include "morlin/model/GzipCodec.h"

#include <cstring>
#include <string>
#include <limits>

#include <zlib.h>

#include "tessil/Exception.h"

namespace morlin {
namespace model {

namespace {

// zlib's window bits for gzip framing with the largest window.
const int GzipWindowBits = 15 + 16;
const std::size_t ChunkSize = 64 * 1024;

// zlib counts in 32-bit units; feed it at most this much per call.
const std::size_t MaxPiece = std::numeric_limits<uInt>::max() / 2;

class Deflater {
public:
  explicit Deflater(int level) {
    // Null allocator fields make zlib use its default allocation, and the zero avail_in makes the
    // first pass of the compress loop load input.
    std::memset(&_stream, 0, sizeof _stream);
    if (deflateInit2(&_stream, level, Z_DEFLATED, GzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
      throw util::Exception("The gzip compressor could not be set up.");
    }
  }
  ~Deflater() { deflateEnd(&_stream); }
  z_stream& stream() { return _stream; }

private:
  // zlib's state refers back to this stream, so the object must be neither copied nor moved.
  z_stream _stream;
};

class Inflater {
public:
  Inflater() {
    std::memset(&_stream, 0, sizeof _stream);
    if (inflateInit2(&_stream, GzipWindowBits) != Z_OK) {
      throw util::Exception("The gzip decompressor could not be set up.");
    }
  }
  ~Inflater() { inflateEnd(&_stream); }
  z_stream& stream() { return _stream; }

private:
  z_stream _stream;
};

// "67108864 bytes (64 MiB)".
std::string sizeText(std::size_t bytes) {
  std::string text = std::to_string(bytes) + " bytes";
  // The lower bound matters for 0, which is also a multiple of 1 MiB but should read just "0
  // bytes".
  if (bytes >= (std::size_t(1) << 20) && bytes % (std::size_t(1) << 20) == 0) {
    text += " (" + std::to_string(bytes >> 20) + " MiB)";
  }
  return text;
}

} // namespace

bool GzipCodec::isGzip(const std::string& data) {
  return data.size() >= 2 && static_cast<unsigned char>(data[0]) == 0x1f &&
         static_cast<unsigned char>(data[1]) == 0x8b;
}

std::string GzipCodec::compress(const std::string& data, int level) {
  // This also refuses -1, zlib's own code for its default level.
  if (level < 0 || level > 9) {
    throw util::Exception("Invalid gzip compression level.");
  }
  Deflater deflater(level);
  z_stream& stream = deflater.stream();
  std::string result;
  char buffer[ChunkSize];
  std::size_t offset = 0;
  int flush = Z_NO_FLUSH;
  do {
    // Input is loaded only when the previous piece is consumed. The last piece switches to
    // Z_FINISH, which must then stay set on each call until zlib reports the end. Empty data gets
    // there on the first pass with a piece of 0 bytes, and so still yields a complete gzip member.
    if (stream.avail_in == 0 && flush == Z_NO_FLUSH) {
      const std::size_t piece = std::min(MaxPiece, data.size() - offset);
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + offset));
      stream.avail_in = static_cast<uInt>(piece);
      offset += piece;
      if (offset == data.size()) {
        flush = Z_FINISH;
      }
    }
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = ChunkSize;
    const int status = deflate(&stream, flush);
    if (status == Z_STREAM_ERROR) {
      throw util::Exception("gzip compression failed.");
    }
    // avail_out is the space left over, so the difference is what this call wrote.
    result.append(buffer, ChunkSize - stream.avail_out);
    if (status == Z_STREAM_END) {
      break;
    }
  } while (true);
  return result;
}

std::string GzipCodec::decompress(const std::string& data, std::size_t limit) {
  if (!isGzip(data)) {
    throw util::Exception("The data is not in gzip format.");
  }
  std::string result;
  char buffer[ChunkSize];
  std::size_t offset = 0;
  // One pass per gzip member; `gzip` concatenates members when files are appended.
  while (offset < data.size()) {
    // A single leftover byte is refused here as well, since isGzip needs two.
    if (!isGzip(data.substr(offset, 2))) {
      throw util::Exception("The gzip data is followed by bytes that are not gzip data.");
    }
    Inflater inflater;
    z_stream& stream = inflater.stream();
    int status = Z_OK;
    while (status != Z_STREAM_END) {
      // Wanting more input with none left means the member ended before its trailer was complete.
      if (stream.avail_in == 0) {
        if (offset == data.size()) {
          throw util::Exception("The gzip data is truncated.");
        }
        const std::size_t piece = std::min(MaxPiece, data.size() - offset);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + offset));
        stream.avail_in = static_cast<uInt>(piece);
        offset += piece;
      }
      stream.next_out = reinterpret_cast<Bytef*>(buffer);
      stream.avail_out = ChunkSize;
      status = inflate(&stream, Z_NO_FLUSH);
      if (status == Z_DATA_ERROR || status == Z_NEED_DICT) {
        throw util::Exception(std::string("The gzip data is damaged: ") +
                              (stream.msg != nullptr ? stream.msg : "invalid data") + ".");
      }
      if (status == Z_MEM_ERROR) {
        throw util::Exception("Out of memory while decompressing gzip data.");
      }
      const std::size_t produced = ChunkSize - stream.avail_out;
      // Checked before appending, so the result never exceeds the limit and the subtraction cannot
      // wrap. With a limit of 100 and 90 bytes held, 10 more pass and 11 throw. The limit covers
      // all members together.
      if (produced > limit - result.size()) {
        throw util::Exception("The gzip data expands beyond the size limit of " + sizeText(limit) + ".");
      }
      result.append(buffer, produced);
      if (status == Z_BUF_ERROR && stream.avail_in == 0 && offset == data.size()) {
        throw util::Exception("The gzip data is truncated.");
      }
    }
    // Bytes the member did not use belong to the next member.
    offset -= stream.avail_in;
  }
  return result;
}

} // namespace model
} // namespace morlin
