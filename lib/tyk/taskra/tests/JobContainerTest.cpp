/*
 * Checks how JobContainer merges messages and which model signals result, and that Job signals
 * only real changes. The fixture attaches Qt's model tester and signal spies to an empty
 * container, so its tests can count insertions, removals and changes. The tester reports broken
 * model rules as Qt warnings; a message handler collects them and TearDown turns them into
 * failures.
 */
#include <QAbstractItemModelTester>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QSize>
#include <gtest/gtest.h>

#include "tyk/taskra/JobContainer.h"

using tyk::taskra::Job;
using tyk::taskra::JobContainer;

namespace {

/// Item models and pixmaps need a GUI application; the offscreen platform needs no display.
class GuiEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    // Has to be set before the application is constructed, which is when Qt picks its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps referring to argc and argv, so they are static and outlive this
    // function.
    static int argc = 1;
    static char name[] = "taskra_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
      new QGuiApplication(argc, argv);
    }
  }
};

::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

// What the model tester reported: it writes each broken rule as a warning beginning "FAIL!".
QStringList g_modelFailures;

// Qt takes a plain function pointer, hence the global list. Other messages, such as the
// container's debug output, are dropped while this handler is installed.
void recordModelFailures(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtWarningMsg && text.startsWith("FAIL!")) {
    g_modelFailures << text;
  }
}

QByteArray message(const QByteArray& jobs) { return "{\"DATA\": [" + jobs + "]}"; }

class JobContainerTest : public ::testing::Test {
protected:
  // The spies and the tester need a live container: jobs is declared before them, so it is
  // constructed first and destroyed last.
  JobContainerTest()
      : tester(&jobs, QAbstractItemModelTester::FailureReportingMode::Warning),
        inserted(&jobs, &JobContainer::rowsInserted), removed(&jobs, &JobContainer::rowsRemoved),
        changed(&jobs, &JobContainer::dataChanged), reset(&jobs, &JobContainer::modelReset) {}
  void SetUp() override {
    g_modelFailures.clear();
    previous = qInstallMessageHandler(recordModelFailures);
  }
  // Puts the former handler back before checking, so later messages go their usual way. Both
  // checks apply to each test of the fixture.
  void TearDown() override {
    qInstallMessageHandler(previous);
    EXPECT_EQ(0, reset.count()) << "merges never reset the model";
    EXPECT_TRUE(g_modelFailures.isEmpty()) << g_modelFailures.join("\n").toStdString();
  }
  QString display(int row) const { return jobs.data(jobs.index(row, 0)).toString(); }
  int idAt(int row) const { return jobs.data(jobs.index(row, 0), JobContainer::JobIdRole).toInt(); }

  JobContainer jobs;
  QAbstractItemModelTester tester;
  QSignalSpy inserted, removed, changed, reset;
  QtMessageHandler previous = nullptr;
};

// "from" is not one of the five named keys, so it ends up as the job's only property.
const QByteArray job5 =
    R"({"id": 5, "robotid": 1, "type": "transport", "state": "running", "error-state": "", "from": "A"})";

TEST_F(JobContainerTest, AJobIsInsertedWithItsDisplayText) {
  jobs.load(message(job5));
  ASSERT_EQ(1, jobs.rowCount());
  ASSERT_EQ(1, inserted.count());
  // rowsInserted carries parent, first and last, so argument 1 is the first new row.
  EXPECT_EQ(0, inserted.at(0).at(1).toInt());
  EXPECT_EQ("#5 robot:1 type:transport state:running error:\n from:A", display(0));
  EXPECT_EQ(QSize(200, 50), jobs.data(jobs.index(0, 0), Qt::SizeHintRole).toSize());
  EXPECT_EQ(QStringList({"from"}), jobs.data(jobs.index(0, 0), JobContainer::JobKeysRole).toStringList());
  EXPECT_EQ(QString("A"),
            jobs.data(jobs.index(0, 0), JobContainer::JobValuesRole).toList().value(0).toString());
  // data has no case for role 14, so the fallback text comes back.
  EXPECT_EQ(QString("na"), jobs.data(jobs.index(0, 0), 14).toString());
  // Qt::UserRole is 256, so JobIdRole is 257 and JobKeysRole, five further on, is 262.
  EXPECT_EQ(QByteArray("jobKeys"), jobs.roleNames().value(262));
  EXPECT_EQ(1, jobs.property("count").toInt());
}

TEST_F(JobContainerTest, SameTextDoesNothingDifferentSpacingFindsTheJobsEqual) {
  jobs.load(message(job5));
  jobs.load(message(job5));
  QByteArray spaced = message(job5);
  // The wider spacing gets past the byte comparison, so this load is stopped by isEqual instead.
  spaced.replace(", ", ",   ");
  jobs.load(spaced);
  EXPECT_EQ(1, inserted.count());
  EXPECT_EQ(0, removed.count());
  EXPECT_EQ(0, changed.count());
}

