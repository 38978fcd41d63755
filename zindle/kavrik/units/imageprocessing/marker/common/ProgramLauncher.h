#ifndef KAVRIK_UNITS_IMAGEPROCESSING_MARKER_PROGRAMLAUNCHER_H
#define KAVRIK_UNITS_IMAGEPROCESSING_MARKER_PROGRAMLAUNCHER_H

#include <QString>

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace marker {

/// Starts the helper programs that live beside the running program (the marker generator
/// "markerprint", the camera calibration program "calibwizard"): detached, without arguments,
/// with the program folder as working directory. Nothing waits for them.
class ProgramLauncher {
public:
  /// The environment variable that tells a started program the editor's language ("de", "en").
  static const char* const LanguageVariable;

  /// Starts <program folder>/<name> and logs its path; false when it could not be started (a
  /// missing program), which the dialogs do not show. A `language` given is handed to the program
  /// in LanguageVariable, so that it speaks the editor's language rather than the system's.
  static bool start(const QString& name, const QString& language = QString());

  /// The folder the programs are started from: the running program's folder, or the one given
  /// to setProgramFolder.
  static QString programFolder();
  /// Another program folder (tests start stub programs); an empty text goes back to the running
  /// program's folder.
  static void setProgramFolder(const QString& folder);
};

} // namespace marker
} // namespace imageprocessing
} // namespace units
} // namespace kavrik

#endif
