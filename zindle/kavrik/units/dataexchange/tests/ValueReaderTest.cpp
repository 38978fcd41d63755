// The value reader on the block test host: the lines it outputs and counts, its wrap at the end
// of the file, the steps it leaves out, and the files it cannot read; beside it the line parser.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "FileFixtures.h"
#include "ValueLine.h"
#include "ValueReader.h"

namespace {

using blocktest::BlockHarness;
using filetest::Folder;
using kavrik::units::dataexchange::parseValueLine;
using kavrik::units::dataexchange::ValueReader;
typedef tyk::core::variant::Variant Variant;
typedef tyk::core::Vector<float> Floats;

Floats floats(std::initializer_list<float> values) {
  Floats v;
  for (float value : values) {
    v << value;
  }
  return v;
}

std::string text(const Floats& values) {
  std::string s = "(";
  for (int i = 0; i < values.size(); ++i) {
    s += (i ? " " : "") + std::to_string(values[i]);
  }
  return s + ")";
}

/// A reader of `path`, started, "enable" true.
BlockHarness reader(const QString& path) {
  BlockHarness block = BlockHarness::of<ValueReader>();
  block.set({{"file", Variant(path.toStdString())}, {"enable", Variant(true)}});
  block.start();
  return block;
}

TEST(ValueReader, ThreeLinesGiveChangesOnlyAndWrapToTheFirstLine) {
  Folder folder;
  BlockHarness block = reader(folder.write("values.txt", "1 2 3\n1 2 3\n4 5\n"));
  struct Expected {
    unsigned step;
    bool written;
    Floats output;
  };
  const std::vector<Expected> expected = {{1, true, floats({1, 2, 3})},
                                          {2, false, Floats()},
                                          {3, true, floats({4, 5})},
                                          {1, true, floats({1, 2, 3})},
                                          {2, false, Floats()}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    block.step();
    EXPECT_EQ(block.state<unsigned>("step"), expected[i].step) << "step " << i;
    const std::vector<std::string> written = block.written();
    ASSERT_EQ(written.size(), expected[i].written ? 1u : 0u) << "step " << i;
    if (expected[i].written) {
      EXPECT_EQ(text(block.output<Floats>("output")), text(expected[i].output)) << "step " << i;
    }
  }
}

TEST(ValueReader, RunningIsTrueFromStartToStop) {
  Folder folder;
  BlockHarness block = BlockHarness::of<ValueReader>();
  block.start();
  EXPECT_TRUE(block.state<bool>("running"));
  block.stop();
  bool ok = false;
  EXPECT_FALSE(block.state<bool>("running", &ok));
  EXPECT_TRUE(ok);
}

TEST(ValueReader, DisabledStepsNeitherAdvanceNorCount) {
  Folder folder;
  BlockHarness block = reader(folder.write("values.txt", "1\n2\n3\n"));
  block.step();
  EXPECT_EQ(block.state<unsigned>("step"), 1u);
  block.set("enable", Variant(false));
  for (int i = 0; i < 3; ++i) {
    block.step();
    EXPECT_TRUE(block.written().empty());
    EXPECT_TRUE(block.host().callsOf("writeStateVariable").empty()) << "a disabled step counts nothing";
  }
  block.set("enable", Variant(true));
  block.step();
  EXPECT_EQ(block.state<unsigned>("step"), 2u);
  EXPECT_EQ(text(block.output<Floats>("output")), text(floats({2})));
}

TEST(ValueReader, AMissingFileDoesNothingAndAFileAppearingLaterIsRead) {
  Folder folder;
  BlockHarness block = reader(folder.path("later.txt"));
  block.step();
  EXPECT_TRUE(block.written().empty());
  EXPECT_TRUE(block.state("step").isEmpty());
  folder.write("later.txt", "9\n");
  block.step();
  EXPECT_EQ(block.state<unsigned>("step"), 1u);
  EXPECT_EQ(text(block.output<Floats>("output")), text(floats({9})));
}

TEST(ValueReader, AFolderInTheWayOrNoFileNameDoesNothing) {
  Folder folder;
  ASSERT_TRUE(QDir(folder.path()).mkdir("in the way"));
  for (const QString& path : {folder.path("in the way"), QString()}) {
    BlockHarness block = reader(path);
    block.step();
    EXPECT_TRUE(block.written().empty()) << path.toStdString();
    EXPECT_TRUE(block.state("step").isEmpty()) << path.toStdString();
  }
}

TEST(ValueReader, AnEmptyFileCountsOneAndWritesNoOutput) {
  Folder folder;
  BlockHarness block = reader(folder.write("empty.txt", ""));
  for (int i = 0; i < 3; ++i) {
    block.step();
    EXPECT_EQ(block.state<unsigned>("step"), 1u);
    EXPECT_TRUE(block.written().empty());
  }
}

TEST(ValueReader, AFileThatShrankRestartsAtTheFirstLine) {
  Folder folder;
  const QString path = folder.write("values.txt", "1\n2\n3\n4\n");
  BlockHarness block = reader(path);
  for (int i = 0; i < 3; ++i) {
    block.step();
  }
  folder.write("values.txt", "7\n8\n");
  block.step();
  EXPECT_EQ(block.state<unsigned>("step"), 1u);
  EXPECT_EQ(text(block.output<Floats>("output")), text(floats({7})));
}

TEST(ValueReader, ANanMakesEveryLineNew) {
  Folder folder;
  BlockHarness block = reader(folder.write("nan.txt", "1 nan\n"));
  for (int i = 0; i < 3; ++i) {
    block.step();
    EXPECT_EQ(block.written(), std::vector<std::string>{"output"}) << "step " << i;
  }
}

TEST(ValueReader, TheFileIsTakenAtStart) {
  Folder folder;
  BlockHarness block = reader(folder.write("a.txt", "1\n"));
  folder.write("b.txt", "2\n");
  block.set("file", Variant(folder.path("b.txt").toStdString()));
  block.step();
  EXPECT_EQ(text(block.output<Floats>("output")), text(floats({1})));
  block.start();
  block.step();
  EXPECT_EQ(text(block.output<Floats>("output")), text(floats({2})));
}

/// What one step writes: nothing, or the record (possibly empty) that differs from the last one.
struct Record {
  bool written;
  std::vector<float> values;
};

const Record none{false, {}};

Record record(std::initializer_list<float> values) { return Record{true, values}; }

/// A file as the block finds it and what its first steps write.
struct FileCase {
  const char* name;
  QByteArray bytes;
  std::vector<Record> steps;
};

void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

class ValueReaderFile : public testing::TestWithParam<FileCase> {};

TEST_P(ValueReaderFile, ReadsEachLineUpToItsFirstNonNumber) {
  Folder folder;
  BlockHarness block = reader(folder.write("values.txt", GetParam().bytes));
  const std::vector<Record>& steps = GetParam().steps;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    block.step();
    if (!steps[i].written) {
      EXPECT_TRUE(block.written().empty()) << "step " << i;
      continue;
    }
    ASSERT_EQ(block.written(), std::vector<std::string>{"output"}) << "step " << i;
    Floats expected;
    for (float value : steps[i].values) {
      expected << value;
    }
    EXPECT_EQ(text(block.output<Floats>("output")), text(expected)) << "step " << i;
  }
}

