#ifndef VANTEL2_TESTS_XVFB_SCREENTEXT_H
#define VANTEL2_TESTS_XVFB_SCREENTEXT_H

#include <QString>
#include <QStringList>

class QWidget;

namespace xvfbtest {

/// The text tesseract reads from the picture (German where its German data is installed), also
/// kept beside it as "<name>.txt".
QString readBack(const QString& png);

/// The English texts of the editor's windows that the text holds (whole words, case-sensitive),
/// the product's name aside: with German chosen, none may be read back from a screenshot.
QStringList englishIn(QString text);

/// The artefact path "<name>.png" in the window tests' artefact folder, which it makes.
QString shotPath(const QString& name);

/// Keeps the picture of the widget's window, or of the whole screen for none, as the artefact
/// "<name>.png", reads it back and answers the English texts found.
QStringList keepAndRead(const QString& name, QWidget* widget = nullptr);

} // namespace xvfbtest

#endif
