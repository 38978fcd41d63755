#ifndef PLUGIN_BENCH_GUIHOSTSTUB_H
#define PLUGIN_BENCH_GUIHOSTSTUB_H

#include "plugin/gui/UnitCallback.h"

namespace plugin_bench {

/// The least an editor can do: keep the last written value, answer texts unchanged.
class GuiHostStub : public plugin::gui::UnitCallback {
public:
  Variant readInput(const char*) const override { return value; }
  void writeInput(const char*, const Variant& v) override { value = v; }
  Variant getInputProperty(const char*, const char*) const override { return value; }
  bool setInputProperty(const char*, const char*, const Variant&) override { return true; }
  Variant readOutput(const char*) const override { return value; }
  void writeOutput(const char*, const Variant& v) override { value = v; }
  Variant getOutputProperty(const char*, const char*) const override { return value; }
  bool setOutputProperty(const char*, const char*, const Variant&) override { return true; }
  Variant readStateVariable(const char*) const override { return value; }
  void writeStateVariable(const char*, const Variant& v) override { value = v; }
  Variant getStateVariableProperty(const char*, const char*) const override { return value; }
  bool setStateVariableProperty(const char*, const char*, const Variant&) override { return true; }
  Variant readConfigVariable(const char*) const override { return value; }
  void writeConfigVariable(const char*, const Variant& v) override { value = v; }
  Variant getConfigVariableProperty(const char*, const char*) const override { return value; }
  bool setConfigVariableProperty(const char*, const char*, const Variant&) override { return true; }
  void beginTransaction(const QString&) override {}
  void endTransaction() override {}
  void setValueChangedAsync() override {}
  QString trans(const QString& text) const override { return text; }
  QAction* helpAction(const QString&) const override { return nullptr; }
  QIcon icon() const override { return QIcon(); }
  QString currentLanguage() const override { return QString(); }
  QString basePath() const override { return QString(); }

  Variant value = Variant(1.0f);
};

} // namespace plugin_bench

#endif
