#ifndef CANVO_DEVICE_DESIGNER_PROPERTIESTREEVIEW_H
#define CANVO_DEVICE_DESIGNER_PROPERTIESTREEVIEW_H

#include <QTreeView>

namespace canvo {
namespace device {
namespace designer {

/// The property pane's view: a plain tree view.
class PropertiesTreeView : public QTreeView {
public:
  using QTreeView::QTreeView;
};

} // namespace designer
} // namespace device
} // namespace canvo

#endif
