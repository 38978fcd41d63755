#ifndef VANTEL_TELNET_H
#define VANTEL_TELNET_H

#include <QAbstractSocket>
#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "tyk/core/Version.h"

class QFile;
class QTextStream;
class QTimer;

namespace vantel {

/// The session with the robot's remote shell: login timer, output parser and the command lines of
/// the robot's package tools. It owns no transport: connecting only starts the login timer, sending
/// does nothing, and a transport placed underneath delivers login results and received text to the
/// on_telnet_ slots.
class Telnet : public QObject {
  Q_OBJECT
public:
  /// Settings: the login time-out in ms, and whether received text is kept in "telnet_debug.txt".
  static const char* const LoginTimeoutKey;
  static const char* const DebugLogKey;
  static const int DefaultLoginTimeout = 120000;
  /// The robot-side scripts of the package tools.
  static const char* const PackageInfoScript;
  static const char* const PackageInstallScript;
  static const char* const PackageRemoveScript;
  static const char* const StartDaemonsScript;

  Telnet(QObject* parent, bool expectPasswordPrompt);
  ~Telnet() override;

  /// Starts the login timer; opens no connection.
  void connectToHost(const QString& host);
  /// Sends nothing: there is no transport.
  void sendData(const QString& data);
  /// Writes the text unchanged into the debug log, when there is one.
  void debugLog(const QString& text);

  /// Command lines of the package tools; each name is checked and single-quoted. A name outside
  /// the package name pattern refuses the whole request: `errorMessage` tells and the result is
  /// empty. Firmware packages are left out of install and remove requests.
  QString getVersion(const QStringList& packages);
  QString installPackages(const QStringList& packages);
  QString removePackages(const QStringList& packages);
  QString startOpenrovalo1();

  /// Whether the name is a package name the robot's tools accept: [a-z0-9][a-z0-9.+-]*.
  static bool isValidPackageName(const QString& name);
  /// The text as one POSIX shell word in single quotes.
  static QString shellQuoted(const QString& text);

  bool isLoginTimerActive() const;
  int loginTimeout() const { return _loginTimeout; }
  /// The debug log's path, empty while no debug log is written.
  QString debugFileName() const;

signals:
  void packageInfoFinished();
  void packageInstallFinished();
  void packageRemoveFinished();
  void promptReceived();
  void errorMessage(const QString& text);
  void message(const QString& text);
  void openrovalo1Started();
  void globalVariableReceived(const QString& name, const QString& value);
  void loggedIn();
  void loggedOut();
  void interpreterVersionReceived(const tyk::core::Version& version);
  void interpreterStopped();

public slots:
  void on_telnet_connectionError(QAbstractSocket::SocketError error);
  void on_telnet_loggedIn();
  void on_telnet_loggedOut();
  void on_telnet_loginFailed();
  void on_telnet_loginRequired();
  /// The output parser: turns the recognised lines of the received text into signals.
  void on_telnet_message(const QString& text);
  void on_timer_timeout();

private:
  void openDebugLog();
  QString packageCommand(const char* script, const QStringList& packages, bool skipFirmware);

  QTimer* _timer;
  int _loginTimeout = DefaultLoginTimeout;
  bool _expectPasswordPrompt;
  bool _passwordPromptPending = false;
  QRegularExpression _globalVariableExp;
  QFile* _debugFile = nullptr;
  QTextStream* _debugStream = nullptr;
  QString _debugFileName;
};

} // namespace vantel

#endif
