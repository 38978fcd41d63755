// Each marker dialog library opened as the editor opens it: the system's plug-in information
// under "Imageprocessing", its dialog for exactly its type id and the kind "dialog", probes
// answered without building anything; and its German catalogue.
#include <dlfcn.h>

#include <string>

#include <QTranslator>

#include <gtest/gtest.h>

#include "DialogHarness.h"
#include "plugin/gui/Interface.h"
#include "plugin/gui/UnitDialog.h"

namespace {

using blocktest::DialogHarness;

// One dialog library: its file name without the "lib" prefix and ".so", and the type id it must
// answer to.
struct Library {
  const char* name;
  const char* typeId;
};

const Library libraries[] = {
    {"blk_imageprocessing_markerdetection_gui", "TYK GmbH Marker Detection"},
    {"blk_imageprocessing_calibration_gui", "TYK GmbH Calibration"},
    {"blk_imageprocessing_markerposition_gui", "TYK GmbH Marker Position"},
};

class MarkerGuiLibrary : public testing::TestWithParam<Library> {};

TEST_P(MarkerGuiLibrary, ServesItsDialogOnlyAndAnswersProbes) {
  const std::string path = std::string(VANTEL_BIN_DIR) + "/lib" + GetParam().name + ".so";
  // RTLD_NOW resolves all functions at once, so an undefined one fails here and not in the middle
  // of a test. RTLD_LOCAL keeps the symbols private, which matters because each library exports
  // the same entry name.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  // The entry returns nothing; it hands out the interface by setting the pointer passed by
  // reference.
  typedef void (*Entry)(plugin::gui::Interface*&);
  // Looked up by its plain name, so the library must export it with C linkage.
  const Entry entry = reinterpret_cast<Entry>(dlsym(library, "pluginGuiInterface"));
  ASSERT_NE(entry, nullptr);
  plugin::gui::Interface* interface = nullptr;
  entry(interface);
  ASSERT_NE(interface, nullptr);
  plugin::gui::Interface* again = nullptr;
  entry(again);
  EXPECT_EQ(again, interface) << "one interface object per library";
  EXPECT_STREQ(interface->info().vendor(), "TYK GmbH");
  EXPECT_STREQ(interface->info().name(), "Imageprocessing");
  EXPECT_STREQ(interface->info().publisherUrl(), "not specified");

  DialogHarness harness;
  // The last argument chooses between building the dialog (false) and only asking whether it could
  // be built (true).
  plugin::gui::UnitWidget* widget =
      interface->loadUnitWidget(GetParam().typeId, "dialog", harness.delegate(), false);
  ASSERT_NE(widget, nullptr);
  EXPECT_NE(dynamic_cast<plugin::gui::UnitDialog*>(widget), nullptr);
  delete widget;
  // A harness of its own, because building the real dialog above may have left calls in the first
  // one.
  DialogHarness probe;
  // The answer to a probe is only compared with null; it is not used or deleted as a widget.
  EXPECT_NE(interface->loadUnitWidget(GetParam().typeId, "dialog", probe.delegate(), true), nullptr);
  EXPECT_TRUE(probe.host().calls.empty()) << "a probe builds nothing";
  // The kind is matched exactly: a capital letter or an empty kind already gets null.
  for (const char* kind : {"schematic", "toolbar", "Dialog", ""}) {
    EXPECT_EQ(interface->loadUnitWidget(GetParam().typeId, kind, harness.delegate(), false), nullptr) << kind;
  }
  // Near misses of the type ids, such as one with a trailing space or without the vendor, followed
  // by the three real ids. Each library must refuse those of the other two; the condition below
  // skips its own.
  for (const char* other :
       {"TYK GmbH Marker", "TYK GmbH Marker Detection ", "Marker Detection", "TYK GmbH Segmenter",
        "TYK GmbH Marker Detection", "TYK GmbH Calibration", "TYK GmbH Marker Position"}) {
    if (std::string(other) != GetParam().typeId) {
      EXPECT_EQ(interface->loadUnitWidget(other, "dialog", harness.delegate(), false), nullptr) << other;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Libraries, MarkerGuiLibrary, testing::ValuesIn(libraries),
                         [](const testing::TestParamInfo<Library>& info) {
                           return std::string(info.param.name);
                         });

// The translator is asked directly and never installed, so the other tests keep their English
// texts. A text is found only under the context it was stored with, here the block's type id.
TEST(MarkerGuiCatalogues, TranslateInTheContextOfTheTypeId) {
  struct Case {
    const char* catalogue;
    const char* context;
    const char* source;
    const char* german;
  };
  // The row with %1 shows that the placeholder survives translation, since the number is filled in
  // afterwards.
  const Case cases[] = {
      {"blk_imageprocessing_markerdetection_gui_de", "TYK GmbH Marker Detection", "Show threshold image",
       "Schwellwertbild anzeigen"},
      {"blk_imageprocessing_markerdetection_gui_de", "TYK GmbH Marker Detection",
       "You can select up to %1 markers.", "Sie können bis zu %1 Marker auswählen."},
      {"blk_imageprocessing_calibration_gui_de", "TYK GmbH Calibration", "Load calibration(s)",
       "Kalibrierung(en) laden"},
      {"blk_imageprocessing_markerposition_gui_de", "TYK GmbH Marker Position", "Marker ID", "Marker-ID"},
  };
  for (const Case& c : cases) {
    QTranslator translator;
    ASSERT_TRUE(translator.load(c.catalogue, BLOCK_DIALOG_TRANSLATIONS)) << c.catalogue;
    // The expected text is decoded as UTF-8 because it may hold umlauts, as in "können".
    EXPECT_EQ(translator.translate(c.context, c.source), QString::fromUtf8(c.german)) << c.catalogue;
  }
}

} // namespace
