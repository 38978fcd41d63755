#include "vantel/AboutScreen.h"

namespace vantel {

AboutScreen::AboutScreen(QWidget* parent) : QDialog(parent) {}

} // namespace vantel
