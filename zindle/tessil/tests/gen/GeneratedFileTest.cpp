/*
 * Checks when a generated file reaches the disk and what remains of it when that fails. Text
 * gathers in a buffer, and write() stores it once; a file that was never written is stored when
 * its last owner lets go. A failed write() throws and keeps both the text and the unwritten state,
 * while a failure during destruction is only logged.
 */
#include "TempFolder.h"

#include "tessil/ErrorCreatingDirectory.h"
#include "tessil/ErrorWritingToFile.h"
#include "tessil/Log.h"
#include "tessil/gen/FileGenerator.h"
#include "tessil/gen/GeneratedFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tessiltest;
namespace fs = boost::filesystem;
using tessil::gen::GeneratedFile;

namespace {

class GeneratedFileTest : public ::testing::Test {
protected:
  TempFolder temp;
  // Built from temp.path, so it has to be declared after temp. The folder itself is not created
  // here, which lets tests check whether a write created it.
  const fs::path base = temp.path / "out";
};

TEST_F(GeneratedFileTest, EmptyTextIsWrittenOnlyWhenForced) {
  auto skipped = GeneratedFile::create(base, "sub", "skipped.c");
  // With false, a file without text is left out altogether, and not even its folders are created.
  // Calling write() without an argument forces the empty file.
  skipped->write(false);
  EXPECT_FALSE(skipped->isWritten());
  EXPECT_FALSE(fs::exists(base));

  auto forced = GeneratedFile::create(base, "sub", "forced.c");
  forced->write();
  EXPECT_TRUE(forced->isWritten());
  EXPECT_TRUE(fs::is_regular_file(base / "sub" / "forced.c"));
  EXPECT_EQ("", TempFolder::read(base / "sub" / "forced.c"));
}

TEST_F(GeneratedFileTest, WritesOnceAndKeepsLaterTextInTheBuffer) {
  auto file = GeneratedFile::create(base, "a/b", "f.txt");
  *file << "one\n";
  file->write();
  *file << "two\n";
  // The file already counts as written, so this call neither appends nor overwrites. "two" stays
  // in the buffer, which the first write had emptied of "one".
  file->write();

  EXPECT_EQ("one\n", TempFolder::read(base / "a/b/f.txt"));
  EXPECT_EQ("two\n", file->content());
  EXPECT_EQ(fs::path("a/b/f.txt"), file->getRelativePath());
  EXPECT_EQ(base / "a/b/f.txt", file->getFullPath());
}

TEST_F(GeneratedFileTest, ReleasedUnwrittenFileIsWrittenByItsLastOwner) {
  {
    // Both generators hold the same file, so their texts join in the order written. Nothing calls
    // write(); the end of the block releases both owners, and that stores the file.
    tessil::gen::FileGenerator first(base, "", "shared.txt");
    tessil::gen::FileGenerator second(first.filePtr());
    first.file() << "from first\n";
    second.file() << "from second\n";
  }
  EXPECT_EQ("from first\nfrom second\n", TempFolder::read(base / "shared.txt"));
}

TEST_F(GeneratedFileTest, SubFolderThatIsAPlainFileIsRefused) {
  fs::create_directories(base);
  // A plain file occupies the name that the sub folder needs, so the folder cannot be created.
  std::ofstream(fs::path(base / "sub").string()) << "x";
  auto file = GeneratedFile::create(base, "sub", "f.txt");
  *file << "text\n";

  try {
    file->write();
    FAIL() << "no exception";
  } catch (const util::ErrorCreatingDirectory& e) {
    EXPECT_NE(std::string::npos,
              std::string(e.what()).find(": item already exists, but is not a directory!."));
  }
  EXPECT_FALSE(file->isWritten());
  EXPECT_EQ("text\n", file->content());
}

// The flag tells which part of the path leaves the base folder, and with it which exception is
// due: the sub folder or the file name. For example, "a/../../b" enters a, returns to the base,
// climbs above it and ends in a sibling folder b.
TEST_F(GeneratedFileTest, PathsLeavingTheBaseFolderAreRefused) {
  struct Row {
    fs::path subDir;
    fs::path fileName;
    bool folderRefused;
  };
  const Row table[] = {
      {"..", "escape.txt", true},
      {"a/../../b", "escape.txt", true},
      {temp.path / "elsewhere", "escape.txt", true},
      {"sub", "../escape.txt", false},
      {"", temp.path / "escape.txt", false},
  };
  for (const auto& row : table) {
    // Each file still holds its text when its iteration ends, so the final check that the folder
    // is empty covers the destruction as well as the write.
    auto file = GeneratedFile::create(base, row.subDir, row.fileName);
    *file << "text\n";
    if (row.folderRefused) {
      EXPECT_THROW(file->write(), util::ErrorCreatingDirectory) << row.subDir << " " << row.fileName;
    } else {
      EXPECT_THROW(file->write(), util::ErrorWritingToFile) << row.subDir << " " << row.fileName;
    }
    EXPECT_FALSE(file->isWritten());
    EXPECT_EQ("text\n", file->content());
  }
  // Refused before anything was created, the base folder included.
  EXPECT_TRUE(fs::is_empty(temp.path));
}

TEST_F(GeneratedFileTest, FailureWhileWritingKeepsTheTextAndTheFileUnwritten) {
  // Opening /dev/full succeeds; every write to it fails.
  auto file = GeneratedFile::create("/dev", "", "full");
  *file << std::string(1 << 16, 'x');

  try {
    file->write();
    FAIL() << "no exception";
  } catch (const util::ErrorWritingToFile& e) {
    const std::string message = e.what();
    EXPECT_EQ(0u, message.find("Error writing to file \"/dev/full\": "));
    // The compared string is the message with nothing between the colon and the full stop, so a
    // longer message proves that a reason was filled in.
    EXPECT_GT(message.size(), std::string("Error writing to file \"/dev/full\": .").size());
  }
  EXPECT_FALSE(file->isWritten());
  EXPECT_EQ(std::string(1 << 16, 'x'), file->content());
  // Without this the file would go out of scope with its text still waiting to be written to the
  // failing device.
  file->clearBuffer();
}

TEST_F(GeneratedFileTest, FailureWhileDestroyingIsLoggedNotThrown) {
  std::vector<std::string> messages;
  const auto receiver = tessil::Log::registerReceiver(
      [&](tessil::Log::LogMessageVerbosity, const std::string& text) { messages.push_back(text); },
      tessil::Log::VerbosityError);
  fs::create_directories(base);
  std::ofstream(fs::path(base / "sub").string()) << "x";
  {
    auto file = GeneratedFile::create(base, "sub", "f.txt");
    *file << "text\n";
  }
  // Comes before the assertion, which leaves the function on failure: the receiver refers to the
  // local messages and must not stay registered beyond them.
  tessil::Log::unregisterReceiver(receiver);

  ASSERT_EQ(1u, messages.size());
  EXPECT_NE(std::string::npos, messages[0].find("item already exists, but is not a directory!"));
}

} // namespace
