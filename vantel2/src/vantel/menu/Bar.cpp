/*
 * Creates the menus, lines them up and deletes them with the bar; filling and retitling is left to
 * each menu.
 */
#include "vantel/menu/Bar.h"

#include "vantel/menu/Edit.h"
#include "vantel/menu/Extras.h"
#include "vantel/menu/File.h"
#include "vantel/menu/Help.h"
#include "vantel/menu/Simulation.h"
#include "vantel/menu/View.h"
#include "vantel/menu/Window.h"

namespace vantel {
namespace menu {

Bar::Bar(QWidget* parent)
    : QMenuBar(parent), _file(new File), _edit(new Edit), _simulation(new Simulation), _view(new View),
      _extras(new Extras), _window(new Window), _help(new Help) {
  // The list fixes the order from left to right. addMenu() takes no ownership, hence the deletes
  // in the destructor.
  for (QMenu* menu :
       std::initializer_list<QMenu*>{_file, _edit, _simulation, _view, _extras, _window, _help}) {
    addMenu(menu);
  }
}

Bar::~Bar() {
  delete _help;
  delete _window;
  delete _extras;
  delete _view;
  delete _simulation;
  delete _edit;
  delete _file;
}

} // namespace menu
} // namespace vantel
