/*
 * Holds the internal script in a plain-text document shown with Python colours. Typing stays local
 * until the save button emits scriptEdited; the signal carries no text, so the receiver fetches it
 * through script().
 */
#include "ScriptEditor.h"

#include <QPlainTextDocumentLayout>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include "Dialog.h"
#include "PythonSyntaxHighlighter.h"

namespace kavrik {
namespace units {
namespace custom {
namespace pythonscript {

ScriptEditor::ScriptEditor(Dialog* dialog)
    : QWidget(dialog), _dialog(dialog), _edit(new QTextEdit(this)), _document(new QTextDocument(this)),
      _savePb(new QPushButton(this)) {
  // The document is the highlighter's parent and deletes it, so no pointer is kept.
  new PythonSyntaxHighlighter(_document);
  _edit->setDocument(_document);
  _edit->setAcceptRichText(false);
  QVBoxLayout* layout = new QVBoxLayout(this);
  layout->addWidget(_edit);
  layout->addWidget(_savePb);
  connect(_savePb, &QPushButton::clicked, this, &ScriptEditor::scriptEdited);
}

QString ScriptEditor::script() const { return _document->toPlainText(); }

void ScriptEditor::setScript(const QString& text) {
  // Setting equal text again would needlessly reset the cursor and the undo history.
  if (text != _document->toPlainText()) {
    _document->setPlainText(text);
  }
}

void ScriptEditor::translate() { _savePb->setText(_dialog->trans("Save")); }

} // namespace pythonscript
} // namespace custom
} // namespace units
} // namespace kavrik
