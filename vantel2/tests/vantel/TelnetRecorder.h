/*
 * Turns the signals of a Telnet session into a list of texts such as "loggedIn" or
 * "message(hello)", so that a test can compare what was emitted, and in which order, with one
 * expected list. The connections are made on construction, so earlier signals are not recorded.
 */
#ifndef VANTEL2_TESTS_VANTEL_TELNETRECORDER_H
#define VANTEL2_TESTS_VANTEL_TELNETRECORDER_H

#include <QPair>
#include <QStringList>

#include "vantel/Telnet.h"

namespace telnettest {

/// Writes down every signal of a session as text, in the order they come.
struct Recorder {
  // The connections hold a pointer to this recorder and end with the session, not with the
  // recorder: it must stay at its address and exist whenever the session emits.
  explicit Recorder(vantel::Telnet* telnet) {
    using vantel::Telnet;
    // Connects a signal without arguments; its name is recorded as it stands.
    const auto plain = [this, telnet](void (Telnet::*signal)(), const char* name) {
      QObject::connect(telnet, signal, telnet, [this, name] { events << QString::fromLatin1(name); });
    };
    plain(&Telnet::packageInfoFinished, "packageInfoFinished");
    plain(&Telnet::packageInstallFinished, "packageInstallFinished");
    plain(&Telnet::packageRemoveFinished, "packageRemoveFinished");
    plain(&Telnet::promptReceived, "promptReceived");
    plain(&Telnet::openrovalo1Started, "openrovalo1Started");
    plain(&Telnet::loggedIn, "loggedIn");
    plain(&Telnet::loggedOut, "loggedOut");
    plain(&Telnet::interpreterStopped, "interpreterStopped");
    QObject::connect(telnet, &Telnet::errorMessage, telnet,
                     [this](const QString& text) { events << QStringLiteral("errorMessage(%1)").arg(text); });
    QObject::connect(telnet, &Telnet::message, telnet,
                     [this](const QString& text) { events << QStringLiteral("message(%1)").arg(text); });
    QObject::connect(telnet, &Telnet::globalVariableReceived, telnet,
                     [this](const QString& name, const QString& value) {
                       events << QStringLiteral("globalVariableReceived(%1,%2)").arg(name, value);
                       variables << qMakePair(name, value);
                     });
    QObject::connect(telnet, &Telnet::interpreterVersionReceived, telnet,
                     [this](const tyk::core::Version& version) {
                       events << QStringLiteral("interpreterVersionReceived(%1)").arg(version.toQString());
                     });
  }
  QStringList events;
  // Name and value kept apart, since a comma in either would make the joined text in events
  // ambiguous.
  QList<QPair<QString, QString>> variables;
};

} // namespace telnettest

#endif
