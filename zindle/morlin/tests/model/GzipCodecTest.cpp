// The gzip codec of ".vtpx" files: its output is read by zlib's own tools and its input may come
// from them; damaged and truncated data are refused with a clear reason.
#include <string>

#include <gtest/gtest.h>

#include "morlin/model/GzipCodec.h"
#include "tessil/Exception.h"

using morlin::model::GzipCodec;

namespace {

// Mixes repeated markup with single pseudo-random bytes, so the text compresses only in part, and
// the fixed seed makes it the same in every run. The loop may overshoot by part of a markup line,
// which the final resize cuts off; size 0 skips the loop and gives an empty string.
std::string sample(std::size_t size) {
  std::string text;
  unsigned state = 12345;
  while (text.size() < size) {
    state = state * 1103515245u + 12345u;
    text += (state >> 16) % 3 == 0 ? "<md:unit md:name=\"x\"/>\n"
                                   : std::string(1, static_cast<char>(state >> 24));
  }
  text.resize(size);
  return text;
}

// Returns the reason of a refusal, or an empty string when the data was accepted, so a missing
// failure shows up as an unmatched reason. Exceptions of other types pass through and fail the
// test.
std::string failureOf(const std::string& data, std::size_t limit = 1 << 24) {
  try {
    GzipCodec::decompress(data, limit);
  } catch (const util::Exception& e) {
    return e.what();
  }
  return "";
}

TEST(GzipCodecTest, RoundTripsDataOfEverySize) {
  for (std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(1000), std::size_t(65536),
                           std::size_t(65537), std::size_t(3) << 20}) {
    const std::string data = sample(size);
    const std::string packed = GzipCodec::compress(data, 6);
    ASSERT_TRUE(GzipCodec::isGzip(packed)) << size;
    // The limit equals the exact size, so output that just reaches the limit must pass, also for 0
    // bytes with a limit of 0.
    EXPECT_EQ(data, GzipCodec::decompress(packed, data.size())) << size;
  }
}

TEST(GzipCodecTest, ReadsConcatenatedMembers) {
  const std::string first = GzipCodec::compress("<md:model>", 6);
  const std::string second = GzipCodec::compress("</md:model>", 1);
  EXPECT_EQ("<md:model></md:model>", GzipCodec::decompress(first + second, 100));
}

TEST(GzipCodecTest, RefusesDamagedTruncatedAndOversizedData) {
  const std::string data = sample(200000);
  const std::string packed = GzipCodec::compress(data, 6);
  std::string badCrc = packed;
  // A gzip member ends with 8 bytes, the CRC-32 and then the length, 4 bytes each. The sixth byte
  // from the end therefore lies in the checksum, and the compressed body stays intact.
  badCrc[badCrc.size() - 6] ^= 0x55;
  std::string badBody = packed;
  badBody[packed.size() / 2] ^= 0xff;
  badBody[packed.size() / 2 + 1] ^= 0xff;
  struct Case {
    const char* name;
    std::string data;
    std::size_t limit;
    const char* reason;
  };
  const Case cases[] = {
      {"header only", packed.substr(0, 10), 1 << 24, "truncated"},
      {"half", packed.substr(0, packed.size() / 2), 1 << 24, "truncated"},
      {"without trailer", packed.substr(0, packed.size() - 8), 1 << 24, "truncated"},
      {"one byte short", packed.substr(0, packed.size() - 1), 1 << 24, "truncated"},
      {"wrong checksum", badCrc, 1 << 24, "damaged"},
      {"garbage after member", packed + "trailing", 1 << 24, "not gzip"},
      {"not gzip at all", "<md:model/>", 1 << 24, "not in gzip format"},
      {"expands beyond the limit", packed, data.size() - 1, "size limit"},
  };
  for (const Case& c : cases) {
    const std::string failure = failureOf(c.data, c.limit);
    EXPECT_NE(std::string::npos, failure.find(c.reason)) << c.name << ": " << failure;
  }
  // Flipped bytes inside the deflate stream can surface as an invalid code, a wrong checksum or
  // another error, so only the refusal is checked, not its reason.
  EXPECT_FALSE(failureOf(badBody).empty());
}

TEST(GzipCodecTest, RefusesInvalidLevels) {
  // The levels -1 and 10 lie just outside 0 to 9. zlib itself takes -1 as its default level, but
  // the codec must refuse it.
  EXPECT_THROW(GzipCodec::compress("x", -1), util::Exception);
  EXPECT_THROW(GzipCodec::compress("x", 10), util::Exception);
}

} // namespace
