/*
 * Declares the page widget for port counts and flags; flag changes leave it as signals, while port
 * count changes go straight to the dialog through the private slots.
 */
#ifndef KAVRIK_UNITS_CUSTOM_LUASCRIPT_CONFIG_H
#define KAVRIK_UNITS_CUSTOM_LUASCRIPT_CONFIG_H

#include <QWidget>

class QCheckBox;
class QLabel;
class QSpinBox;

namespace kavrik {
namespace units {
namespace custom {
namespace luascript {

class Lua;

/// The configuration page: how many inputs and outputs the block shows, and its two flags.
class Config : public QWidget {
  Q_OBJECT
public:
  explicit Config(Lua* dialog);

  void updateNumInputs();
  void updateNumOutputs();
  bool deterministic() const;
  void setDeterministic(bool flag);
  bool isJitEnabled() const;
  void setJitEnabled(bool flag);
  void translate();

  QSpinBox* numInputs() const { return _numInputs; }
  QSpinBox* numOutputs() const { return _numOutputs; }
  QCheckBox* deterministicBox() const { return _deterministic; }
  QCheckBox* jitBox() const { return _enableJit; }

signals:
  // Emitted for a click and for a change made by setDeterministic alike, unless the signals of the
  // page are blocked.
  void deterministicToggled(bool flag);
  void enableJitToggled(bool flag);

private slots:
  void on_numInputs_valueChanged(int count);
  void on_numOutputs_valueChanged(int count);

private:
  // Also the Qt parent of this page, which deletes it, so the pointer is not owned here.
  Lua* _dialog;
  QLabel* _numInputsLabel;
  QLabel* _numOutputsLabel;
  QSpinBox* _numInputs;
  QSpinBox* _numOutputs;
  QCheckBox* _deterministic;
  QCheckBox* _enableJit;
};

} // namespace luascript
} // namespace custom
} // namespace units
} // namespace kavrik

#endif
