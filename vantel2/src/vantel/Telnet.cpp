/*
 * Builds shell command lines for the robot's package scripts and turns the text the robot prints
 * into Qt signals. Commands pass through packageCommand, which checks and quotes the names, and
 * then to sendData. Incoming text arrives in on_telnet_message, which copies it to the optional
 * debug log, tests it line by line and passes it on as a plain message if no line was consumed.
 * connectToHost starts a single-shot timer that reports a failed login unless on_telnet_loggedIn
 * stops it first.
 */
#include "vantel/Telnet.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSettings>
#include <QTextStream>
#include <QTimer>

#include "morlin/model/GlobalVariable.h"
#include "vantel/CommandLine.h"

// The received text and the variables found in it go to the debug output of this category, which
// is off unless switched on (QT_LOGGING_RULES="vantel.telnet.debug=true"): a running program
// reports many lines a second.
Q_LOGGING_CATEGORY(vantelTelnet, "vantel.telnet", QtInfoMsg)

namespace vantel {

const char* const Telnet::LoginTimeoutKey = "telnet/loginTimeout";
const char* const Telnet::DebugLogKey = "telnet/debugLog";
const char* const Telnet::PackageInfoScript = "/home/rovalo/.packages/pkginfo.sh";
const char* const Telnet::PackageInstallScript = "/home/rovalo/.packages/pkginstall.sh";
const char* const Telnet::PackageRemoveScript = "/home/rovalo/.packages/pkgremove.sh";
const char* const Telnet::StartDaemonsScript = "/home/rovalo/.packages/start-rovalo-daemons.sh";

namespace {

const QString VersionPrefix = QStringLiteral("RovaloView Interpreter Version");

} // namespace

Telnet::Telnet(QObject* parent, bool expectPasswordPrompt)
    : QObject(parent), _timer(new QTimer(this)), _expectPasswordPrompt(expectPasswordPrompt) {
  bool ok = false;
  const int timeout = QSettings().value(QLatin1String(LoginTimeoutKey), DefaultLoginTimeout).toInt(&ok);
  // Text that is no number and negative values fall back to the default. Zero is accepted and lets
  // the timer expire as soon as the event loop runs.
  _loginTimeout = ok && timeout >= 0 ? timeout : DefaultLoginTimeout;
  if (QSettings().value(QLatin1String(DebugLogKey), false).toBool()) {
    openDebugLog();
  }
  connect(_timer, &QTimer::timeout, this, &Telnet::on_timer_timeout);
  _timer->setSingleShot(true);
  // Name and value come from the groups, so text before or after the marks never becomes part of
  // either; the value stops at the line's end.
  _globalVariableExp.setPattern(
      QStringLiteral("## (?<name>%1);;(?<value>[^\\r\\n]*) ##")
          .arg(QString::fromStdString(morlin::model::GlobalVariable::nameValidatorExpression)));
  _globalVariableExp.optimize();
}

// The stream must go before the file it writes to: the file is a child of this object and is
// deleted later, by the QObject destructor.
Telnet::~Telnet() { delete _debugStream; }

void Telnet::openDebugLog() {
  const QString folder = QStringLiteral("Norvik/RovaloView%1").arg(MajorVersion);
  if (!QDir::home().mkpath(folder)) {
    return;
  }
  const QString path = QDir::homePath() + QLatin1Char('/') + folder + QStringLiteral("/telnet_debug.txt");
  // The transcript may hold whatever the robot prints: readable by the owner only, and never
  // written through a link someone put in its place.
  const int fd = ::open(QFile::encodeName(path).constData(),
                        O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) {
    return;
  }
  struct stat status {};
  // The mode given to open counts only when the file is created, so fchmod also narrows the rights
  // of an existing one. The type check turns away devices and named pipes, which open accepts.
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || ::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
    ::close(fd);
    return;
  }
  _debugFile = new QFile(this);
  // With AutoCloseHandle the file object owns the descriptor once open succeeds; on failure it is
  // still ours to close.
  if (!_debugFile->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
    qCWarning(vantelTelnet).noquote() << path << _debugFile->errorString();
    ::close(fd);
    delete _debugFile;
    _debugFile = nullptr;
    return;
  }
  _debugFileName = path;
  // Set last, because a non-null stream is what debugLog and debugFileName take as the sign of a
  // working log.
  _debugStream = new QTextStream(_debugFile);
}

QString Telnet::debugFileName() const { return _debugStream ? _debugFileName : QString(); }

void Telnet::connectToHost(const QString& /*host*/) { _timer->start(_loginTimeout); }

void Telnet::sendData(const QString& /*data*/) {}

void Telnet::debugLog(const QString& text) {
  if (_debugStream) {
    *_debugStream << text;
    _debugStream->flush();
  }
}

bool Telnet::isLoginTimerActive() const { return _timer->isActive(); }

bool Telnet::isValidPackageName(const QString& name) {
  // \A and \z tie the pattern to the whole text, whereas $ would also match before a trailing
  // newline. The first character cannot be a hyphen, so a name is never read as an option of the
  // script.
  static const QRegularExpression pattern(QStringLiteral("\\A[a-z0-9][a-z0-9.+-]*\\z"));
  return pattern.match(name).hasMatch();
}

