#ifndef PLUGIN_BENCH_GUIHOSTSTUB_H
#define PLUGIN_BENCH_GUIHOSTSTUB_H

#include "HostStub.h"
#include "plugin/gui/UnitCallback.h"

namespace plugin_bench {

/// The least an editor can do: keep the last written value, answer texts unchanged.
class GuiHostStub : public DataHostStub<plugin::gui::UnitCallback> {
public:
  QString trans(const QString& text) const override { return text; }
  QAction* helpAction(const QString&) const override { return nullptr; }
  QIcon icon() const override { return QIcon(); }
  QString currentLanguage() const override { return QString(); }
  QString basePath() const override { return QString(); }
};

} // namespace plugin_bench

#endif
