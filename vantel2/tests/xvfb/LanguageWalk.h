#ifndef VANTEL2_TESTS_XVFB_LANGUAGEWALK_H
#define VANTEL2_TESTS_XVFB_LANGUAGEWALK_H

#include <string>

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "DiagramWindowFixture.h"

class QWidget;

namespace mainwindowtest {

/// The texts the editor shows in the language chosen.
QString translated(const char* context, const char* text);

/// A user's walk through the main window with the language of the parameter chosen ("en", "de"),
/// the Messages window empty at the start as in a new editor. Its screenshots are the English
/// walk's names as given and the German walk's "lesson_de_…"; in the German walk no text of a
/// window looked at may be cut off, and each picture, read back by OCR at the test's end (which
/// takes seconds, after the walk), holds none of the editor's English texts.
class LanguageWalk : public DiagramWindowFixture, public ::testing::WithParamInterface<const char*> {
protected:
  void SetUp() override;
  void TearDown() override;

  bool german() const;
  QString shotName(const QString& name) const;
  /// Keeps the picture of the window (the main window by default) as the step's screenshot.
  void look(const QString& name, QWidget* shown = nullptr);

private:
  QStringList _toRead;
};

/// "English", "German": the test names of the walks.
std::string languageName(const ::testing::TestParamInfo<const char*>& info);

} // namespace mainwindowtest

#endif
