// The fleet job view on a fake editor (offscreen): empty against the run-time robot device, rows
// from job data that python3's json module wrote, and values of other kinds ignored.
#include <memory>
#include <ostream>
#include <string>

#include <QImage>
#include <QLayout>
#include <QListView>
#include <QPixmap>
#include <QProcess>
#include <QSharedDataPointer>

#include <gtest/gtest.h>

#include "DialogTestHost.h"
#include "JobView.h"
#include "tyk/taskra/JobContainer.h"

namespace devicedialogtest {
namespace {

using rovalogui::JobView;
// The Variant carries this shared pointer, not the job data itself. A null pointer is thus a value
// of the right type without any data behind it, which is one of the cases below.
typedef QSharedDataPointer<tyk::taskra::JobContainerData> JobData;

/// A job-list message as the fleet manager sends it, written by python3's json module.
QByteArray pythonJobList(const char* jobs) {
  QProcess python;
  python.start(
      "/usr/bin/python3",
      {"-c", QStringLiteral("import json\nprint(json.dumps({'DATA': %1}))").arg(QString::fromLatin1(jobs))});
  // EXPECT is used because ASSERT needs a function returning void. If Python fails, the text is
  // empty and the next check prints what it wrote to its error output.
  EXPECT_TRUE(python.waitForFinished(30000));
  const QByteArray text = python.readAllStandardOutput().trimmed();
  EXPECT_FALSE(text.isEmpty()) << python.readAllStandardError().toStdString();
  return text;
}

// Loads the text the way a received message would be loaded. The outcome of load() is not checked
// here, as the same helper also builds the data for broken messages.
Variant jobData(const QByteArray& text) {
  JobData data(new tyk::taskra::JobContainerData);
  data->container.load(text);
  return Variant(data);
}

// Job 7 comes before job 5, so the expected rows show that the view orders by id rather than by
// arrival. The station is given for one job alone.
const char TwoJobs[] = "[{'id': 7, 'robotid': 2, 'type': 'charge', 'state': 'waiting', 'error-state': ''},"
                       " {'id': 5, 'robotid': 1, 'type': 'transport', 'state': 'running', 'error-state': '',"
                       " 'station': 'B\\u00e4ckerei'}]";

// Reads the texts through the model that the list view really uses, so a view without its model
// attached would not pass.
QStringList rows(const JobView& view) {
  QStringList texts;
  const QAbstractItemModel* model = view.listView()->model();
  for (int row = 0; row < model->rowCount(); ++row) {
    texts << model->index(row, 0).data().toString();
  }
  return texts;
}

// Each test builds its own view on this host and feeds it through refreshes or through the
// scripted answer to the view's request.
class JobViewTest : public ::testing::Test {
protected:
  DialogHost host;
};

TEST_F(JobViewTest, EmptyAgainstTheRunTimeDeviceAndWhileNothingWritesTheJobList) {
  AttachedDevice device(host, "dev_rovalo_sim", "TYK GmbH Rovalo");
  ASSERT_TRUE(device.get());
  JobView view(host.delegate, nullptr);
  // Construction sends one request, for role 1015; its answer can already fill the list.
  EXPECT_EQ(host.requests(), (std::vector<std::string>{"1015"}));
  EXPECT_EQ(view.listView()->model(), &view.jobs());
  EXPECT_FALSE(view.listView()->isSelectionRectVisible());
  EXPECT_EQ(view.layout()->contentsMargins(), QMargins());
  EXPECT_EQ(view.jobs().rowCount(), 0);
  device->start();
  // Five full cycles with a refresh after each: the device brings up no job list, and the other
  // variables it delivers must not create rows.
  for (int i = 0; i < 5; ++i) {
    device->read();
    device->write();
    host.refreshFromDevice();
  }
  host.refreshState({{"connectedToSimulator", {Variant(false)}}});
  EXPECT_EQ(view.jobs().rowCount(), 0);
  device->stop();
  EXPECT_TRUE(host.writes().empty());
}

TEST_F(JobViewTest, JobDataWrittenByPythonShowsOneRowPerJobWithTheJobIcon) {
  JobView view(host.delegate, nullptr);
  host.refreshState({{"taskra_joblist", {jobData(pythonJobList(TwoJobs))}}});
  const QStringList texts = rows(view);
  // Ends the test on a wrong count, as the rows are read by index below.
  ASSERT_EQ(texts.size(), 2);
  // The prefix alone is compared, since optional fields such as the station follow it.
  EXPECT_TRUE(texts[0].startsWith("#5 robot:1 type:transport state:running error:"))
      << texts[0].toStdString();
  // The literal is split because a hex escape takes in every hex digit after it: "\xa4" followed
  // directly by "ckerei" would be read as one longer number.
  EXPECT_TRUE(texts[0].contains(QString::fromUtf8(" station:B\xc3\xa4"
                                                  "ckerei")));
  EXPECT_TRUE(texts[1].startsWith("#7 robot:2 type:charge state:waiting error:"));
  const QPixmap icon = view.listView()->model()->index(0, 0).data(Qt::DecorationRole).value<QPixmap>();
  ASSERT_FALSE(icon.isNull()) << "the job icon is among the plug-in's pictures";
  // Both pictures are brought to one format first, as images of different formats do not compare
  // equal.
  EXPECT_EQ(icon.toImage().convertToFormat(QImage::Format_ARGB32),
            QImage(":/dev_rovalo_gui/icons/job.png").convertToFormat(QImage::Format_ARGB32));
  view.resize(420, 200);
  EXPECT_TRUE(screenshot(view, DIALOG_ARTEFACTS, "job_view"));

  // A new list replaces the old one instead of being merged with it: job 7 is gone and job 5 has
  // its new state.
  host.refreshState({{"taskra_joblist",
                      {jobData(pythonJobList("[{'id': 5, 'robotid': 1, 'type': 'transport',"
                                             " 'state': 'done', 'error-state': 'none'}]"))}}});
  ASSERT_EQ(rows(view).size(), 1);
  EXPECT_TRUE(rows(view)[0].startsWith("#5 robot:1 type:transport state:done error:none"));
}

// A value that is no usable job data, delivered under the name of the job list.
struct OtherKindCase {
  const char* name;
  Variant value;
};

void PrintTo(const OtherKindCase& c, std::ostream* out) { *out << c.name; }

class JobViewOtherKindTest : public JobViewTest, public ::testing::WithParamInterface<OtherKindCase> {};

// The list is filled first, so that ignoring the value can be told apart from clearing the rows.
TEST_P(JobViewOtherKindTest, AValueOfAnotherKindChangesNothing) {
  JobView view(host.delegate, nullptr);
  host.refreshState({{"taskra_joblist", {jobData(pythonJobList(TwoJobs))}}});
  ASSERT_EQ(rows(view).size(), 2);
  host.refreshState({{"taskra_joblist", {GetParam().value}}});
  EXPECT_EQ(rows(view).size(), 2);
  EXPECT_TRUE(rows(view)[0].startsWith("#5 "));
}

// The two JSON texts would mean an empty list if they were parsed, so clearing the rows on them is
// wrong too. NullJobData has the right type but no data, so the pointer has to be checked before
// it is used.
INSTANTIATE_TEST_SUITE_P(Values, JobViewOtherKindTest,
                         ::testing::Values(OtherKindCase{"JsonText", Variant(std::string(R"({"DATA":[]})"))},
                                           OtherKindCase{"QtText", Variant(QStringLiteral(R"({"DATA":[]})"))},
                                           OtherKindCase{"Number", Variant(15)},
                                           OtherKindCase{"Empty", Variant()},
                                           OtherKindCase{"NullJobData", Variant(JobData())},
                                           OtherKindCase{"ContainerItself", Variant(std::string("taskra"))}),
                         [](const ::testing::TestParamInfo<OtherKindCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(JobViewTest, AnAnswerHoldingJobDataFillsTheListAtConstruction) {
  const Variant answer = jobData(pythonJobList(TwoJobs));
  // No refresh is sent here: the rows can come from nothing but the answer to the request made at
  // construction.
  host.gui.script = [answer](const Variant&, const Variant&) { return answer; };
  JobView view(host.delegate, nullptr);
  EXPECT_EQ(rows(view).size(), 2);
  // An answer that is text is not taken for jobs, so the second view starts empty.
  host.gui.script = [](const Variant&, const Variant&) { return Variant(QStringLiteral("10.0.0.5")); };
  JobView text(host.delegate, nullptr);
  EXPECT_TRUE(rows(text).isEmpty());
}

TEST_F(JobViewTest, BrokenJobDataEmptiesNothingAndCrashesNothing) {
  JobView view(host.delegate, nullptr);
  host.refreshState({{"taskra_joblist", {jobData(pythonJobList(TwoJobs))}}});
  host.refreshState({{"taskra_joblist", {jobData("{broken")}}});
  EXPECT_EQ(rows(view).size(), 2) << "a message that is no JSON keeps the jobs";
  // Here the entries are at fault: an id that is text, a number beyond the range of a double, and
  // an array and a number in place of jobs. The number of rows is left open; the list just must
  // not end up empty.
  host.refreshState({{"taskra_joblist", {jobData(R"({"DATA":[{"id":"x"},{"id":1e400},[],3]})")}}});
  EXPECT_FALSE(rows(view).isEmpty());
}

} // namespace
} // namespace devicedialogtest
