#include "vantel/menu/Bar.h"

namespace vantel {
namespace menu {

Bar::Bar(QWidget* parent) : QMenuBar(parent) {}

} // namespace menu
} // namespace vantel
