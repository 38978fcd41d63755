#ifndef PLUGIN_GUI_VARIABLEINPUTOUTPUTDIALOG_H
#define PLUGIN_GUI_VARIABLEINPUTOUTPUTDIALOG_H

#include <QStringList>

#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitDialog.h"

class QLabel;
class QSpinBox;

namespace plugin {
namespace gui {

/// The whole dialog of a block with a fixed list of optional inputs and/or outputs, of which the
/// user chooses how many are shown: a port is shown while its property "visible" is true. The
/// count shown is the number of leading visible ports, read again on every refresh; choosing a
/// count sets "visible" on every port in one undo step.
class VariableInputOutputDialog : public UnitDialog {
  Q_OBJECT
public:
  enum Kind { INPUTS = 1, OUTPUTS = 2 };

  VariableInputOutputDialog(UnitDelegate& delegate, const QStringList& inputNames, int minInputs,
                            const QStringList& outputNames, int minOutputs);
  ~VariableInputOutputDialog() override;

  void update(const UnitHistoryBundle& bundle) override;
  using UnitDialog::update;
  void translate() override;

  /// Takes the names and registers a history depth of 1 for each. Empty names do nothing; names
  /// for a dialog without inputs, or a minimum not below their number (a caller error), are
  /// refused with a logged warning.
  void setInputNames(const QStringList& names, int minimum, UnitDelegate& delegate);
  void setOutputNames(const QStringList& names, int minimum, UnitDelegate& delegate);

public slots:
  void on_numInputs_valueChanged(int count);
  void on_numOutputs_valueChanged(int count);

protected:
  void updateNumInputs();
  void updateNumOutputs();

private:
  /// One side's names, spin box and property operations.
  struct Ports {
    QStringList* names;
    QSpinBox* count;
    Variant (UnitInterface::*getProperty)(const char*, const char*) const;
    bool (UnitInterface::*setProperty)(const char*, const char*, const Variant&);
    void (Delegate::*registerName)(const char*, unsigned int);
    void (VariableInputOutputDialog::*changed)(int);
  };
  void init();
  Ports inputs();
  Ports outputs();
  void takeNames(const Ports& ports, const QStringList& names, int minimum, UnitDelegate& delegate,
                 const char* what);
  void writeVisible(const Ports& ports, int count, const char* description);
  void readVisible(const Ports& ports);

  int _kind;
  QStringList _inputNames;
  QStringList _outputNames;
  QLabel* _inputsLabel = nullptr;
  QSpinBox* _numInputs = nullptr;
  QLabel* _outputsLabel = nullptr;
  QSpinBox* _numOutputs = nullptr;
};

} // namespace gui
} // namespace plugin

#endif
