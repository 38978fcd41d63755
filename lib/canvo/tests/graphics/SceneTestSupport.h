#ifndef CANVO_TESTS_GRAPHICS_SCENETESTSUPPORT_H
#define CANVO_TESTS_GRAPHICS_SCENETESTSUPPORT_H

#include <string>
#include <vector>

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QTest>

#include "tessil/Log.h"

namespace scenetest {

/// Collects the lines written to the process-wide log while it lives.
class LogCapture {
public:
  LogCapture() {
    _id = tessil::Log::registerReceiver(
        [this](tessil::Log::LogMessageVerbosity, const std::string& text) { lines.push_back(text); },
        tessil::Log::VerbosityDebug);
  }
  ~LogCapture() { tessil::Log::unregisterReceiver(_id); }
  bool contains(const std::string& text) const {
    for (const auto& line : lines) {
      if (line.find(text) != std::string::npos) {
        return true;
      }
    }
    return false;
  }
  std::vector<std::string> lines;

private:
  tessil::Log::ReceiverId _id;
};

/// A scene shown in an active window, so that items get the keyboard focus.
struct ShownScene {
  ShownScene() : view(&scene) {
    scene.setSceneRect(0, 0, 400, 300);
    view.resize(420, 320);
    view.show();
    view.activateWindow();
    ok = QTest::qWaitForWindowActive(&view, 5000);
  }
  QGraphicsScene scene;
  QGraphicsView view;
  bool ok = false;
};

} // namespace scenetest

#endif
