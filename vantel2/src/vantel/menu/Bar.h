#ifndef VANTEL_MENU_BAR_H
#define VANTEL_MENU_BAR_H

#include <QMenuBar>

namespace vantel {
namespace menu {

class Edit;
class Extras;
class File;
class Help;
class Simulation;
class View;
class Window;

/// The main window's menu bar with its seven menus. It needs no main window: the menus act on the
/// editor's global actions and the project manager's active project.
class Bar : public QMenuBar {
  Q_OBJECT
public:
  explicit Bar(QWidget* parent = nullptr);
  ~Bar() override;

  File* fileMenu() const { return _file; }
  Edit* editMenu() const { return _edit; }
  Simulation* simulationMenu() const { return _simulation; }
  View* viewMenu() const { return _view; }
  Extras* extrasMenu() const { return _extras; }
  Window* windowMenu() const { return _window; }
  Help* helpMenu() const { return _help; }

private:
  // Made without parent and deleted with the bar, which lives as long as the main window.
  File* _file = nullptr;
  Edit* _edit = nullptr;
  Simulation* _simulation = nullptr;
  View* _view = nullptr;
  Extras* _extras = nullptr;
  Window* _window = nullptr;
  Help* _help = nullptr;
};

} // namespace menu
} // namespace vantel

#endif
