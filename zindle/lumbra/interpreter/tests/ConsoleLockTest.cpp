// The console lock: lines written by several threads at once reach the stream whole, and a thread
// that holds the lock may write under it again.
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "lumbra/interpreter/ConsoleLock.h"

namespace {

using lumbra::interpreter::ConsoleLock;

TEST(ConsoleLockTest, LinesOfManyThreadsComeOutWhole) {
  const int threads = 6, lines = 300;
  std::ostringstream out;
  std::vector<std::thread> writers;
  for (int t = 0; t < threads; ++t) {
    writers.emplace_back([&out, t] {
      for (int i = 0; i < lines; ++i) {
        if (i % 2) {
          ConsoleLock::write(out, "## writer" + std::to_string(t) + ";;" + std::to_string(i) + " ##\n");
        } else {
          // A line written in pieces under one lock, as the progress messages are.
          ConsoleLock lock;
          out << "Note: writer " << t << " line " << i;
          out << '\n';
        }
      }
    });
  }
  for (std::thread& writer : writers) {
    writer.join();
  }

  std::istringstream in(out.str());
  std::vector<int> next(threads, 0);
  std::string line;
  int count = 0;
  while (std::getline(in, line)) {
    ++count;
    int t = -1, i = -1;
    char tail[4] = {};
    if (std::sscanf(line.c_str(), "## writer%d;;%d %3s", &t, &i, tail) == 3) {
      EXPECT_STREQ("##", tail) << line;
    } else {
      ASSERT_EQ(2, std::sscanf(line.c_str(), "Note: writer %d line %d", &t, &i)) << line;
    }
    ASSERT_TRUE(t >= 0 && t < threads) << line;
    EXPECT_EQ(next[t], i) << "each thread's lines whole and in its order: " << line;
    next[t] = i + 1;
  }
  EXPECT_EQ(threads * lines, count);
}

TEST(ConsoleLockTest, AHolderMayWriteUnderTheLockAgain) {
  std::ostringstream out;
  {
    ConsoleLock outer;
    ConsoleLock::write(out, "first\n");
    ConsoleLock inner;
    out << "second\n";
  }
  std::thread other([&out] { ConsoleLock::write(out, "third\n"); });
  other.join();
  EXPECT_EQ("first\nsecond\nthird\n", out.str());
}

} // namespace
