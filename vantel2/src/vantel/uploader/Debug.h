#ifndef VANTEL_UPLOADER_DEBUG_H
#define VANTEL_UPLOADER_DEBUG_H

#include <QMap>
#include <QWidget>

class QTableWidget;
class QTableWidgetItem;

namespace vantel {
namespace uploader {

/// The table of the global variables a running program reports: one row per name, its value
/// updated in place.
class Debug : public QWidget {
  Q_OBJECT
public:
  explicit Debug(QWidget* parent = nullptr);

  /// Empties the table.
  void init();
  /// Updates the value of a known name, or adds a row for a new one.
  void setValue(const QString& name, const QString& value);

  QTableWidget* variableTable() const { return _variableTable; }

public slots:
  void translate();

private:
  QTableWidget* _variableTable;
  QMap<QString, QTableWidgetItem*> _valueItems;
};

} // namespace uploader
} // namespace vantel

#endif
