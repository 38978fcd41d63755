// The value writer on the block test host: replace and append runs, the lines' number format
// against Python's '%g', what it leaves alone, and a file it cannot open.
#include <cmath>
#include <string>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "FileFixtures.h"
#include "ValueLine.h"
#include "ValueWriter.h"

namespace {

using blocktest::BlockHarness;
using filetest::Folder;
using kavrik::units::dataexchange::formatValueLine;
using kavrik::units::dataexchange::parseValueLine;
using kavrik::units::dataexchange::ValueWriter;
// Runs the value writer block in a test harness and compares the text file it leaves with the
// expected bytes. `writer` sets path and mode and starts a run, and each `write` hands over one
// vector and runs one step, which adds one tab-separated line. The path and mode are fixed at
// start, but an old file is replaced only when the run writes its first line. The last tests call
// the formatter and the parser directly and check them against Python, printf and each other.
typedef tyk::core::variant::Variant Variant;
typedef tyk::core::Vector<float> Floats;

Floats floats(std::initializer_list<float> values) {
  Floats v;
  for (float value : values) {
    v << value;
  }
  return v;
}

// The inputs must be set before start(), because the block takes the file and the mode there and
// ignores later changes until the next start.
BlockHarness writer(const QString& path, bool append) {
  BlockHarness block = BlockHarness::of<ValueWriter>();
  block.set({{"file", Variant(path.toStdString())}, {"append", Variant(append)}, {"enable", Variant(true)}});
  block.start();
  return block;
}

void write(BlockHarness& block, const Floats& values) {
  block.set("input", Variant(values));
  block.step();
}

TEST(ValueWriter, AReplacingRunLeavesOnlyItsOwnLines) {
  Folder folder;
  const QString path = folder.write("values.txt", "old line\nanother\n");
  BlockHarness block = writer(path, false);
  EXPECT_EQ(folder.read("values.txt"), "old line\nanother\n") << "the start changes nothing";
  write(block, floats({1.5f, 2}));
  // Read while the block is still running, so a line has to reach the file within its own step and
  // not only at stop().
  EXPECT_EQ(folder.read("values.txt"), "1.5\t2\n");
  EXPECT_EQ(block.state<unsigned>("step"), 1u);
  // Replacing applies once per run: the second line joins the first although "append" is false.
  // Six significant digits turn 1/3 into 0.333333.
  write(block, floats({0.5f, 1.0f / 3.0f, 100}));
  EXPECT_EQ(folder.read("values.txt"), "1.5\t2\n0.5\t0.333333\t100\n");
  EXPECT_EQ(block.state<unsigned>("step"), 2u);
  block.stop();
  EXPECT_FALSE(block.state<bool>("running"));
}

TEST(ValueWriter, AppendingRunsAccumulate) {
  Folder folder;
  const QString path = folder.write("values.txt", "0\n");
  for (int run = 1; run <= 3; ++run) {
    BlockHarness block = writer(path, true);
    EXPECT_TRUE(block.state<bool>("running"));
    // The cast is needed because a braced list does not allow an int variable to narrow to float.
    write(block, floats({float(run)}));
    EXPECT_EQ(block.state<unsigned>("step"), 1u) << "the count is the run's";
    block.stop();
  }
  EXPECT_EQ(folder.read("values.txt"), "0\n1\n2\n3\n");
}

TEST(ValueWriter, AMissingFileIsCreatedInBothModes) {
  for (bool append : {false, true}) {
    Folder folder;
    BlockHarness block = writer(folder.path("new.txt"), append);
    write(block, floats({-2.5f}));
    EXPECT_EQ(folder.read("new.txt"), "-2.5\n") << append;
  }
}

TEST(ValueWriter, DisabledStepsEmptyVectorsAndRunsThatNeverWriteLeaveTheFileAlone) {
  Folder folder;
  const QString path = folder.write("values.txt", "old\n");
  BlockHarness block = writer(path, false);
  block.set("enable", Variant(false));
  write(block, floats({1, 2}));
  EXPECT_TRUE(block.state("step").isEmpty());
  block.set("enable", Variant(true));
  // An empty vector writes no blank line and is not counted.
  write(block, Floats());
  EXPECT_TRUE(block.state("step").isEmpty());
  // An input of the wrong type is passed over in the same way as an empty one.
  block.set("input", Variant(std::string("not a vector")));
  block.step();
  EXPECT_TRUE(block.state("step").isEmpty());
  block.stop();
  // The run was a replacing one, yet the old text survives because no step got as far as writing a
  // line.
  EXPECT_EQ(folder.read("values.txt"), "old\n");
}

TEST(ValueWriter, AFileThatCannotBeOpenedIsLoggedOnceAndTheOldFileStays) {
  Folder folder;
  // A folder cannot be opened for writing, which makes the open fail whatever rights the tests run
  // with.
  ASSERT_TRUE(QDir(folder.path()).mkdir("in the way"));
  filetest::LogLines log;
  BlockHarness block = writer(folder.path("in the way"), false);
  for (int i = 0; i < 3; ++i) {
    write(block, floats({float(i)}));
    EXPECT_TRUE(block.state("step").isEmpty());
  }
  // Three failed steps, one line: the failure is reported once per run, and "step" stays unset.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(
      log.lines()[0].find("Value Writer: cannot open \"" + folder.path("in the way").toStdString() + "\": "),
      std::string::npos)
      << log.lines()[0];
  EXPECT_TRUE(QFileInfo(folder.path("in the way")).isDir());

