#ifndef TYK_QT_TESTS_LOG_LOGTESTSUPPORT_H
#define TYK_QT_TESTS_LOG_LOGTESTSUPPORT_H

#include <QCoreApplication>
#include <QStringList>
#include <QTextBlock>

#include "tyk/qt/log/Log.h"

namespace tyk {
namespace qt {
namespace tests {

using log::Log;

/// The texts of the document's blocks, the first (empty until trimmed) one included.
inline QStringList blocksOf(const log::Log& document) {
  QStringList blocks;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    blocks << block.text();
  }
  return blocks;
}

/// Delivers the lines posted so far.
inline void deliverPosted() {
  QCoreApplication::sendPostedEvents(nullptr, log::Log::MessageReceivedEvent::EventType);
}

} // namespace tests
} // namespace qt
} // namespace tyk

#endif
