#ifndef KAVRIK_DEVICES_ROVALO_GUI_JOBVIEW_H
#define KAVRIK_DEVICES_ROVALO_GUI_JOBVIEW_H

#include "plugin/gui/DeviceWidget.h"
#include "tyk/taskra/JobContainer.h"

class QListView;

namespace rovalogui {

/// The fleet's job list, one row per job with the job icon.
class JobView : public plugin::gui::DeviceWidget {
  Q_OBJECT
public:
  JobView(plugin::gui::DeviceDelegate& delegate, QWidget* parent);
  ~JobView() override;

  void update(const plugin::gui::DeviceHistoryBundle& bundle) override;
  using plugin::gui::DeviceWidget::update;

  QListView* listView() const { return _view; }
  const tyk::taskra::JobContainer& jobs() const { return _jobs; }

private:
  /// Takes over the jobs when the value holds the shared job data; anything else changes nothing.
  void takeJobs(const Variant& value);

  QListView* _view;
  tyk::taskra::JobContainer _jobs;
};

} // namespace rovalogui

#endif