QString Telnet::shellQuoted(const QString& text) {
  QString quoted = text;
  // A single quote cannot be escaped inside single quotes, so each one closes the word, adds an
  // escaped quote and opens it again: it's becomes 'it'\''s'.
  quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
  return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// Starts with the script path and appends each name as a quoted word. The names rovalo-firmware-x
// and abc, with skipFirmware set, yield the script followed by 'abc' alone. If every name is
// skipped, or the list is empty, the bare script path is returned.
QString Telnet::packageCommand(const char* script, const QStringList& packages, bool skipFirmware) {
  QString command = QString::fromLatin1(script);
  for (const QString& name : packages) {
    // The check comes before the firmware test, so an invalid name refuses the request even if it
    // starts like a firmware package.
    if (!isValidPackageName(name)) {
      emit errorMessage(tr("Error: %1").arg(tr("Invalid package name: %1").arg(name)));
      return QString();
    }
    if (skipFirmware && (name.startsWith(QLatin1String("rovalo-firmware")) ||
                         name.startsWith(QLatin1String("rovaloarm-firmware")))) {
      continue;
    }
    command += QLatin1Char(' ') + shellQuoted(name);
  }
  return command;
}

QString Telnet::getVersion(const QStringList& packages) {
  const QString command = packageCommand(PackageInfoScript, packages, false);
  sendData(command);
  return command;
}

QString Telnet::installPackages(const QStringList& packages) {
  const QString command = packageCommand(PackageInstallScript, packages, true);
  sendData(command);
  return command;
}

QString Telnet::removePackages(const QStringList& packages) {
  const QString command = packageCommand(PackageRemoveScript, packages, true);
  sendData(command);
  return command;
}

QString Telnet::startOpenrovalo1() {
  const QString command = QString::fromLatin1(StartDaemonsScript);
  sendData(command);
  return command;
}

void Telnet::on_telnet_connectionError(QAbstractSocket::SocketError /*error*/) {}

void Telnet::on_telnet_loggedIn() {
  _timer->stop();
  // Armed at each login, so that just the first line starting with "Password:" is swallowed; later
  // ones are ordinary text.
  _passwordPromptPending = _expectPasswordPrompt;
  emit loggedIn();
}

void Telnet::on_telnet_loggedOut() {
  _passwordPromptPending = false;
  emit loggedOut();
}

void Telnet::on_telnet_loginFailed() { emit errorMessage(tr("Error: %1").arg(tr("Login failed"))); }

void Telnet::on_telnet_loginRequired() {}

void Telnet::on_timer_timeout() { on_telnet_loginFailed(); }

// Each call is parsed on its own, with no text carried over to the next. The tests on a line do
// not exclude one another, so one line can emit several signals. A single consumed line keeps the
// whole text from going out as a message, including its unrecognised lines.
void Telnet::on_telnet_message(const QString& text) {
  debugLog(text);
  qCDebug(vantelTelnet).noquote() << text;
  bool consumed = false;
  const QVector<QStringRef> lines = text.splitRef(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (QStringRef line : lines) {
    // Splitting at the newline leaves the carriage return of a CRLF ending on the line.
    if (line.endsWith(QLatin1Char('\r'))) {
      line.chop(1);
    }
    if (_passwordPromptPending && line.startsWith(QLatin1String("Password:"))) {
      _passwordPromptPending = false;
      consumed = true;
    }
    if (line.contains(QLatin1String("pkginfo finished"))) {
      emit packageInfoFinished();
      consumed = true;
    }
    if (line.contains(QLatin1String("pkginstall finished"))) {
      emit packageInstallFinished();
      consumed = true;
    }
    if (line.contains(QLatin1String("pkgremove finished"))) {
      emit packageRemoveFinished();
      consumed = true;
    }
    if (line.contains(QLatin1String("rovalo-daemons started"))) {
      emit openrovalo1Started();
      consumed = true;
    }
    // This plain search spares most lines the costlier regular expression.
    if (line.contains(QLatin1String("## "))) {
      // For "## speed;;5 ##" the groups give speed and 5, provided the name fits
      // nameValidatorExpression. Without a match the captured value is null and contains no ";;",
      // so hasMatch has to be tested as well.
      const QRegularExpressionMatch match = _globalVariableExp.match(line);
      const QString value = match.captured(QStringLiteral("value"));
      // A value holding ";;" makes a line of more than two parts, which reports no variable.
      if (match.hasMatch() && !value.contains(QLatin1String(";;"))) {
        const QString name = match.captured(QStringLiteral("name"));
        qCDebug(vantelTelnet).noquote() << name << value;
        emit globalVariableReceived(name, value);
        consumed = true;
      }
    }
    if (line.startsWith(VersionPrefix)) {
      QString rest = line.toString();
      // "RovaloView Interpreter Version 4.4.2" leaves "4.4.2" for the version parser. The line is
      // not marked as consumed, so the text still goes out as a message too.
      rest.remove(VersionPrefix + QLatin1Char(' '));
      const tyk::core::Version version(rest);
      if (!version.isEmpty()) {
        emit interpreterVersionReceived(version);
      }
    }
    if (line.contains(QLatin1String("Send SIG2 to lcdd."))) {
      emit interpreterStopped();
    }
  }
  if (!consumed) {
    emit message(text);
  }
}

} // namespace vantel
