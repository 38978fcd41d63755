#ifndef VANTEL_UPLOADER_OPTIONS_H
#define VANTEL_UPLOADER_OPTIONS_H

#include "tyk/qt/gui/option/Page.h"

class QCheckBox;
class QLabel;
class QSpinBox;

namespace vantel {
namespace uploader {

/// The "Upload & Execute" page of the preferences: the interval of the running program's variable
/// reports and whether an old interpreter is accepted. Every change is stored at once.
class Options : public tyk::qt::gui::option::Page {
  Q_OBJECT
public:
  static const char* const DebugIntervalKey;
  static const char* const IgnoreInterpreterOutOfDateKey;
  static const int DefaultDebugInterval = 500;

  Options();

  QSpinBox* debugInterval() const { return _debugInterval; }
  QCheckBox* ignoreInterpreterOutOfDate() const { return _ignoreInterpreterOutOfDate; }

public slots:
  void translate();
  void on_debugInterval_valueChanged(int value);
  void on_ignoreInterpreterOutOfDate_stateChanged(int state);

private:
  QLabel* _debugIntervalLabel;
  QSpinBox* _debugInterval;
  QLabel* _ignoreLabel;
  QCheckBox* _ignoreInterpreterOutOfDate;
};

} // namespace uploader
} // namespace vantel

#endif
