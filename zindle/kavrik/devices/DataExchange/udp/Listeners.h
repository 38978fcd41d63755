#ifndef KAVRIK_DEVICES_DATAEXCHANGE_UDP_LISTENERS_H
#define KAVRIK_DEVICES_DATAEXCHANGE_UDP_LISTENERS_H

#include <QWidget>

#include "tyk/core/StringList.h"

class QTableWidget;

namespace dxudp {

/// The listener table of the UDP dialog: one row per listener (address, port), always one empty
/// row at the end. Editing a row tells the old listener as `removed` and the new one as `added`,
/// each as its stored text (the address alone, or address ":" port).
class Listeners : public QWidget {
  Q_OBJECT
public:
  explicit Listeners(QWidget* parent);
  ~Listeners() override;

  /// Shows the stored entries, without telling anything.
  void set(const tyk::core::StringList& entries);
  void setColumnHeaderText(int column, const QString& text);
  QTableWidget* table() const { return _table; }

signals:
  void added(const QString& listener);
  void removed(const QString& listener);

public slots:
  void on_table_currentCellChanged(int row, int column, int previousRow, int previousColumn);
  void on_table_cellChanged(int row, int column);

private:
  QString cellText(int row, int column) const;
  void appendEmptyRow();

  QTableWidget* _table;
  QString _address;
  QString _port;
};

} // namespace dxudp

#endif
