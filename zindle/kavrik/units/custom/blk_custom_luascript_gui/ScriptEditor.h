#ifndef KAVRIK_UNITS_CUSTOM_LUASCRIPT_SCRIPTEDITOR_H
#define KAVRIK_UNITS_CUSTOM_LUASCRIPT_SCRIPTEDITOR_H

#include <QWidget>

class QPushButton;

namespace kavrik {
namespace units {
namespace custom {
namespace dialog {
class LabeledCodeEdit;
}
namespace luascript {

class Lua;

/// The script page: the global part above the step part, saved together as one script text.
class ScriptEditor : public QWidget {
  Q_OBJECT
public:
  static const QString _separator;

  explicit ScriptEditor(Lua* dialog);

  /// Clears both parts; with the separator in the script, the text before its first occurrence
  /// is the global part and the text after it the step part.
  static void decomposeScript(const QString& script, QString& globalPart, QString& stepPart);
  QString script() const;
  /// Shows the script's parts and disables "Save".
  void setScript(const QString& script);
  void translate();

  QPushButton* saveButton() const { return _savePb; }
  dialog::LabeledCodeEdit* globalEdit() const { return _global; }
  dialog::LabeledCodeEdit* stepEdit() const { return _step; }

signals:
  void scriptEdited(const QString& script);

private slots:
  void on_textChanged();
  void on_savePb_clicked();

private:
  Lua* _dialog;
  QPushButton* _savePb;
  dialog::LabeledCodeEdit* _global;
  dialog::LabeledCodeEdit* _step;
};

} // namespace luascript
} // namespace custom
} // namespace units
} // namespace kavrik

#endif
