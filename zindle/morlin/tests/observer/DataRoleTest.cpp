/*
 * Pins the integer value of the listed DataRole enumerators, and the enum's size, against literals
 * written out by hand, so that inserting, removing or reordering an enumerator fails here even
 * though the library itself would still compile.
 */
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "morlin/observer/DataRole.h"

namespace {

using namespace morlin::observer;

// The numbers are shared with separately built observers; a renumbering breaks them silently.
TEST(DataRole, EveryNameKeepsItsNumber) {
  // The numbers are spelled out rather than taken from the row's position, because the two differ
  // at the end: REGISTRY_CHANGED is 55 and the next row, PROTECTION_CHANGED, is 57. A role added
  // to the enum is not checked until it gets a row here.
  const std::vector<std::pair<DataRole, int>> roles = {
      {PROGRAM_ADDED, 0},
      {PROGRAM_REMOVED, 1},
      {SDF_PROGRAM_CREATED, 2},
      {DEVICE_ADDED, 3},
      {DEVICE_REMOVED, 4},
      {DEVICE_CONNECTED, 5},
      {DEVICE_DISCONNECTED, 6},
      {DEVICE_MESSAGE, 7},
      {DEVICE_RENAMED, 8},
      {VARIANT_ADDED, 9},
      {VARIANT_REMOVED, 10},
      {VARIANT_RENAMED, 11},
      {VARIANT_USE_COUNT_CHANGED, 12},
      {DEVICE_PLUGGED_IN, 13},
      {DEVICE_UNPLUGGED, 14},
      {GLOBAL_VARIABLE_ADDED, 15},
      {GLOBAL_VARIABLE_REMOVED, 16},
      {GLOBAL_VARIABLE_RENAMED, 17},
      {PROGRAM_CHANGED, 18},
      {GRAPH_ELEMENT_ADDED, 19},
      {GRAPH_ELEMENT_REMOVED, 20},
      {ACTOR_RENAMED, 21},
      {DELAY_CHANGED, 22},
      {SCHEDULE_CHANGED, 23},
      {CONNECTOR_DESCRIPTION_CHANGED, 24},
      {CONNECTOR_SIDE_CHANGED, 25},
      {CONNECTOR_CHANNEL_CHANGED, 26},
      {CONNECTOR_DISPLAY_CHANGED, 27},
      {EDGE_ATTACHED, 28},
      {EDGE_DETACHED, 29},
      {VALUE_CHANGED, 30},
      {VALUE_WRITTEN, 31},
      {PROPERTY_CHANGED, 32},
      {TYPE_CHANGED, 33},
      {ITEM_INSERTED_AFTER, 34},
      {ITEM_INSERTED_BEFORE, 35},
      {ITEM_INSERTED, 36},
      {ITEM_REMOVED, 37},
      {STEP_PROGRAM_CHANGED, 38},
      {STEP_PROGRAM_ASSIGNED, 39},
      {GUARD_CHANGED, 40},
      {BRANCH_ADDED, 41},
      {BRANCH_REMOVED, 42},
      {JUMP_DESTINATION_CHANGED, 43},
      {ROOT_ITEM_CHANGED, 44},
      {STEP_ACTIVATED, 45},
      {STEP_DEACTIVATED, 46},
      {PROGRAM_STARTED, 47},
      {PROGRAM_STOPPED, 48},
      {EXECUTION_SESSION_CHANGED, 49},
      {HISTORY_POLLED, 50},
      {VALUE_HISTORY, 51},
      {GUI_DELEGATE_CHANGED, 52},
      {EXECUTION_STATE_CHANGED, 53},
      {NAME_CHANGED, 54},
      {REGISTRY_CHANGED, 55},
      {PROTECTION_CHANGED, 57},
  };
  // EXPECT_EQ lets the loop run on, so one shifted enumerator shows up together with the roles
  // behind it that moved along.
  for (const auto& role : roles) {
    EXPECT_EQ(role.second, static_cast<int>(role.first));
  }
  // Checked by the compiler, so a change of the underlying type stops the build before a test
  // runs.
  static_assert(sizeof(DataRole) == 4, "the role crosses library boundaries as a 32-bit value");
}

} // namespace
