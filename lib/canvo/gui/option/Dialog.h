#ifndef CANVO_GUI_OPTION_DIALOG_H
#define CANVO_GUI_OPTION_DIALOG_H

#include "tyk/qt/gui/option/Dialog.h"

namespace canvo {
namespace gui {
namespace option {

/// The editor's "Preferences" dialog; its creator adds the pages.
class Dialog : public tyk::qt::gui::option::Dialog {
  Q_OBJECT
public:
  Dialog(QWidget* parent, QAction* action);

public slots:
  void translate() override;
};

} // namespace option
} // namespace gui
} // namespace canvo

#endif
