/*
 * Feeds a dialog's log and matches lines from the device's state history to messages kept earlier,
 * so that they can appear translated. Both post overloads end in postShown, which cuts the text
 * before handing it to the document. keepPosted fills _posted, and postFromHistory searches and
 * empties it from the oldest end.
 */
#include "LogPane.h"

#include <algorithm>

#include "tyk/qt/log/Log.h"
#include "tyk/qt/log/View.h"
#include "tyk/qt/translation/MessageText.h"

namespace kavrik {
namespace devices {

LogPane::LogPane(QWidget* parent, std::function<QAction*()> help)
    : _document(new tyk::qt::log::Log(nullptr)), _view(new tyk::qt::log::View(parent)) {
  _view->setDocument(_document);
  _view->setHelpLookup(std::move(help));
}

LogPane::~LogPane() {
  // The view (a child of the dialog) may outlive this member; it then shows an empty document.
  delete _document;
}

void LogPane::post(const QString& text) { postShown(text); }

void LogPane::post(const tyk::core::Message& message, const QString& stamp) {
  postShown(stamp + (message.translatable() ? tyk::qt::translation::MessageText::shown(message)
                                            : QString::fromStdString(message.text())));
}

void LogPane::keepPosted(const tyk::core::Message& message) {
  if (!message.translatable()) {
    return;
  }
  _posted.push_back(message);
  while (_posted.size() > MadeKept) {
    _posted.pop_front();
  }
}

void LogPane::postFromHistory(const std::string& line) {
  const auto made = std::find_if(_posted.begin(), _posted.end(), [&line](const tyk::core::Message& message) {
    return message.english() == line;
  });
  if (made == _posted.end()) {
    // An unmatched line leaves the queue untouched, so later lines can still find their messages.
    post(QString::fromStdString(line));
    return;
  }
  post(*made);
  // With A, B and C kept, the line of B removes A and B and leaves C.
  _posted.erase(_posted.begin(), made + 1);
}

void LogPane::postShown(const QString& line) {
  if (line.size() <= MaxEntryLength) {
    _document->postLog(line, 255);
    return;
  }
  // 5000 units become 4096 plus the ellipsis, or 4095 plus the ellipsis when unit 4096 is a high
  // surrogate.
  int keep = MaxEntryLength;
  // Never between the two halves of a surrogate pair.
  if (line.at(keep - 1).isHighSurrogate()) {
    --keep;
  }
  _document->postLog(line.left(keep) + QChar(0x2026), 255);
}

} // namespace devices
} // namespace kavrik