TEST_F(JobContainerTest, ChangesKeepRowsRemovalsAndSmallerIdsMoveRows) {
  const QByteArray job7 =
      R"({"id": 7, "robotid": 2, "type": "charge", "state": "queued", "error-state": ""})";
  jobs.load(message(job5 + "," + job7));
  ASSERT_EQ(2, jobs.rowCount());
  // Drops the first load's insertions so that the counts below belong to the later merges.
  inserted.clear();

  QByteArray running = job7;
  running.replace("queued", "running");
  jobs.load(message(job5 + "," + running));
  // Only the state differs, so one setter emits and one dataChanged follows.
  ASSERT_EQ(1, changed.count());
  EXPECT_EQ(1, changed.at(0).at(0).value<QModelIndex>().row());
  EXPECT_EQ(0, inserted.count());
  EXPECT_EQ(QString("running"), jobs.data(jobs.index(1, 0), JobContainer::JobStateRole).toString());

  const QByteArray job2 = R"({"id": 2, "robotid": 3, "type": "t", "state": "s", "error-state": "e"})";
  // Job 2 is new, job 5 is missing and job 7 is unchanged, so one message causes both an insertion
  // and a removal.
  jobs.load(message(job2 + "," + running));
  ASSERT_EQ(1, inserted.count());
  EXPECT_EQ(0, inserted.at(0).at(1).toInt()) << "a smaller id becomes row 0";
  ASSERT_EQ(1, removed.count());
  EXPECT_EQ(1, removed.at(0).at(1).toInt()) << "job 5 was row 1 once job 2 came";
  EXPECT_EQ(2, idAt(0));
  EXPECT_EQ(7, idAt(1));
  // With two rows, index(3, 0) is invalid and has row -1, which data answers with its range text.
  EXPECT_EQ(QString("index out of range"), jobs.data(jobs.index(3, 0)).toString());
}

TEST_F(JobContainerTest, ExtraKeysChangeOnlyTheProperties) {
  jobs.load(message(job5));
  QByteArray other = job5;
  other.replace("\"A\"", "\"B\"");
  jobs.load(message(other));
  // The new "from" value reaches the job through setJobProperties alone, hence a single change.
  EXPECT_EQ(1, changed.count());
  EXPECT_TRUE(display(0).endsWith(" from:B"));
}

TEST_F(JobContainerTest, BadMessagesFollowTheirRules) {
  jobs.load(message(job5));
  jobs.load("{not json");
  EXPECT_EQ(1, jobs.rowCount()) << "invalid JSON keeps the jobs";
  jobs.load("{not json");
  // An array at the top level parses well but has no "DATA" member, unlike the broken text before
  // it.
  jobs.load("[1, 2]");
  EXPECT_EQ(0, jobs.rowCount()) << "no job array removes every job";
  // Four elements leave two jobs: the number 17 and the id 1.5 both become id 0, and the second
  // job 4 replaces the first.
  jobs.load(message("17, {\"id\": 1.5, \"robotid\": \"x\"}, {\"id\": 4}, {\"id\": 4, \"type\": \"last\"}"));
  ASSERT_EQ(2, jobs.rowCount());
  EXPECT_EQ(0, idAt(0)) << "a non-object and a non-integral id give id 0; the last of one id wins";
  EXPECT_EQ(QString("last"), jobs.data(jobs.index(1, 0), JobContainer::JobTypeRole).toString());
}

TEST_F(JobContainerTest, CopiesLoadTheLastText) {
  jobs.load(message(job5));
  JobContainer copy(jobs);
  // The second tester's warnings land in the same list, so TearDown checks the copy too.
  QAbstractItemModelTester copyTester(&copy, QAbstractItemModelTester::FailureReportingMode::Warning);
  EXPECT_EQ(1, copy.rowCount());
  tyk::taskra::JobContainerData data;
  data.container = jobs;
  EXPECT_EQ(1, data.container.rowCount());
}

TEST(JobTest, SettersSignalOnlyChanges) {
  Job a, b;
  QSignalSpy state(&a, &Job::jobStateChanged);
  QSignalSpy id(&a, &Job::jobIdChanged);
  b.setJobState("x");
  // The first assignment changes the state from empty to "x"; the second finds all fields equal.
  // Both ids are -1 throughout, so the id never signals.
  a = b;
  a = b;
  EXPECT_EQ(1, state.count());
  EXPECT_EQ(0, id.count()) << "an unchanged field does not signal";
  EXPECT_TRUE(a != Job());
  EXPECT_FALSE(a != b);
}

} // namespace
