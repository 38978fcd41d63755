// The view's export commands: programs and projects to PDF or PostScript pages, programs to images.
#include "canvo/project/View.h"

namespace canvo {
namespace project {

void View::exportProgramToPdfPs(const QString&) {}

void View::exportProjectToPdfPs(const QString&) {}

void View::exportProgramToImage(const QString&) {}

} // namespace project
} // namespace canvo
