#ifndef TYK_QT_EXPORTDIALOGS_IMGEXPORTDIALOG_H
#define TYK_QT_EXPORTDIALOGS_IMGEXPORTDIALOG_H

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QImageWriter;
class QSlider;
class QSpinBox;

namespace tyk {
namespace qt {
namespace exportdialogs {

/// Asks for the quality and compression of an exported image when the format supports them,
/// and remembers the answers in the settings group "Export/ProgramToImage".
class ImgExportDialog : public QDialog {
  Q_OBJECT
public:
  /// Asks, when the writer's format has a quality or compression setting, and applies the answer.
  /// True when the export may go on; false when it was cancelled or there is no writer.
  static bool setupWriter(QImageWriter* writer, QWidget* parent = nullptr,
                          Qt::WindowFlags flags = Qt::WindowFlags());

  ImgExportDialog(bool qualitySupported, bool compressionSupported, QWidget* parent = nullptr,
                  Qt::WindowFlags flags = Qt::WindowFlags());

  /// The chosen quality, or -1 (the format's default) when "Quality:" is not checked.
  int quality() const;
  bool compression() const;

public slots:
  /// Stores the settings and accepts the dialog.
  void on_buttons_accepted();

private:
  void loadSettings(bool qualitySupported, bool compressionSupported);

  QDialogButtonBox* _buttons;
  QCheckBox* _customQuality;
  QSlider* _qualitySlider;
  QSpinBox* _qualitySpinBox;
  QCheckBox* _compression;
};

} // namespace exportdialogs
} // namespace qt
} // namespace tyk

#endif
