/*
 * Renames the subprograms, devices and chart steps of a project from known English example names
 * to the current language. A fixed table serves both as the list of names to look for and, through
 * QT_TRANSLATE_NOOP, as the source for the translation files. Each of the three passes looks a
 * name up with translated() and renames on a non-empty result, so a language without translations
 * leaves the project unchanged.
 */
#include "vantel/ExampleNames.h"

#include <vector>

#include <QCoreApplication>
#include <QString>

#include "morlin/device/model/DeviceInstance.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "tessil/XmlString.h"

namespace vantel {

namespace {

// Every step, subprogram and device name the installed examples use, for lupdate.
constexpr const char* const Names[] = {
    QT_TRANSLATE_NOOP("vantel::ExampleNames", "Accumulate"),
    QT_TRANSLATE_NOOP("vantel::ExampleNames", "Ahead"),
    QT_TRANSLATE_NOOP("vantel::ExampleNames", "Approach"),
    QT_TRANSLATE_NOOP("vantel::ExampleNames", "Average"),
    QT_TRANSLATE_NOOP("vantel::ExampleNames", "Back"),
    QT_TRANSLATE_NOOP("vantel::ExampleNames", "Back off"),
    QT_TRANSLATE_NOOP("vantel::ExampleNames", "Count"),
    QT_TRANSLATE_NOOP("vantel::ExampleNames", "Double"),
    QT_TRANSLATE_NOOP("vantel::ExampleNames", "Drive"),
    QT_TRANSLATE_NOOP("vantel::ExampleNames", "Finish"),
    QT_TRANSLATE_NOOP("vantel::ExampleNames", "Follow"),
    QT_TRANSLATE_NOOP("vantel::ExampleNames", "Forward"),
    QT_TRANSLATE_NOOP("vantel::ExampleNames", "Go"),
    QT_TRANSLATE_NOOP("vantel::ExampleNames", "Hold"),
    QT_TRANSLATE_NOOP("vantel::ExampleNames", "Left"),
    QT_TRANSLATE_NOOP("vantel::ExampleNames", "Listen"),
    QT_TRANSLATE_NOOP("vantel::ExampleNames", "Look away"),
    QT_TRANSLATE_NOOP("vantel::ExampleNames", "Right"),
    QT_TRANSLATE_NOOP("vantel::ExampleNames", "Robot"),
    QT_TRANSLATE_NOOP("vantel::ExampleNames", "Search"),
    QT_TRANSLATE_NOOP("vantel::ExampleNames", "Serve"),
    QT_TRANSLATE_NOOP("vantel::ExampleNames", "Show"),
    QT_TRANSLATE_NOOP("vantel::ExampleNames", "Start"),
    QT_TRANSLATE_NOOP("vantel::ExampleNames", "Stop"),
    QT_TRANSLATE_NOOP("vantel::ExampleNames", "Turn"),
};

// The translation of an example name; empty for any other name and where it stays the same.
QString translated(const std::string& name) {
  // The search compares whole names including letter case, so "Turn" is found, while "turn" or
  // "Turn 2" gives an empty text and is left alone.
  for (const char* const each : Names) {
    if (name == each) {
      const QString shown = QCoreApplication::translate("vantel::ExampleNames", each);
      // Without a translation, translate() gives the source text back; answering empty for it
      // keeps the caller from a rename that changes nothing and from reporting a change.
      return shown == QLatin1String(each) ? QString() : shown;
    }
  }
  return QString();
}

} // namespace

bool ExampleNames::translate(morlin::model::Project& project) {
  bool changed = false;
  // Collected first: a rename must not change what is being walked.
  std::vector<morlin::model::Project::SDFModelPtr> subprograms(project.getSDFModelsBegin(),
                                                               project.getSDFModelsEnd());
  for (const auto& subprogram : subprograms) {
    const QString name = translated(subprogram->getName().toStdString());
    if (!name.isEmpty()) {
      subprogram->setName(util::XmlString(name.toStdString()));
      changed = true;
    }
  }
  // The blocks of a device and the project file refer to the device itself, not to its name.
  std::vector<morlin::model::Project::DeviceInstancePtr> devices(project.getDeviceInstancesBegin(),
                                                                 project.getDeviceInstancesEnd());
  for (const auto& device : devices) {
    const QString name = translated(device->instanceName().toStdString());
    if (!name.isEmpty()) {
      device->setInstanceName(util::XmlString(name.toStdString()));
      changed = true;
    }
  }
  for (auto chart = project.getSFCModelsBegin(); chart != project.getSFCModelsEnd(); ++chart) {
    std::vector<morlin::model::Project::SFCSimplePtr> steps;
    // The list is filled before the first rename in this chart. The charts themselves are not
    // renamed, so the outer loop can walk them directly.
    morlin::sfc::Model::getSFCSimplesRec((*chart)->getRootItem(), steps, true);
    for (const auto& step : steps) {
      const QString name = translated(step->getName().toStdString());
      if (!name.isEmpty()) {
        step->setName(util::XmlString(name.toStdString()));
        changed = true;
      }
    }
  }
  // The main window saves a fresh example copy a second time only when this is true.
  return changed;
}

} // namespace vantel
