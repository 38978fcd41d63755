/*
 * Shows one script text as two editable parts and joins them again on saving. setScript splits the
 * text into the two edits; edits then stay in the page until the save button emits the joined text
 * as scriptEdited. The enabled state of that button also serves as the mark for unsaved changes.
 */
#include "ScriptEditor.h"

#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "LabeledCodeEdit.h"
#include "Lua.h"

namespace kavrik {
namespace units {
namespace custom {
namespace luascript {

// Must equal LuaScript::separator, at which the simulation splits the same text.
const QString ScriptEditor::_separator = "__SEPARATOR__";

ScriptEditor::ScriptEditor(Lua* dialog)
    : QWidget(dialog), _dialog(dialog), _savePb(new QPushButton(this)), _global(nullptr), _step(nullptr) {
  QVBoxLayout* layout = new QVBoxLayout(this);
  QSplitter* splitter = new QSplitter(Qt::Vertical, this);
  _global = new dialog::LabeledCodeEdit(splitter, true);
  _step = new dialog::LabeledCodeEdit(splitter, true);
  splitter->addWidget(_global);
  splitter->addWidget(_step);
  layout->addWidget(splitter);
  layout->addWidget(_savePb, 0, Qt::AlignLeft);
  _savePb->setEnabled(false);
  connect(_global, &dialog::LabeledCodeEdit::textChanged, this, &ScriptEditor::on_textChanged);
  connect(_step, &dialog::LabeledCodeEdit::textChanged, this, &ScriptEditor::on_textChanged);
  connect(_savePb, &QPushButton::clicked, this, &ScriptEditor::on_savePb_clicked);
}

void ScriptEditor::decomposeScript(const QString& script, QString& globalPart, QString& stepPart) {
  globalPart.clear();
  stepPart.clear();
  // For "a__SEPARATOR__b" the match is at 1 and the separator has 13 characters, so left(1) gives
  // "a" and mid(14) gives "b".
  const int at = script.indexOf(_separator, 0, Qt::CaseSensitive);
  if (at >= 0) {
    globalPart = script.left(at);
    stepPart = script.mid(at + _separator.size());
  }
}

QString ScriptEditor::script() const { return _global->editText() + _separator + _step->editText(); }

void ScriptEditor::setScript(const QString& script) {
  QString globalPart;
  QString stepPart;
  decomposeScript(script, globalPart, stepPart);
  _global->setEditText(globalPart);
  _step->setEditText(stepPart);
  // Done last, because a textChanged from filling the edits would enable the button again.
  _savePb->setEnabled(false);
}

void ScriptEditor::on_textChanged() {
  // Saving is held back while a part contains the separator itself: in the global part it would be
  // the first match, and the text behind it would move to the step part on the next split.
  _savePb->setEnabled(!_global->editText().contains(_separator) && !_step->editText().contains(_separator));
}

void ScriptEditor::on_savePb_clicked() {
  emit scriptEdited(script());
  _savePb->setEnabled(false);
}

void ScriptEditor::translate() {
  _savePb->setText(_dialog->trans("Save"));
  _global->setLabelText(_dialog->trans("Global variables"));
  _step->setLabelText(_dialog->trans("Step function"));
}

} // namespace luascript
} // namespace custom
} // namespace units
} // namespace kavrik
