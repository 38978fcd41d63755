/*
 * Feeds a log pane from two sources: one answer fetched while the widget is being built, then the
 * text of each message of one role as it arrives. Language, history and connection changes leave
 * the log as it is.
 */
#include "RovaloZKDialog.h"

#include <QVBoxLayout>

#include "plugin/simulation/SimulationDirectExecRole.h"
#include "tyk/qt/log/View.h"

namespace rovalogui {

namespace {

const int QueryRole = 1012;
const int MessageRole = 1011;

} // namespace

RovaloZKDialog::RovaloZKDialog(plugin::gui::DeviceDelegate& delegate, QWidget* parent)
    : DeviceWidget(delegate, parent), _log(this, nullptr) {
  _log.view()->setObjectName(QStringLiteral("log"));
  _log.view()->setHelpLookup([this] { return helpAction(QStringLiteral("kyra")); });
  auto* const layout = new QVBoxLayout(this);
  layout->addWidget(_log.view());
  // Only a Qt text counts; an answer of any other kind reads as empty.
  const QString answer =
      simulationDirectExec(Variant(static_cast<SimulationDirectExecRole>(QueryRole)), Variant())
          .get<QString>();
  if (!answer.isEmpty()) {
    _log.post(answer);
  }
}

RovaloZKDialog::~RovaloZKDialog() = default;

// There is no emptiness check here, unlike in the constructor: a message of this role without a Qt
// text reaches the pane as an empty text.
void RovaloZKDialog::on_messageReceived(::plugin::plugin::DataRole role, const Variant& value) {
  if (role == MessageRole) {
    _log.post(value.get<QString>());
  }
}

void RovaloZKDialog::translate() {}

void RovaloZKDialog::update(const plugin::gui::DeviceHistoryBundle&) {}

void RovaloZKDialog::connected() {}

void RovaloZKDialog::disconnected() {}

} // namespace rovalogui
