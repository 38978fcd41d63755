#ifndef VANTEL_ROVALOTASK_H
#define VANTEL_ROVALOTASK_H

#include <QWidget>

namespace vantel {

/// The robot task panel of the task view. For now an empty page: it offers the signal and the
/// switch the task view uses.
class RovaloTask : public QWidget {
  Q_OBJECT
public:
  explicit RovaloTask(QWidget* parent = nullptr);

  void setComponentEnabled(bool enabled);

signals:
  /// The panel asks to show the program view again.
  void back();
};

} // namespace vantel

#endif
