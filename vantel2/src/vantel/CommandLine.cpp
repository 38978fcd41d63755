/*
 * Turns the argument list into a CommandLine value and builds the texts of the two start-up boxes.
 * Parsing shows no box and ends nothing itself: the file test comes in as a function, and the
 * outcome in the result tells the caller how to go on. The texts take their version numbers from
 * the constants in the header.
 */
#include "vantel/CommandLine.h"

#include <QDir>

namespace vantel {

QString applicationTitle() { return QStringLiteral("Rovalo View %1").arg(MajorVersion); }

CommandLine parseCommandLine(const QStringList& arguments,
                             const std::function<bool(const QString&)>& fileExists,
                             const QString& callerFolder) {
  CommandLine line;
  for (const QString& argument : arguments) {
    if (argument.endsWith(QLatin1String(".vtp2")) || argument.endsWith(QLatin1String(".vtpx"))) {
      // With the caller folder "/work", "../a/x.vtpx" becomes "/a/x.vtpx"; an absolute argument
      // keeps its own folder.
      const QString file =
          callerFolder.isEmpty() ? argument : QDir::cleanPath(QDir(callerFolder).absoluteFilePath(argument));
      if (!fileExists(file)) {
        line.outcome = CommandLine::Outcome::MissingProject;
        line.missingProject = argument;
        return line;
      }
      line.projectPath = file;
    } else if (argument == QLatin1String("/autostart")) {
      line.autostart = true;
    }
  }
  // Tested after the loop, because "/autostart" may stand before the project argument.
  if (line.autostart && line.projectPath.isEmpty()) {
    line.outcome = CommandLine::Outcome::Help;
  }
  return line;
}

QString missingProjectTitle() { return applicationTitle() + QStringLiteral(" startup error"); }

QString missingProjectText(const QString& argument) {
  return QStringLiteral("Project file\n\n%1\n\ngiven at the command line does not exist.").arg(argument);
}

QString helpTitle() { return applicationTitle() + QStringLiteral(" command line arguments"); }

QString helpText() {
  return applicationTitle() +
         QStringLiteral(" %1.%2.%3").arg(MajorVersion).arg(MinorVersion).arg(PatchVersion) +
         QStringLiteral("\n\nUsage: \n") +
         QStringLiteral("vantel%1 [OPTIONS] [PROJECT] \n\n").arg(MajorVersion) +
         QStringLiteral("Options:\n") +
         QStringLiteral("/autostart      Only in conjunction with a valid vtp2 project file\n") +
         QStringLiteral("                Connect all devices. Then start the main program.\n");
}

} // namespace vantel
