/*
 * Lets std::threads write to a log document and checks what arrives once the main thread delivers
 * the posted events. A line posted by a worker becomes a block only on delivery, so each test
 * joins its workers and then calls deliverPosted() before it reads the blocks. The threads of
 * startWorkers() hold references to the log and the counter, so both must outlive the join.
 */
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

// Each worker posts "<worker>:<index>" for index 0 to lines - 1 and then counts itself finished.
std::vector<std::thread> startWorkers(Log& log, int workers, int lines, std::atomic<int>& finished) {
  std::vector<std::thread> threads;
  for (int w = 0; w < workers; ++w) {
    threads.emplace_back([&log, &finished, w, lines] {
      for (int i = 0; i < lines; ++i) {
        log.postLog(QStringLiteral("%1:%2").arg(w).arg(i), w);
      }
      ++finished;
    });
  }
  return threads;
}

void joinAll(std::vector<std::thread>& threads) {
  for (std::thread& t : threads) {
    t.join();
  }
}

// Every line is there once, and each worker's lines keep their order.
void expectEveryLineInWorkerOrder(const Log& log, int workers, int lines) {
  const QStringList blocks = blocksOf(log);
  // Block 0 is the empty one the document starts with, so 4 workers with 200 lines each give 801
  // blocks.
  ASSERT_EQ(blocks.size(), 1 + workers * lines);
  std::vector<int> next(workers, 0);
  for (int i = 1; i < blocks.size(); ++i) {
    const QStringList parts = blocks[i].split(':');
    ASSERT_EQ(parts.size(), 2) << blocks[i].toStdString();
    const int w = parts[0].toInt();
    // next[w] is the index expected next from worker w, so a lost, doubled or swapped line fails
    // here.
    ASSERT_EQ(parts[1].toInt(), next[w]++) << "worker " << w;
  }
}

TEST(LogThreadTest, WorkerLinesArriveWhenTheGuiThreadDeliversThem) {
  Log log(false, true);
  // 0 means no limit; with one, the document would drop its oldest blocks and the count would not
  // match.
  log.setMaximumBlockCount(0);
  const int workers = 4;
  const int lines = 200;
  std::atomic<int> finished(0);
  std::vector<std::thread> threads = startWorkers(log, workers, lines, finished);
  joinAll(threads);
  // All workers are done, yet nothing is delivered: the document still has just its initial block.
  EXPECT_EQ(log.blockCount(), 1);
  deliverPosted();
  expectEveryLineInWorkerOrder(log, workers, lines);
}

TEST(LogThreadTest, LinesPostedWhileTheGuiThreadAppendsArriveAllAndInOrder) {
  Log log(false, true);
  log.setMaximumBlockCount(0);
  const int workers = 3;
  const int lines = 3000;
  std::atomic<int> finished(0);
  std::vector<std::thread> threads = startWorkers(log, workers, lines, finished);
  // The document's thread takes batches while the workers are still writing.
  while (finished < workers) {
    QCoreApplication::processEvents();
  }
  joinAll(threads);
  // Lines posted after the last processEvents() may still be queued here.
  deliverPosted();
  expectEveryLineInWorkerOrder(log, workers, lines);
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
