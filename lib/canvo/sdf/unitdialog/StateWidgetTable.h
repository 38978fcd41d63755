#ifndef CANVO_SDF_UNITDIALOG_STATEWIDGETTABLE_H
#define CANVO_SDF_UNITDIALOG_STATEWIDGETTABLE_H

#include <vector>

#include <QTableWidget>

#include "canvo/sdf/model/DataRole.h"
#include "canvo/sdf/model/Model.h"

namespace canvo {
namespace sdf {
namespace unitdialog {

/// One table of a block's variables: a row per variable headed by its name, its value in column 0
/// ("Value") and, with the advanced type-system features, its type in column 1 ("Type"). Cells
/// follow the editing model only while the table is visible.
class StateWidgetTable : public QTableWidget {
  Q_OBJECT
public:
  StateWidgetTable(const model::ModelPtr& model, const std::vector<model::ModelIndex>& indexes, QWidget* parent);

  const std::vector<model::ModelIndex>& indexes() const { return _indexes; }
  bool isAdvanced() const { return _advanced; }

  void connectTableWidgetItem(int row, int column);
  void updateTableWidgetItem(int row, int column);
  void disconnectTableWidgetItem(int row, int column);

public slots:
  void translate();

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  /// At least as wide as the rows' names beside every column's header and values: a long name
  /// ("sensor (0 ahead, 2 left, 7 right; 0 to 8)", longer still in German) leaves the values their
  /// room, the dialog growing with it.
  void keepRoomForTheValues();
  model::ModelPtr _model;
  std::vector<model::ModelIndex> _indexes;
  bool _advanced;
};

} // namespace unitdialog
} // namespace sdf
} // namespace canvo

#endif
