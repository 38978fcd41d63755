// The desktop editor program: the graphical programming environment with its main window.
#include <QApplication>

#include "vantel/MainWindow.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  vantel::MainWindow window;
  window.show();
  return app.exec();
}
