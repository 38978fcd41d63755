#ifndef KAVRIK_DEVICES_ROVALO_GUI_ADDRESSINPUT_H
#define KAVRIK_DEVICES_ROVALO_GUI_ADDRESSINPUT_H

#include <QComboBox>

class QStringListModel;

namespace rovalogui {

class Rovalo;

/// The editable address field; its list is the stored address history, most recent first.
class AddressInput : public QComboBox {
  Q_OBJECT
public:
  explicit AddressInput(Rovalo* owner);

  QString text() const;
  /// Refills the list from the stored history and shows the stored address.
  void updateIpAddressHistory();

public slots:
  /// Removes every white-space character from the text and stores the result.
  void on_editingFinished();

private:
  Rovalo* _owner;
  QStringListModel* _history;
};

} // namespace rovalogui

#endif
