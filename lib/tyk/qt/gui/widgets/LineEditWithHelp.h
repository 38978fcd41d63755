#ifndef TYK_QT_GUI_WIDGETS_LINEEDITWITHHELP_H
#define TYK_QT_GUI_WIDGETS_LINEEDITWITHHELP_H

#include <QLineEdit>

class QAction;

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

/// A line edit whose context menu ends with a help action when one is set.
class LineEditWithHelp : public QLineEdit {
  Q_OBJECT
public:
  explicit LineEditWithHelp(QAction* helpAction = nullptr);
  void setHelpAction(QAction* helpAction) { _helpAction = helpAction; }

protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  QAction* _helpAction;
};

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk

#endif
