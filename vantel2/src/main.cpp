// The desktop editor program: the graphical programming environment with its main window.
#include "vantel/Startup.h"

int main(int argc, char* argv[]) { return vantel::Startup::main(argc, argv); }
