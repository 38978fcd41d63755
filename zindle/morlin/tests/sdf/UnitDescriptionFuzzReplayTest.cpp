// Replays the seed corpus of the unit description fuzz target, so that a fixed crash stays fixed.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include "UnitTestSupport.h"

// Declared by hand with C linkage, since the fuzz target defines its entry point under the
// unmangled name libFuzzer expects.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

class UnitDescriptionFuzzReplayTest : public modeltest::ValuesCatalogueTest {};

TEST_F(UnitDescriptionFuzzReplayTest, EveryCorpusEntryIsReadWithoutCrashing) {
  std::vector<boost::filesystem::path> entries;
  for (boost::filesystem::directory_iterator it(UNIT_FUZZ_CORPUS), end; it != end; ++it) {
    entries.push_back(it->path());
  }
  // Directory iteration has no fixed order; sorting makes each run replay the entries alike.
  std::sort(entries.begin(), entries.end());
  // Without this an empty corpus folder would pass unnoticed.
  ASSERT_FALSE(entries.empty());
  modeltest::LogCapture log;
  for (const boost::filesystem::path& entry : entries) {
    SCOPED_TRACE(entry.string());
    std::ifstream in(entry.string(), std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(0, LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  }
  // Returning 0 does not show that anything was read, so one entry must have loaded as a unit.
  EXPECT_TRUE(log.contains("Loaded unit \"Test Adder\""));
}

} // namespace
