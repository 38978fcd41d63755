#ifndef KAVRIK_UNITS_CUSTOM_PYTHONSCRIPT_SCRIPTEDITOR_H
#define KAVRIK_UNITS_CUSTOM_PYTHONSCRIPT_SCRIPTEDITOR_H

#include <QWidget>

class QPushButton;
class QTextDocument;
class QTextEdit;

namespace kavrik {
namespace units {
namespace custom {
namespace pythonscript {

class Dialog;

/// The internal script's editor with Python highlighting; only "Save" hands the text on.
class ScriptEditor : public QWidget {
  Q_OBJECT
public:
  explicit ScriptEditor(Dialog* dialog);

  QString script() const;
  /// Replaces the text when it differs.
  void setScript(const QString& text);
  void translate();

  QTextEdit* edit() const { return _edit; }
  QPushButton* saveButton() const { return _savePb; }

signals:
  void scriptEdited();

private:
  Dialog* _dialog;
  QTextEdit* _edit;
  QTextDocument* _document;
  QPushButton* _savePb;
};

} // namespace pythonscript
} // namespace custom
} // namespace units
} // namespace kavrik

#endif
