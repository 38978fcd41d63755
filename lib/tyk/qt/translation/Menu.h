#ifndef TYK_QT_TRANSLATION_MENU_H
#define TYK_QT_TRANSLATION_MENU_H

#include <QMenu>

namespace tyk {
namespace qt {
namespace translation {

/// The "&Languages" menu: one checkable entry per language of the manager.
class Menu : public QMenu {
  Q_OBJECT
public:
  explicit Menu(QWidget* parent = nullptr);

public slots:
  void translate();
};

} // namespace translation
} // namespace qt
} // namespace tyk

#endif
