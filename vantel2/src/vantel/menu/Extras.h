#ifndef VANTEL_MENU_EXTRAS_H
#define VANTEL_MENU_EXTRAS_H

#include <QMenu>

namespace tyk {
namespace qt {
namespace translation {
class Menu;
}
} // namespace qt
} // namespace tyk

namespace vantel {
namespace menu {

/// The Extras menu: the choice of the interface language.
class Extras : public QMenu {
  Q_OBJECT
public:
  explicit Extras(QWidget* parent = nullptr);
  ~Extras() override;

  tyk::qt::translation::Menu* languageMenu() const { return _languages; }

public slots:
  void translate();

private:
  /// Made without parent, as the language menu expects; deleted with this menu.
  tyk::qt::translation::Menu* _languages = nullptr;
};

} // namespace menu
} // namespace vantel

#endif
