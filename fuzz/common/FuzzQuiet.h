#ifndef FUZZ_COMMON_FUZZQUIET_H
#define FUZZ_COMMON_FUZZQUIET_H

#include <QtGlobal>

// Readers that report through Qt log what they refuse; a fuzz run would drown in those lines.
inline void fuzzQuiet() {
  static const bool installed = [] {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return true;
  }();
  (void)installed;
}

#endif
