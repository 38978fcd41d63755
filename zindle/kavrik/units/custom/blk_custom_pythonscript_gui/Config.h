#ifndef KAVRIK_UNITS_CUSTOM_PYTHONSCRIPT_CONFIG_H
#define KAVRIK_UNITS_CUSTOM_PYTHONSCRIPT_CONFIG_H

#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace kavrik {
namespace units {
namespace custom {
namespace pythonscript {

class Dialog;

/// The configuration page: port counts, script file or internal script, and the script file.
class Config : public QWidget {
  Q_OBJECT
public:
  explicit Config(Dialog* dialog);

  void updateNumInputs();
  void updateNumOutputs();
  QString script() const { return _script; }
  /// Stores a new path, shows it on the script button and emits scriptChanged.
  void setScript(const QString& path);
  bool runScriptFromFile() const;
  void setRunScriptFromFile(bool flag);
  /// Locks the page while running; the script button also while the internal script is chosen.
  void setRunning(bool running);
  void translate();

  QSpinBox* numInputs() const { return _numInputs; }
  QSpinBox* numOutputs() const { return _numOutputs; }
  QCheckBox* fromFileBox() const { return _runScriptFromFile; }
  QCheckBox* internalBox() const { return _runInternalScript; }
  QPushButton* scriptButton() const { return _scriptButton; }

signals:
  void scriptChanged();
  void runScriptFromFileChanged();

private slots:
  void on_numInputs_valueChanged(int count);
  void on_numOutputs_valueChanged(int count);
  void on_scriptButton_clicked();
  void on_runScriptFromFile_toggled();

private:
  Dialog* _dialog;
  QLabel* _numInputsLabel;
  QLabel* _numOutputsLabel;
  QSpinBox* _numInputs;
  QSpinBox* _numOutputs;
  QCheckBox* _runScriptFromFile;
  QCheckBox* _runInternalScript;
  QPushButton* _scriptButton;
  QString _script;
  bool _running = false;
};

} // namespace pythonscript
} // namespace custom
} // namespace units
} // namespace kavrik

#endif
