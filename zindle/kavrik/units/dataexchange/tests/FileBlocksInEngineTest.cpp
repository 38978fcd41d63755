// The file blocks in diagrams run by the engine, as the build tree ships them: value files written
// by Python and by coreutils' printf replayed by a value reader into a value writer, the image
// reader's test pictures stored by an image writer, and the examples of the four blocks' pages.
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FileFixtures.h"
#include "ImageReader.h"
#include "ProjectBuilder.h"
#include "ProjectRun.h"
#include "morlin/sdf/model/Actor.h"
#include "tyk/qt/Convert.h"

namespace {

using blocktest::ProjectRun;
using examples::ProjectBuilder;
using morlin::sdf::ActorPtr;
using morlin::sdf::ModelPtr;
using tyk::core::variant::Variant;

struct Source {
  const char* name;
  std::function<QByteArray()> make;
};

// The values: a reader replays the file, a writer (appending) copies each new record.
TEST(FileBlocksInTheEngine, ValueFilesFromPythonAndPrintfAreReplayedAndCopied) {
  const std::vector<Source> sources = {
      {"python",
       [] {
         return filetest::python("for a, b in [(0.5, 1/3), (100, 1e-7), (-2.5, 123456789)]:\n"
                                 "  print('%g\\t%g' % (a, b))\n");
       }},
      {"printf",
       [] {
         QProcess printf;
         printf.start("printf", {"%g\\t%g\\n", "0.5", "0.333333", "100", "1e-07", "-2.5", "1.23457e+08"});
         printf.waitForFinished(10000);
         return printf.readAllStandardOutput();
       }},
  };
  for (const Source& source : sources) {
    SCOPED_TRACE(source.name);
    filetest::Folder folder;
    const QByteArray lines = source.make();
    ASSERT_EQ(lines, "0.5\t0.333333\n100\t1e-07\n-2.5\t1.23457e+08\n");
    const QString in = folder.write("in.txt", lines);
    ProjectBuilder b;
    const ModelPtr diagram = b.diagram("Copy");
    const ActorPtr reader = b.block(diagram, "TYK GmbH Value Reader", "reader");
    const ActorPtr writer = b.block(diagram, "TYK GmbH Value Writer", "writer");
    b.preset(reader, "file", Variant(in.toStdString()));
    b.preset(writer, "file", Variant(folder.path("out.txt").toStdString()));
    b.connect(reader, "output", writer, "input");

    ProjectRun run(b.project(), diagram, util::XTime(0.002));
    ASSERT_TRUE(run.session()) << run.problems();
    EXPECT_TRUE(run.waitFor([&] { return folder.read("out.txt").count('\n') >= 7; }))
        << folder.read("out.txt").toStdString();
    EXPECT_TRUE(run.end());
    EXPECT_EQ("", run.problems());
    // Every record differs from the one before it, so each is copied as it comes, wrap included.
    EXPECT_TRUE(folder.read("out.txt").startsWith(lines + lines)) << folder.read("out.txt").toStdString();
  }
}

// An image reader in test mode feeding an image writer: file n holds the test picture of index n.
TEST(FileBlocksInTheEngine, TheReadersTestPicturesAreStoredAsNumberedFiles) {
  filetest::Folder folder;
  ProjectBuilder b;
  const ModelPtr diagram = b.diagram("Pictures");
  const ActorPtr reader = b.block(diagram, "TYK GmbH Image Reader", "reader");
  const ActorPtr writer = b.block(diagram, "TYK GmbH Image Writer", "writer");
  b.preset(reader, "test", Variant(true));
  b.preset(reader, "directory", Variant(folder.path("none").toStdString()));
  b.preset(writer, "directory", Variant(folder.path().toStdString()));
  b.preset(writer, "prefix", Variant(std::string("test")));
  b.preset(writer, "numzeros", Variant(3));
  b.preset(writer, "format", Variant(kavrik::units::dataexchange::ImageReader::formats().indexOf("png")));
  b.connect(reader, "image", writer, "image");

  ProjectRun run(b.project(), diagram, util::XTime(0.005));
  ASSERT_TRUE(run.session()) << run.problems();
  EXPECT_TRUE(run.waitFor([&] { return folder.files().size() >= 6; }));
  EXPECT_TRUE(run.end());
  EXPECT_EQ("", run.problems());
  const QStringList files = folder.files();
  ASSERT_GE(files.size(), 6);
  for (int n = 0; n < files.size(); ++n) {
    ASSERT_EQ(files[n], QString("test_%1.png").arg(n, 3, 10, QChar('0')));
    const QImage stored = QImage(folder.path(files[n])).convertToFormat(QImage::Format_RGB32);
    const QImage expected = tyk::qt::convert(kavrik::units::dataexchange::ImageReader::test(n), true);
    EXPECT_EQ(stored, expected) << files[n].toStdString();
  }
}

struct ValuePageExample {
  const char* page;
  const char* example;
  const char* line;    // the line of the file the reader replays
  const char* written; // the line the writer writes for it
};

// The value pages' examples: the reader page's line "0.2 0 0" is the array (0.2, 0, 0), the
// writer page's array (1.5, 0.25, 3.14159) the line "1.5", tab, "0.25", tab, "3.14159".
TEST(FileBlocksInTheEngine, TheValuePagesExamplesReadAndWriteWhatThePagesSay) {
  const ValuePageExample examples[] = {
      {"Value Reader", "a line 0.2 0 0 gives (0.2, 0, 0)", "0.2 0 0\n", "0.2\t0\t0\n"},
      {"Value Writer", "(1.5, 0.25, 3.14159) becomes 1.5<tab>0.25<tab>3.14159", "1.5 0.25 3.14159\n",
       "1.5\t0.25\t3.14159\n"},
  };
  for (const ValuePageExample& example : examples) {
    SCOPED_TRACE(std::string(example.page) + ": " + example.example);
    filetest::Folder folder;
    ProjectBuilder b;
    const ModelPtr diagram = b.diagram("Copy");
    const ActorPtr reader = b.block(diagram, "TYK GmbH Value Reader", "reader");
    const ActorPtr writer = b.block(diagram, "TYK GmbH Value Writer", "writer");
    b.preset(reader, "file", Variant(folder.write("in.txt", example.line).toStdString()));
    b.preset(writer, "file", Variant(folder.path("out.txt").toStdString()));
    b.connect(reader, "output", writer, "input");

    ProjectRun run(b.project(), diagram, util::XTime(0.002));
    ASSERT_TRUE(run.session()) << run.problems();
    EXPECT_TRUE(run.waitFor([&] { return folder.read("out.txt").count('\n') >= 1; }));
    EXPECT_TRUE(run.end());
    EXPECT_EQ("", run.problems());
    // The one line repeats unchanged, so the reader writes it once and the writer copies it once.
    EXPECT_EQ(folder.read("out.txt").toStdString(), example.written);
  }
}

// The image pages' examples: a writer with prefix "drive", 4 digits and png stores
// "drive_0000.png", "drive_0001.png", …; a reader of that folder with prefix "drive" replays them
// in that order (a second writer stores what it reads as "copy_…").
TEST(FileBlocksInTheEngine, TheImagePagesExamplesStoreAndReplayDriveFiles) {
  filetest::Folder folder;
  const int png = kavrik::units::dataexchange::ImageReader::formats().indexOf("png");
  {
    ProjectBuilder b;
    const ModelPtr diagram = b.diagram("Record");
    const ActorPtr camera = b.block(diagram, "TYK GmbH Image Reader", "camera");
    const ActorPtr writer = b.block(diagram, "TYK GmbH Image Writer", "writer");
    b.preset(camera, "test", Variant(true));
    b.preset(camera, "directory", Variant(folder.path("none").toStdString()));
    b.preset(writer, "directory", Variant(folder.path().toStdString()));
    b.preset(writer, "prefix", Variant(std::string("drive")));
    b.preset(writer, "numzeros", Variant(4));
    b.preset(writer, "format", Variant(png));
    b.connect(camera, "image", writer, "image");
    ProjectRun run(b.project(), diagram, util::XTime(0.005));
    ASSERT_TRUE(run.session()) << run.problems();
    EXPECT_TRUE(run.waitFor([&] { return folder.files().size() >= 3; }));
    EXPECT_TRUE(run.end());
    EXPECT_EQ("", run.problems());
  }
  const QStringList drive = folder.files();
  ASSERT_GE(drive.size(), 3);
  for (int n = 0; n < drive.size(); ++n) {
    EXPECT_EQ(drive[n], QString("drive_%1.png").arg(n, 4, 10, QChar('0')));
  }
  QDir(folder.path()).mkdir("copy");
  {
    ProjectBuilder b;
    const ModelPtr diagram = b.diagram("Replay");
    const ActorPtr reader = b.block(diagram, "TYK GmbH Image Reader", "reader");
    const ActorPtr writer = b.block(diagram, "TYK GmbH Image Writer", "writer");
    b.preset(reader, "directory", Variant(folder.path().toStdString()));
    b.preset(reader, "prefix", Variant(std::string("drive")));
    b.preset(writer, "directory", Variant(folder.path("copy").toStdString()));
    b.preset(writer, "prefix", Variant(std::string("copy")));
    b.preset(writer, "numzeros", Variant(4));
    b.preset(writer, "format", Variant(png));
    b.connect(reader, "image", writer, "image");
    ProjectRun run(b.project(), diagram, util::XTime(0.005));
    ASSERT_TRUE(run.session()) << run.problems();
    EXPECT_TRUE(
        run.waitFor([&] { return QDir(folder.path("copy")).entryList(QDir::Files).size() >= drive.size(); }));
    EXPECT_TRUE(run.end());
    EXPECT_EQ("", run.problems());
  }
  const QStringList copies = QDir(folder.path("copy")).entryList(QDir::Files, QDir::Name);
  ASSERT_GE(copies.size(), drive.size());
  for (int n = 0; n < drive.size(); ++n) {
    SCOPED_TRACE(drive[n].toStdString());
    EXPECT_EQ(QImage(folder.path("copy/" + copies[n])).convertToFormat(QImage::Format_RGB32),
              QImage(folder.path(drive[n])).convertToFormat(QImage::Format_RGB32));
  }
}

} // namespace
