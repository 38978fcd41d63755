#ifndef VANTEL_TOOLBAR_NORVIK_H
#define VANTEL_TOOLBAR_NORVIK_H

#include <QWidget>

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {
class HyperLabel;
}
} // namespace gui
} // namespace qt
} // namespace tyk

namespace vantel {
namespace toolbar {

/// The logo at the tool bar's right end: the branding's picture, linked to the maker's web page.
/// The branding is the application setting "forming" ("RovaloView" when unset).
class Norvik : public QWidget {
  Q_OBJECT
public:
  explicit Norvik(QWidget* parent = nullptr);

  tyk::qt::gui::widgets::HyperLabel* label() const { return _label; }

private:
  tyk::qt::gui::widgets::HyperLabel* _label;
};

} // namespace toolbar
} // namespace vantel

#endif
