/*
 * Checks C source and header files that carry a list of includes besides their text. The list is
 * ordered and free of duplicates, and it is put in front of the text when the content is built; a
 * header also wraps both in its include guard. Writing drops the includes along with the text,
 * unless it fails. As with other generated files, releasing the last owner stores a file that was
 * not yet written.
 */
#include "TempFolder.h"

#include "tessil/ErrorCreatingDirectory.h"
#include "tessil/gen/c/CGeneratable.h"
#include "tessil/gen/c/CHeaderFile.h"
#include "tessil/gen/c/CHeaderFileGenerator.h"
#include "tessil/gen/c/CSourceFile.h"
#include "tessil/gen/c/CSourceFileGenerator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace tessiltest;
namespace fs = boost::filesystem;
using namespace tessil::gen::c;

namespace {

class CFileTest : public ::testing::Test {
protected:
  TempFolder temp;
};

// Reduces each include to its name and "/s" for system or "/u" for user, so that order and kind
// can be compared in one step.
std::vector<std::string> includeLines(const CFile& file) {
  std::vector<std::string> lines;
  for (auto it = file.getIncludesBegin(); it != file.getIncludesEnd(); ++it) {
    const CIncludePtr include = CIncludeContainer::includeFromIterator(it);
    lines.push_back(include->filename().string() +
                    (include->includeType() == CInclude::SYSTEM_INCLUDE ? "/s" : "/u"));
  }
  return lines;
}

TEST_F(CFileTest, IncludesAreKeptOnceInTheOrderAdded) {
  auto source = CSourceFile::create(temp.path, "", "main.c");
  EXPECT_TRUE(source->addInclude(CInclude::create("stdio.h", CInclude::SYSTEM_INCLUDE)).second);
  EXPECT_TRUE(source->addInclude(CInclude::create("global.h", CInclude::USER_INCLUDE)).second);
  EXPECT_FALSE(source->addInclude(CInclude::create("stdio.h", CInclude::SYSTEM_INCLUDE)).second);
  // Name and kind together decide equality, so global.h as a system include stands beside the user
  // include of the same name.
  EXPECT_TRUE(source->addInclude(CInclude::create("global.h", CInclude::SYSTEM_INCLUDE)).second);
  *source << "int x;\n";

  EXPECT_EQ("#include <stdio.h>\n#include \"global.h\"\n#include <global.h>\n\nint x;\n", source->content());
}

// The first argument is the anchor and the second the new entry. Starting from first, a, z, adding
// b at a gives first, b, a, z; c has an unknown anchor and goes to the end.
TEST_F(CFileTest, InsertBeforePlacesAnEntryJustAboveItsAnchor) {
  auto source = CSourceFile::create(temp.path, "", "main.c");
  const CIncludePtr a = CInclude::create("a.h", CInclude::USER_INCLUDE);
  source->addInclude(CInclude::create("first.h", CInclude::USER_INCLUDE));
  source->addInclude(a);
  source->addInclude(CInclude::create("z.h", CInclude::USER_INCLUDE));

  // The anchor is a new object, so it is found by name and kind and not by pointer.
  source->addInclude(CInclude::create("a.h", CInclude::USER_INCLUDE),
                     CInclude::create("b.h", CInclude::USER_INCLUDE));
  source->addInclude(CInclude::create("absent.h", CInclude::USER_INCLUDE),
                     CInclude::create("c.h", CInclude::USER_INCLUDE));
  // z.h is already listed, so it keeps its place and does not move up to the anchor.
  source->addInclude(a, CInclude::create("z.h", CInclude::USER_INCLUDE));

  EXPECT_EQ((std::vector<std::string>{"first.h/u", "b.h/u", "a.h/u", "z.h/u", "c.h/u"}),
            includeLines(*source));
  EXPECT_THROW(source->addInclude(a, CIncludePtr()), std::invalid_argument);
  EXPECT_THROW(source->addInclude(CIncludePtr()), std::invalid_argument);
}

TEST_F(CFileTest, IncludeGuards) {
  // The relative path is put in upper case, each byte that is no letter or digit becomes an
  // underscore, and one more is set at either end. The last name has two non-ASCII bytes and a
  // dot, which with the leading underscore makes four before the H.
  const std::pair<fs::path, std::string> table[] = {
      {"sdf/sdf.h", "_SDF_SDF_H_"},       {"my-file.h", "_MY_FILE_H_"}, {"global.h", "_GLOBAL_H_"},
      {"Dir.v2/x_y.H", "_DIR_V2_X_Y_H_"}, {"\xc3\xa4.h", "____H_"},
  };
  for (const auto& row : table) {
    EXPECT_EQ(row.second, CHeaderFile::generateIncludeGuard(row.first)) << row.first;
  }
  EXPECT_EQ("_SDF_SDF_H_", CHeaderFile::create(temp.path, "sdf", "sdf.h")->includeGuard());
  EXPECT_EQ("_GLOBAL_H_", CHeaderFile::create(temp.path, "", "global.h")->includeGuard());
}

TEST_F(CFileTest, HeaderWrapsIncludesAndTextInItsGuard) {
  // The fourth argument sets the guard directly, in place of one derived from the path.
  auto header = CHeaderFile::create(temp.path, "", "sdf.h", "_SDF_H_");
  header->addInclude(CInclude::create("stdint.h", CInclude::SYSTEM_INCLUDE));
  *header << "void f(void);\n";

  EXPECT_EQ("#ifndef _SDF_H_\n#define _SDF_H_\n\n#include <stdint.h>\n\nvoid f(void);\n\n"
            "#endif /* #ifndef _SDF_H_ */\n",
            header->content());
}

// The separators stay even with nothing between them: one empty line after the guard, one after
// the includes and one before #endif.
TEST_F(CFileTest, EmptyHeaderHoldsGuardLinesAndThreeEmptyLines) {
  auto header = CHeaderFile::create(temp.path, "", "empty.h", "_EMPTY_H_");
  EXPECT_EQ("#ifndef _EMPTY_H_\n#define _EMPTY_H_\n\n\n\n#endif /* #ifndef _EMPTY_H_ */\n",
            header->content());
}

// Includes alone do not count as content. Even write(false), which stores nothing here, clears the
// list, and a forced write gives an empty file without the include line.
TEST_F(CFileTest, SourceWithoutTextHasNoContentAndEveryWriteDropsItsIncludes) {
  auto quiet = CSourceFile::create(temp.path, "", "quiet.c");
  quiet->addInclude(CInclude::create("stdio.h", CInclude::SYSTEM_INCLUDE));
  EXPECT_EQ("", quiet->content());
  quiet->write(false);
  EXPECT_FALSE(fs::exists(temp.path / "quiet.c"));
  EXPECT_TRUE(includeLines(*quiet).empty());

  auto forced = CSourceFile::create(temp.path, "", "forced.c");
  forced->addInclude(CInclude::create("stdio.h", CInclude::SYSTEM_INCLUDE));
  forced->write();
  EXPECT_EQ("", TempFolder::read(temp.path / "forced.c"));
}

TEST_F(CFileTest, FailedWriteKeepsIncludesAndText) {
  std::ofstream((temp.path / "blocked").string()) << "x";
  auto source = CSourceFile::create(temp.path, "blocked", "s.c");
  source->addInclude(CInclude::create("stdio.h", CInclude::SYSTEM_INCLUDE));
  *source << "int x;\n";

  EXPECT_THROW(source->write(), util::ErrorCreatingDirectory);
  // Both lists survive the exception, so the same object could be written again once the obstacle
  // is gone.
  EXPECT_EQ((std::vector<std::string>{"stdio.h/s"}), includeLines(*source));
  EXPECT_EQ("#include <stdio.h>\n\nint x;\n", source->content());
  source->clearBuffer();
}

TEST_F(CFileTest, ReleasedHeaderIsWrittenWithItsGuardAndGeneratorsShareFiles) {
  {
    CHeaderFileGenerator header(temp.path, "sdf", "sdf.h");
    CHeaderFileGenerator sameHeader(header.headerFile());
    CSourceFileGenerator source(temp.path, "sdf", "sdf.c");
    EXPECT_EQ(header.filePtr(), header.headerFile());
    EXPECT_EQ(source.filePtr(), source.sourceFile());
    // The include is made from the header file itself, and its line shows the path relative to the
    // base folder, "sdf/sdf.h".
    source.sourceFile()->addInclude(CInclude::create(header.filePtr(), CInclude::USER_INCLUDE));
    header.file() << "int a;\n";
    sameHeader.file() << "int b;\n";
    source.file() << "int a = 1;\n";
  }
  // No write() was called, so finding the files shows that leaving the block stored them. The
  // header has both lines because the two header generators share one file.
  EXPECT_EQ(
      "#ifndef _SDF_SDF_H_\n#define _SDF_SDF_H_\n\n\nint a;\nint b;\n\n#endif /* #ifndef _SDF_SDF_H_ */\n",
      TempFolder::read(temp.path / "sdf/sdf.h"));
  EXPECT_EQ("#include \"sdf/sdf.h\"\n\nint a = 1;\n", TempFolder::read(temp.path / "sdf/sdf.c"));
}

// Accepts a generator without doing anything, since only the include list inherited from the base
// class is under test.
class Unit : public CGeneratable {
public:
  void acceptGenerator(tessil::gen::Generator&) override {}
};

TEST(CGeneratableTest, CollectsIncludesOnceUntilCleared) {
  Unit unit;
  unit.addInclude(CInclude::create("math.h", CInclude::SYSTEM_INCLUDE));
  unit.addInclude(CInclude::create("unit.h", CInclude::USER_INCLUDE));
  EXPECT_FALSE(unit.addInclude(CInclude::create("math.h", CInclude::SYSTEM_INCLUDE)).second);
  std::vector<std::string> names;
  for (auto it = unit.getIncludesBegin(); it != unit.getIncludesEnd(); ++it) {
    // The first dereference does not yet give the include pointer, so a second one is needed;
    // includeLines() gets there through includeFromIterator().
    names.push_back((**it)->filename().string());
  }
  EXPECT_EQ((std::vector<std::string>{"math.h", "unit.h"}), names);
  unit.clearIncludes();
  EXPECT_EQ(unit.getIncludesBegin(), unit.getIncludesEnd());
}

} // namespace
