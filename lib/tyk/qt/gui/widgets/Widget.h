#ifndef TYK_QT_GUI_WIDGETS_WIDGET_H
#define TYK_QT_GUI_WIDGETS_WIDGET_H

#include <QColor>

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

/// The display style of an edit-tracking editor: its base colour tells whether typed text is
/// pending. Mixed into a QWidget subclass; the widget is found by a cross-cast.
class Widget {
public:
  enum DisplayStyle {
    Normal = 0,      ///< the widget's own base colour
    Modified = 1,    ///< light blue: typed text is pending
    Highlighted = 2, ///< light green
  };

  Widget() = default;
  virtual ~Widget() = default;

  virtual void setDisplayStyle(DisplayStyle style);
  DisplayStyle displayStyle() const { return _displayStyle; }
  bool autoStyle() const { return _autoStyle; }

private:
  DisplayStyle _displayStyle = Normal;
  bool _autoStyle = true;
  QColor _baseColor;
  bool _baseColorPending = true;
};

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk

#endif
