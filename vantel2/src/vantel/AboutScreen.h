#ifndef VANTEL_ABOUTSCREEN_H
#define VANTEL_ABOUTSCREEN_H

#include <QDialog>

namespace vantel {

/// The about screen: the splash picture with the version text and an "Ok" button.
class AboutScreen : public QDialog {
  Q_OBJECT
public:
  explicit AboutScreen(QWidget* parent = nullptr);
};

} // namespace vantel

#endif
