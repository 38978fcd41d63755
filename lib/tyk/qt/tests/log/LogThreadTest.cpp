#include <QThread>

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "log/LogTestSupport.h"
#include "tyk/core/Log.h"

using namespace tyk::qt::tests;

namespace {

TEST(LogThreadTest, WorkerLinesArriveWhenTheGuiThreadDeliversThem) {
  Log log(false, true);
  log.setMaximumBlockCount(0);
  const int workers = 4;
  const int lines = 200;
  std::vector<std::thread> threads;
  for (int w = 0; w < workers; ++w) {
    threads.emplace_back([&log, w] {
      for (int i = 0; i < lines; ++i) {
        log.postLog(QStringLiteral("%1:%2").arg(w).arg(i), w);
      }
    });
  }
  for (std::thread& t : threads) {
    t.join();
  }
  EXPECT_EQ(log.blockCount(), 1);
  deliverPosted();
  const QStringList blocks = blocksOf(log);
  ASSERT_EQ(blocks.size(), 1 + workers * lines);
  // Each worker's lines keep their order.
  std::vector<int> next(workers, 0);
  for (int i = 1; i < blocks.size(); ++i) {
    const QStringList parts = blocks[i].split(':');
    const int w = parts[0].toInt();
    ASSERT_EQ(parts[1].toInt(), next[w]++);
  }
}

TEST(LogThreadTest, LinesPostedWhileTheGuiThreadAppendsArriveAllAndInOrder) {
  Log log(false, true);
  log.setMaximumBlockCount(0);
  const int workers = 3;
  const int lines = 3000;
  std::atomic<int> finished(0);
  std::vector<std::thread> threads;
  for (int w = 0; w < workers; ++w) {
    threads.emplace_back([&log, &finished, w] {
      for (int i = 0; i < lines; ++i) {
        log.postLog(QStringLiteral("%1:%2").arg(w).arg(i), 255);
      }
      ++finished;
    });
  }
  // The document's thread takes batches while the workers are still writing.
  while (finished < workers) {
    QCoreApplication::processEvents();
  }
  for (std::thread& t : threads) {
    t.join();
  }
  deliverPosted();
  const QStringList blocks = blocksOf(log);
  ASSERT_EQ(blocks.size(), 1 + workers * lines);
  std::vector<int> next(workers, 0);
  for (int i = 1; i < blocks.size(); ++i) {
    const QStringList parts = blocks[i].split(':');
    ASSERT_EQ(parts.size(), 2) << blocks[i].toStdString();
    const int w = parts[0].toInt();
    ASSERT_EQ(parts[1].toInt(), next[w]++) << "worker " << w;
  }
}

TEST(LogThreadTest, CoreLogLinesFromWorkersReachTheProcessWideDocument) {
  Log::init(true);
  std::thread worker([] {
    for (int i = 0; i < 50; ++i) {
      tyk::core::Log::singleton() << "worker line " << i << '\n';
    }
  });
  worker.join();
  deliverPosted();
  const QStringList blocks = blocksOf(*Log::singleton());
  EXPECT_EQ(blocks.last(), QStringLiteral("worker line 49"));
  Log::done();
}

} // namespace