const FileCase fileCases[] = {
    {"crlf", "1 2\r\n3\r\n", {record({1, 2}), record({3}), record({1, 2})}},
    {"no_final_line_end", "1 2\n3", {record({1, 2}), record({3}), record({1, 2})}},
    {"crlf_without_final_line_end", "4\r\n5", {record({4}), record({5}), record({4})}},
    {"binary_bytes", QByteArray("6 \x01\xff\x00 7\n8\n", 10), {record({6}), record({8}), record({6})}},
    // A line without numbers is an empty record: written only when it follows another record.
    {"binary_line_first", QByteArray("\x00\x01\x02\n9\n", 6), {none, record({9}), record({})}},
    {"blank_lines", "\n\n2\n", {none, none, record({2})}},
};

INSTANTIATE_TEST_SUITE_P(Files, ValueReaderFile, testing::ValuesIn(fileCases),
                         [](const testing::TestParamInfo<FileCase>& info) {
                           return std::string(info.param.name);
                         });

struct ParseCase {
  const char* name;
  QByteArray line;
  std::vector<float> values;
};

class ValueLineParse : public testing::TestWithParam<ParseCase> {};

TEST_P(ValueLineParse, ReadsNumbersUpToTheFirstNonNumber) {
  const Floats values = parseValueLine(GetParam().line);
  ASSERT_EQ(values.size(), static_cast<int>(GetParam().values.size()));
  for (int i = 0; i < values.size(); ++i) {
    const float expected = GetParam().values[i];
    if (std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(values[i])) << i;
    } else {
      EXPECT_EQ(values[i], expected) << i;
    }
  }
}

const float inf = std::numeric_limits<float>::infinity();
const float nan = std::numeric_limits<float>::quiet_NaN();

