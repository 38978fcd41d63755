#pragma once

namespace morlin {
namespace model {
class Project;
} // namespace model
} // namespace morlin

namespace vantel {

/// The names of the installed examples' steps, subprograms and devices in the chosen language. File, Open
/// Example gives the user a fresh copy of an example, a project of the user's own: it carries
/// these names, while the installed files (and the interpreter's runs of them) keep the English
/// ones and a saved project keeps the names it was saved with.
class ExampleNames {
public:
  /// Renames every step, subprogram and device whose name is an example name to its translation,
  /// through the model's own renames (the steps keep their subprograms, the jumps their steps, the
  /// blocks their devices). Returns whether any name changed.
  static bool translate(morlin::model::Project& project);
};

} // namespace vantel
