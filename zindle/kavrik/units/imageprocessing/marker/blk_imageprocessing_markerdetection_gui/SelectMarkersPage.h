#ifndef KAVRIK_UNITS_IMAGEPROCESSING_MARKER_DIALOG_SELECTMARKERSPAGE_H
#define KAVRIK_UNITS_IMAGEPROCESSING_MARKER_DIALOG_SELECTMARKERSPAGE_H

#include <QImage>
#include <QList>
#include <QWizardPage>

#include "MarkerWizard.h"

class QListWidget;
class QListWidgetItem;
class QPrinter;
class QPushButton;

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace marker {
namespace dialog {

/// The choice of the marker ids to print (0 to 1023), as many as fit on one printer page: the
/// available list and the selected list (sorted by id); an id stands in the selected list
/// exactly while it is disabled in the available list. Leaving the page with Next prints the
/// selected markers, column by column.
class SelectMarkersPage : public QWizardPage {
  Q_OBJECT
public:
  /// The side of a printed marker, the gap around it and the band below it for its id, in pixels
  /// at 96 dots per inch.
  static const int MarkerSide = 210;
  static const int Gap = 20;
  static const int IdBand = 26;
  static const int MarkerCount = 1024;

  SelectMarkersPage(QPrinter* printer, const Translator& trans, QWidget* parent = nullptr);

  void initializePage() override;
  bool isComplete() const override;
  bool validatePage() override;

  int rows() const { return _rows; }
  int columns() const { return _columns; }
  int capacity() const { return _rows * _columns; }
  /// The height of a cell: the marker, and the id band when ids are printed.
  int cellHeight() const;
  /// The selected ids in list order.
  QList<int> selectedIds() const;

  /// The grid of rows and columns of cells that a page of width x height pixels holds (never
  /// negative).
  static void grid(int width, int height, int cellHeight, int* rows, int* columns);
  /// The list icon of a marker: its image of 28 x 28 pixels with the id watermark, in RGB.
  static QImage markerIcon(int id);
  /// One printed cell: the marker of size MarkerSide at the top and, when label is not empty,
  /// the label centred in the band below it.
  static QImage cellImage(int id, int cellHeight, const QString& label);

private slots:
  void add();
  void remove();
  void clear();
  void check();

private:
  void removeItem(QListWidgetItem* item);
  void setAvailable(int id, bool available);

  QPrinter* _printer;
  QListWidget* _available;
  QListWidget* _selected;
  QPushButton* _addButton;
  QPushButton* _removeButton;
  QPushButton* _clearButton;
  Translator _trans;
  int _rows;
  int _columns;
};

} // namespace dialog
} // namespace marker
} // namespace imageprocessing
} // namespace units
} // namespace kavrik

#endif