  // A missing folder: the replacing run that cannot open its file leaves a file of the same name
  // elsewhere alone, and the next run logs again.
  block.start();
  write(block, floats({1}));
  EXPECT_EQ(log.lines().size(), 2u);
  BlockHarness missing = writer(folder.path("no folder/values.txt"), false);
  write(missing, floats({1}));
  // `log` gathers lines from all blocks: one from the first run, one from its restart and one from
  // this block.
  EXPECT_EQ(log.lines().size(), 3u);
  EXPECT_FALSE(QDir(folder.path("no folder")).exists()) << "the block makes no folder";
}

TEST(ValueWriter, TheFileAndTheModeAreTakenAtStart) {
  Folder folder;
  const QString path = folder.write("a.txt", "old\n");
  BlockHarness block = writer(path, true);
  // If the mode were read again at the step, a.txt would hold only "4"; if the path were, b.txt
  // would appear.
  block.set({{"file", Variant(folder.path("b.txt").toStdString())}, {"append", Variant(false)}});
  write(block, floats({4}));
  EXPECT_EQ(folder.read("a.txt"), "old\n4\n");
  EXPECT_FALSE(folder.exists("b.txt"));
}

// The writer's numbers as Python's '%g' writes them; -0.0 is left out (Qt writes "0").
TEST(ValueWriter, LinesEqualPythonsPercentG) {
  // Chosen to reach both notations of '%g': 100 stays plain, while 1e-7 becomes 1e-07 and
  // 123456789 becomes 1.23457e+08. 3.4e38 lies close to the largest float.
  const std::vector<float> values = {0.5f, 1.0f / 3.0f, 100.0f, 1e-7f, 123456789.0f, 3.4e38f, -2.5f};
  Floats all;
  QStringList arguments;
  for (float value : values) {
    all << value;
    arguments << QString::number(static_cast<double>(value), 'r', 17);
  }
  const QByteArray expected = filetest::python(
      "import sys\nprint('\\t'.join('%g' % float(a) for a in sys.argv[1:]), end='\\n')", arguments);
  ASSERT_FALSE(expected.startsWith("FAILED")) << expected.toStdString();
  EXPECT_EQ(formatValueLine(all).toStdString(), expected.toStdString());
}

// Lines written by Python and by coreutils' printf read back through the reader's parser.
TEST(ValueWriter, LinesFromPythonAndPrintfParseBack) {
  const QByteArray lines = filetest::python("for a, b in [(0.5, 1/3), (100, 1e-7), (-2.5, 3.4e38)]:\n"
                                            "  print('%g\\t%g' % (a, b))\n");
  ASSERT_FALSE(lines.startsWith("FAILED")) << lines.toStdString();
  const QList<QByteArray> parts = lines.split('\n');
  // The first line expects 0.333333, not 1/3, since '%g' has already dropped the further digits.
  const std::vector<std::pair<float, float>> expected = {{0.5f, 0.333333f}, {100, 1e-7f}, {-2.5f, 3.4e38f}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // value() gives an empty array for a missing line, so short output fails the size check below
    // instead of reading out of range.
    const Floats parsed = parseValueLine(parts.value(static_cast<int>(i)));
    ASSERT_EQ(parsed.size(), 2) << i;
    EXPECT_FLOAT_EQ(parsed[0], expected[i].first) << i;
    EXPECT_FLOAT_EQ(parsed[1], expected[i].second) << i;
  }
  QProcess printf;
  // No shell is involved: printf receives the backslash sequences as they are and turns them into
  // a tab and a line end itself.
  printf.start("printf", {"%g\\t%g\\n", "1.25", "-7e5"});
  // Also false when the program cannot be started, so the test ends here rather than parse empty
  // output.
  ASSERT_TRUE(printf.waitForFinished(10000));
  const Floats parsed = parseValueLine(printf.readAllStandardOutput());
  ASSERT_EQ(parsed.size(), 2);
  // 1.25 and -700000 are exact in a float, so plain equality is right here.
  EXPECT_EQ(parsed[0], 1.25f);
  EXPECT_EQ(parsed[1], -7e5f);
}

TEST(ValueWriter, FiniteValuesWrittenParseBackToTheSameText) {
  const Floats values = floats({0, 1, -1, 0.1f, 1e-30f, 1e30f, 65504, 3.14159f, -123.456f, 1.17549e-38f});
  const QByteArray line = formatValueLine(values);
  // Compares text, not values: six digits can lose bits of a float, as 1/3 shows, but the
  // shortened text must come back unchanged. The list includes 0, very small and very large
  // numbers, and one at the lower edge of float's normal range.
  EXPECT_EQ(formatValueLine(parseValueLine(line)), line);
}

} // namespace
