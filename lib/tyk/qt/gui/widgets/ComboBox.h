#ifndef TYK_QT_GUI_WIDGETS_COMBOBOX_H
#define TYK_QT_GUI_WIDGETS_COMBOBOX_H

#include <QComboBox>
#include <QString>

#include "tyk/qt/gui/widgets/UserData.h"
#include "tyk/qt/gui/widgets/Widget.h"

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

/// A combo box that colours typed text until it is chosen, restores the committed text on Escape
/// and adds the user data to every signal.
class ComboBox : public QComboBox, public Widget, public UserData<void*> {
  Q_OBJECT
public:
  // QObject has a userData of its own; the box's is the one its signals carry.
  using UserData<void*>::userData;

  ComboBox();
  explicit ComboBox(void* userData);

  /// Sets and commits the edit text.
  void setEditText(const QString& text);

signals:
  void activated(int index, void* userData);
  void activated(const QString& text, void* userData);
  void currentIndexChanged(int index, void* userData);
  void currentIndexChanged(const QString& text, void* userData);
  void editTextChanged(const QString& text, void* userData);
  void highlighted(int index, void* userData);
  void highlighted(const QString& text, void* userData);

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  void init();

  QString _committedText;
  bool _settingText = false;
};

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk

#endif
