// Runs of taken numbered block names: where a search jumps, and when a run no longer holds.
#include "ModelFixture.h"
#include "canvo/sdf/model/NameRuns.h"

namespace modeltest {
namespace {

class NameRunsTest : public ModelFixture {
public:
  morlin::sdf::SDFGraph& graph() const { return *subprogram()->getSDFGraph(); }
  /// A block renamed to `name` and then to `next`: `name` leaves the graph's name index.
  void release(const QString& name, const QString& next) {
    const ActorItemPtr block = addBlock();
    ASSERT_TRUE(block);
    model->setData(block->index(), name, NameRole);
    ASSERT_EQ(name, block->data(NameRole).toString());
    model->setData(block->index(), next, NameRole);
  }
};

TEST_F(NameRunsTest, ASearchJumpsOverARunThatHoldsItsNumber) {
  struct Case {
    const char* what;
    const char* prefix;
    qint64 number;
    qint64 own;
    qint64 expected;
    qint64 from;
  };
  // One run: "Add " from 2 to before 10; the search began at 5.
  const Case cases[] = {
      {"number inside", "Add ", 5, 0, 10, 2},        {"number at the start", "Add ", 2, 0, 10, 2},
      {"number past the end", "Add ", 10, 0, 10, 5}, {"number below", "Add ", 1, 0, 1, 5},
      {"own name ahead", "Add ", 5, 7, 7, 2},        {"own name behind", "Add ", 5, 3, 10, 2},
      {"own name outside", "Add ", 5, 12, 10, 2},    {"other prefix", "Add", 5, 0, 5, 5},
  };
  for (const Case& entry : cases) {
    NameRuns runs;
    runs.record(graph(), "Add ", 2, 10);
    qint64 from = 5;
    EXPECT_EQ(entry.expected, runs.skip(graph(), entry.prefix, entry.number, entry.own, &from)) << entry.what;
    EXPECT_EQ(entry.from, from) << entry.what;
  }
}

TEST_F(NameRunsTest, RunsThatMeetJoin) {
  NameRuns runs;
  runs.record(graph(), "Add ", 2, 10);
  runs.record(graph(), "Add ", 10, 15);
  EXPECT_EQ(15, runs.skip(graph(), "Add ", 3, 0, nullptr));
  // A run apart from the known one replaces it.
  runs.record(graph(), "Add ", 20, 22);
  EXPECT_EQ(3, runs.skip(graph(), "Add ", 3, 0, nullptr));
  EXPECT_EQ(22, runs.skip(graph(), "Add ", 20, 0, nullptr));
}

TEST_F(NameRunsTest, AFreedNameOfTheRunEndsIt) {
  NameRuns runs;
  runs.record(graph(), "Add ", 2, 10);
  release("Add (12)", "Other");
  release("Addition (4)", "Other (2)");
  EXPECT_EQ(10, runs.skip(graph(), "Add ", 2, 0, nullptr)) << "names outside the run were freed";
  release("Add (4)", "Other (3)");
  EXPECT_EQ(2, runs.skip(graph(), "Add ", 2, 0, nullptr));
}

// Undo commands and pastes take blocks out and put them back: a name of the run that left the
// index and is held again keeps the run.
TEST_F(NameRunsTest, ANameFreedAndTakenAgainKeepsTheRun) {
  NameRuns runs;
  runs.record(graph(), "Add ", 2, 10);
  const ActorItemPtr block = addBlock();
  ASSERT_TRUE(block);
  model->setData(block->index(), QStringLiteral("Add (4)"), NameRole);
  model->setData(block->index(), QStringLiteral("Other"), NameRole);
  model->setData(block->index(), QStringLiteral("Add (4)"), NameRole);
  ASSERT_EQ(QStringLiteral("Add (4)"), block->data(NameRole).toString());
  EXPECT_EQ(10, runs.skip(graph(), "Add ", 2, 0, nullptr));
  model->setData(block->index(), QStringLiteral("Other"), NameRole);
  EXPECT_EQ(2, runs.skip(graph(), "Add ", 2, 0, nullptr)) << "freed and not taken again";
}

TEST_F(NameRunsTest, MoreFreedNamesThanTheGraphRecallsEndEveryRun) {
  NameRuns runs;
  runs.record(graph(), "Add ", 2, 10);
  const ActorItemPtr block = addBlock();
  ASSERT_TRUE(block);
  for (std::size_t i = 0; i <= morlin::sdf::SDFGraph::RECENT_NAME_RELEASES; ++i) {
    model->setData(block->index(), QStringLiteral("Other %1").arg(i), NameRole);
  }
  EXPECT_EQ(2, runs.skip(graph(), "Add ", 2, 0, nullptr));
}

TEST_F(NameRunsTest, ARunIsKeptForItsGraphOnly) {
  NameRuns runs;
  runs.record(graph(), "Add ", 2, 10);
  const auto other = morlin::sdf::Model::create(project.morlinProject().get(), util::XmlString("Other"));
  EXPECT_EQ(2, runs.skip(*other->getSDFGraph(), "Add ", 2, 0, nullptr));
  runs.record(*other->getSDFGraph(), "Add ", 2, 4);
  EXPECT_EQ(2, runs.skip(graph(), "Add ", 2, 0, nullptr)) << "the first graph's runs are gone";
  EXPECT_EQ(4, runs.skip(*other->getSDFGraph(), "Add ", 2, 0, nullptr));
}

} // namespace
} // namespace modeltest
