#ifndef TESSIL_LOADCANCELLATION_H
#define TESSIL_LOADCANCELLATION_H

#include "tessil/Exception.h"

namespace util {

/// Lets a program stop the reading of a large project part-way, for instance on an interrupt
/// signal: the XML parser asks the installed check at every element and the project reader between
/// units and connections; both leave with LoadCancelled when it answers true. Without a check (the
/// default) nothing is ever cancelled.
class LoadCancellation {
public:
  /// A plain function, so that it may read a flag that a signal handler sets.
  typedef bool (*Check)();

  /// Installs the check; null removes it.
  static void setCheck(Check check);
  /// Whether the installed check answers true.
  static bool cancelled();
  /// Throws LoadCancelled when the installed check answers true.
  static void throwIfCancelled();
};

/// The reading of a project was cancelled; the project is not made.
class LoadCancelled : public Exception {
public:
  LoadCancelled();
};

} // namespace util

#endif
