#ifndef FUZZ_COMMON_FUZZBYTES_H
#define FUZZ_COMMON_FUZZBYTES_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

/// Reads a fuzz input front to back as bytes, plain values and texts; past its end every byte
/// reads as 0, so a target never has to check the length before it takes something.
class FuzzBytes {
public:
  FuzzBytes(const std::uint8_t* data, std::size_t size) : _data(data), _size(size) {}

  bool done() const { return _at >= _size; }
  std::uint8_t byte() { return done() ? 0 : _data[_at++]; }

  /// The next sizeof(T) bytes as a T (zeros past the end).
  template <class T> T value() {
    unsigned char bytes[sizeof(T)] = {};
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      bytes[i] = byte();
    }
    T v{};
    std::memcpy(&v, bytes, sizeof(T));
    return v;
  }

  /// Up to length bytes as a text, fewer at the end of the input.
  std::string text(std::size_t length) {
    std::string out;
    for (; length > 0 && !done(); --length) {
      out += char(byte());
    }
    return out;
  }

private:
  const std::uint8_t* _data;
  std::size_t _size;
  std::size_t _at = 0;
};

#endif
