#ifndef KAVRIK_UNITS_IMAGEPROCESSING_MARKER_DIALOG_MARKERWIZARD_H
#define KAVRIK_UNITS_IMAGEPROCESSING_MARKER_DIALOG_MARKERWIZARD_H

#include <functional>
#include <memory>

#include <QWizard>

class QPrinter;

namespace plugin {
namespace gui {
class UnitWidget;
}
} // namespace plugin

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace marker {
namespace dialog {

/// Translates a text of the wizard.
typedef std::function<QString(const QString&)> Translator;

/// Prints marker images on a page grid: the printer set-up and whether ids are printed below the
/// markers, then the choice of the ids (as many as fit on one page), then the confirmation, from
/// which the user may go back to print more. All pages share one printer.
class MarkerWizard : public QWizard {
  Q_OBJECT
public:
  enum PageId { ConfigPrinterPageId = 0, SelectMarkersPageId = 1, FinishPageId = 2 };

  /// The texts are translated by the parent's trans (untranslated without a parent).
  explicit MarkerWizard(plugin::gui::UnitWidget* parent = nullptr);
  ~MarkerWizard() override;

  QPrinter* printer() const { return _printer.get(); }

private:
  std::unique_ptr<QPrinter> _printer;
};

} // namespace dialog
} // namespace marker
} // namespace imageprocessing
} // namespace units
} // namespace kavrik

#endif
