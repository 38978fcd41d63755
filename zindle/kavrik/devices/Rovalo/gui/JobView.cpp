/*
 * Shows the job list in a list view backed by the widget's own container. The constructor fetches
 * the jobs once by a direct call, and update() replaces them with the newest list in a bundle;
 * both go through takeJobs().
 */
#include "JobView.h"

#include <QListView>
#include <QSharedDataPointer>
#include <QVBoxLayout>

#include "plugin/gui/DeviceDelegate.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "plugin/simulation/SimulationDirectExecRole.h"

namespace rovalogui {

namespace {

const char JobList[] = "taskra_joblist";
const int JobListRole = 1015;

typedef QSharedDataPointer<tyk::taskra::JobContainerData> JobData;

} // namespace

JobView::JobView(plugin::gui::DeviceDelegate& delegate, QWidget* parent)
    : DeviceWidget(delegate, parent), _view(new QListView(this)) {
  _view->setObjectName(QStringLiteral("jobs"));
  takeJobs(simulationDirectExec(Variant(static_cast<SimulationDirectExecRole>(JobListRole)), Variant()));
  _view->setModel(&_jobs);
  _view->setSelectionRectVisible(false);
  auto* const layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_view);
}

// Members are destroyed before the QWidget base deletes its children, so without this the view
// would briefly point to a destroyed _jobs.
JobView::~JobView() {
  // The view goes before the list it shows.
  _view->setModel(nullptr);
}

void JobView::takeJobs(const Variant& value) {
  bool ok = false;
  // The value can have the right type and still hold a null pointer, so both are tested.
  const JobData data = value.get<JobData>(&ok);
  if (ok && data) {
    _jobs = data->container;
  }
}

void JobView::update(const plugin::gui::DeviceHistoryBundle& bundle) {
  const plugin::gui::VariableHistoryBuffer* history = bundle.getStateVariableHistory(JobList);
  if (history && !history->empty()) {
    takeJobs(history->last());
  }
}

} // namespace rovalogui
