/*
 * Dialog for an image writer's settings: it holds widgets for folder, prefix, format and number of
 * zeros, a numeric display and an image view, and has a slot for each edit or button press.
 */
#ifndef KAVRIK_UNITS_DATAEXCHANGE_DIALOG_IMAGEWRITER_H
#define KAVRIK_UNITS_DATAEXCHANGE_DIALOG_IMAGEWRITER_H

#include <QComboBox>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "plugin/gui/UnitDialog.h"
#include "tyk/qt/gui/widgets/ImageView.h"

namespace kavrik {
namespace units {
namespace dataexchange {
namespace dialog {

/// Where and how an image writer stores its images, the number saved and the newest input image.
class ImageWriter : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  explicit ImageWriter(plugin::gui::UnitDelegate& delegate);
  // Declaring this override hides the base class's other update overloads, so the
  // using-declaration after it brings them back into scope.
  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;
  void translate() override;

private slots:
  // These names fit the pattern QMetaObject::connectSlotsByName looks for; a slot also connected
  // by hand would then run twice.
  void on_dir_textChanged(const QString& text);
  void on_prefix_textChanged(const QString& text);
  void on_format_activated(int index);
  void on_numzeros_valueChanged(int value);
  void on_dirButton_clicked();
  void on_openButton_clicked();

private:
  QLabel* _dirLabel;
  QLineEdit* _dir;
  QPushButton* _dirButton;
  QPushButton* _openButton;
  QLabel* _prefixLabel;
  QLineEdit* _prefix;
  QLabel* _formatLabel;
  QComboBox* _format;
  QLabel* _numzerosLabel;
  QSpinBox* _numzeros;
  QLabel* _stepLabel;
  QLCDNumber* _step;
  tyk::qt::gui::widgets::ImageView* _view;
};

} // namespace dialog
} // namespace dataexchange
} // namespace units
} // namespace kavrik

#endif
