/*
 * Runs each fuzz target once over every file of its seed corpus, as an ordinary test without a
 * fuzzing engine. A target passes an input by returning 0; a crash ends the test program.
 */
#include <cstdint>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "TestSupport.h"

// The fuzz targets, compiled in under names of their own.
extern "C" int fuzz_tcp_message(const std::uint8_t* data, std::size_t size);
extern "C" int fuzz_udp_message(const std::uint8_t* data, std::size_t size);
extern "C" int fuzz_configuration(const std::uint8_t* data, std::size_t size);

TEST(FuzzReplayTest, SeedCorporaRunClean) {
  ensureTestApplication();
  const struct {
    const char* corpus;
    int (*target)(const std::uint8_t*, std::size_t);
  } targets[] = {{"tcp_message", fuzz_tcp_message},
                 {"udp_message", fuzz_udp_message},
                 {"configuration", fuzz_configuration}};
  for (const auto& t : targets) {
    const QDir dir(QString(TYK_DATAEXCHANGE_FUZZ_DIR) + "/corpus/" + t.corpus);
    const QStringList files = dir.entryList(QDir::Files);
    // A missing or empty folder yields no files, and the loop below would then pass without having
    // run anything.
    EXPECT_FALSE(files.isEmpty()) << t.corpus;
    for (const QString& name : files) {
      QFile file(dir.filePath(name));
      // Stops the whole test, so an unreadable file is not replayed as empty input.
      ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
      const QByteArray input = file.readAll();
      EXPECT_EQ(0, t.target(reinterpret_cast<const std::uint8_t*>(input.constData()),
                            static_cast<std::size_t>(input.size())))
          << t.corpus << "/" << name;
    }
  }
}
