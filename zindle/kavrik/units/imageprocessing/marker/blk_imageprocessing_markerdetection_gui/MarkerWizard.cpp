/*
 * Builds the three pages of the print wizard around one printer, which the wizard owns and two of
 * the pages use by plain pointer.
 */
#include "MarkerWizard.h"

#include <QPrinter>

#include "ConfigPrinterPage.h"
#include "FinishPage.h"
#include "SelectMarkersPage.h"
#include "plugin/gui/UnitWidget.h"

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace marker {
namespace dialog {

MarkerWizard::MarkerWizard(plugin::gui::UnitWidget* parent)
    : QWizard(parent), _printer(new QPrinter(QPrinter::ScreenResolution)) {
  Translator trans = [parent](const QString& text) { return parent ? parent->trans(text) : text; };
  setPage(ConfigPrinterPageId, new ConfigPrinterPage(_printer.get(), trans, this));
  setPage(SelectMarkersPageId, new SelectMarkersPage(_printer.get(), trans, this));
  setPage(FinishPageId, new FinishPage(SelectMarkersPageId, trans, this));
}

// Defined here because unique_ptr needs the complete QPrinter to delete it. The printer goes
// before the base class deletes the pages, so page destructors must not use it.
MarkerWizard::~MarkerWizard() = default;

} // namespace dialog
} // namespace marker
} // namespace imageprocessing
} // namespace units
} // namespace kavrik
