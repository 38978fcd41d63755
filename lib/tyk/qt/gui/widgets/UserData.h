#ifndef TYK_QT_GUI_WIDGETS_USERDATA_H
#define TYK_QT_GUI_WIDGETS_USERDATA_H

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

/// An opaque value a widget carries in every signal it emits; never owned.
template <class T> class UserData {
public:
  UserData() : _userData() {}
  explicit UserData(T userData) : _userData(userData) {}
  T userData() const { return _userData; }

private:
  T _userData;
};

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk

#endif
