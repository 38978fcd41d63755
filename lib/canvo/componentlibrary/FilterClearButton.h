#ifndef CANVO_COMPONENTLIBRARY_FILTERCLEARBUTTON_H
#define CANVO_COMPONENTLIBRARY_FILTERCLEARBUTTON_H

#include <QPushButton>

namespace canvo {
namespace componentlibrary {

/// The flat button that clears the search field; its icon lights up under the pointer.
class FilterClearButton : public QPushButton {
  Q_OBJECT
public:
  explicit FilterClearButton(QWidget* parent);

protected:
  void enterEvent(QEvent* event) override;
  void leaveEvent(QEvent* event) override;
};

} // namespace componentlibrary
} // namespace canvo

#endif
