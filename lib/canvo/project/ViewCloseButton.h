#ifndef CANVO_PROJECT_VIEWCLOSEBUTTON_H
#define CANVO_PROJECT_VIEWCLOSEBUTTON_H

#include <QPixmap>
#include <QPushButton>

namespace canvo {
namespace project {

/// The flat close button in the top-right corner of the project view's tab bar: Ctrl+Shift+W,
/// and a highlighted picture while the mouse is over it.
class ViewCloseButton : public QPushButton {
  Q_OBJECT
public:
  explicit ViewCloseButton(QWidget* parent);

public slots:
  void translate();

protected:
  void enterEvent(QEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  QPixmap _normal;
  QPixmap _hover;
};

} // namespace project
} // namespace canvo

#endif
