#ifndef VANTEL_ABOUTSCREEN_H
#define VANTEL_ABOUTSCREEN_H

#include <QDialog>
#include <QPixmap>

class QPushButton;

namespace vantel {

/// The about screen: the splash picture with the version text and an "Ok" button, at the
/// picture's fixed size.
class AboutScreen : public QDialog {
  Q_OBJECT
public:
  explicit AboutScreen(QWidget* parent = nullptr);

  QPushButton* okButton() const { return _ok; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QPixmap _picture;
  QPushButton* _ok;
};

} // namespace vantel

#endif