const ParseCase parseCases[] = {
    {"blanks", "1 2 3\n", {1, 2, 3}},
    {"tabs_and_a_word", "7.5\tabc\t8\n", {7.5f}},
    {"empty_line", "\n", {}},
    {"nothing", "", {}},
    {"word_first", "x 1 2\n", {}},
    {"crlf", "1.5 2\r\n", {1.5f, 2}},
    {"no_final_line_end", "3 4", {3, 4}},
    {"leading_and_many_blanks", "  \t 1   \t  -2.5e1 \n", {1, -25}},
    {"binary_bytes", QByteArray("5 \x01\xff\x00 6\n", 10), {5}},
    {"signs_and_exponents", "+1 -0.5 1e-3 2E2 .5\n", {1, -0.5f, 0.001f, 200, 0.5f}},
    // The text-stream rules: "nan" and "inf" in any case are numbers; a number beyond double's
    // range is none and ends the record, one beyond float's only becomes infinity.
    {"nan", "nan 1 NaN -nan\n", {nan, 1, nan, nan}},
    {"inf", "inf -inf INF\n", {inf, -inf, inf}},
    {"beyond_double", "2 1e400 3\n", {2}},
    {"beyond_double_negative", "-1e400 3\n", {}},
    {"beyond_float", "1e39 -3.5e38 1e-50\n", {inf, -inf, 0}},
    {"hexadecimal", "0x10 1\n", {0}},
    {"comma_decimal", "1,5 2\n", {1}},
    {"exponent_without_digits", "4 1e 5\n", {4}},
};

INSTANTIATE_TEST_SUITE_P(Lines, ValueLineParse, testing::ValuesIn(parseCases),
                         [](const testing::TestParamInfo<ParseCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(ValueLineParse, ATenMegabyteLineParsesWithoutCrashing) {
  QByteArray line = "1 2 ";
  line.append(QByteArray(10 * 1024 * 1024, '7'));
  line.append(" 3\n");
  // Ten million digits without an exponent read as infinity, unlike "1e400".
  const Floats values = parseValueLine(line);
  ASSERT_EQ(values.size(), 4);
  EXPECT_TRUE(std::isinf(values[2]));
  EXPECT_EQ(values[3], 3.0f);

  Folder folder;
  BlockHarness block = reader(folder.write("long.txt", QByteArray(10 * 1024 * 1024, 'z') + "\n1\n"));
  block.step();
  EXPECT_EQ(block.state<unsigned>("step"), 1u);
  block.step();
  EXPECT_EQ(text(block.output<Floats>("output")), text(floats({1})));
}

// A line longer than the cap is counted, reported once per run and skipped, over as many steps
// as it takes; the lines after it are read as usual.
TEST(ValueReader, ALineLongerThanTheCapIsReportedAndSkipped) {
  Folder folder;
  const int longLine = int(ValueReader::skipPerStep + ValueReader::lineCap);
  QByteArray bytes = "1 2\n";
  bytes.append(QByteArray("5 ").repeated(longLine / 2)).append("\n3 4\n");
  filetest::LogLines log;
  BlockHarness block = reader(folder.write("long.txt", bytes));
  block.step();
  EXPECT_EQ(text(block.output<Floats>("output")), text(floats({1, 2})));
  std::vector<unsigned> steps;
  bool readThird = false;
  for (int i = 0; i < 4 && !readThird; ++i) {
    block.step();
    steps.push_back(block.state<unsigned>("step"));
    const Floats out = block.output<Floats>("output");
    ASSERT_LE(out.size(), 2) << "the long line gave a record";
    readThird = text(out) == text(floats({3, 4}));
  }
  EXPECT_TRUE(readThird);
  EXPECT_EQ(steps.front(), 2u);
  EXPECT_EQ(steps.back(), 3u);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("Value Reader: line 2 of \"" + folder.path("long.txt").toStdString() +
                                "\" is longer than 1048576 bytes and is skipped"),
            std::string::npos)
      << log.lines()[0];
  for (int i = 0; i < 8; ++i) {
    block.step();
  }
  EXPECT_EQ(log.lines().size(), 1u) << "once per run";
}

/// The bytes this process has taken with read calls so far (Linux's /proc/self/io); -1 where that
/// is not known.
long long bytesReadSoFar() {
  QFile io("/proc/self/io");
  if (!io.open(QIODevice::ReadOnly)) {
    return -1;
  }
  for (const QByteArray& line : io.readAll().split('\n')) {
    if (line.startsWith("rchar:")) {
      return line.mid(6).trimmed().toLongLong();
    }
  }
  return -1;
}

// A device that never ends a line: every step reads a bounded amount and outputs nothing. From a
// device without positions the reader takes single bytes, so the bound there is much smaller than
// for a file (16 MiB a step took half a minute).
TEST(ValueReader, AnEndlessLineCostsEveryStepABoundedRead) {
  if (!QFileInfo("/dev/zero").isReadable()) {
    GTEST_SKIP() << "no /dev/zero";
  }
  filetest::LogLines log;
  BlockHarness block = reader("/dev/zero");
  const long long before = bytesReadSoFar();
  for (int i = 0; i < 5; ++i) {
    block.step();
  }
  const long long read = bytesReadSoFar() - before;
  EXPECT_TRUE(block.written().empty());
  EXPECT_EQ(block.state<unsigned>("step"), 1u);
  EXPECT_EQ(log.lines().size(), 1u);
  if (before >= 0) {
    // The capped line, then a bounded piece per step (and a little for the rest of the process).
    EXPECT_LE(read, ValueReader::lineCap + 5 * ValueReader::sequentialSkipPerStep + 256 * 1024);
  }
}

} // namespace
