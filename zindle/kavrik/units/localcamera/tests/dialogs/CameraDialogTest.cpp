// The local camera block's dialog, made by its GUI library as the editor makes it: empty until a
// refresh brings an image, then the newest frame fills the view in its own colours.
#include <dlfcn.h>

#include <memory>
#include <string>

#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "DialogHarness.h"
#include "plugin/gui/Interface.h"
#include "plugin/gui/UnitWidget.h"
#include "tyk/core/image/Image.h"
#include "tyk/qt/gui/widgets/ImageView.h"

namespace {

using blocktest::DialogHarness;
typedef tyk::core::variant::Variant Variant;

plugin::gui::Interface* library() {
  void* const handle = dlopen(VANTEL_BIN_DIR "/libblk_localcamera_gui.so", RTLD_NOW | RTLD_LOCAL);
  EXPECT_TRUE(handle) << dlerror();
  if (!handle) {
    return nullptr;
  }
  typedef void (*Entry)(plugin::gui::Interface*&);
  const auto entry = reinterpret_cast<Entry>(dlsym(handle, "pluginGuiInterface"));
  plugin::gui::Interface* object = nullptr;
  if (entry) {
    entry(object);
  }
  return object;
}

/// A 640 x 480 frame of one colour, stored as the camera delivers it (blue, green, red).
tyk::core::image::Image frame(unsigned char red, unsigned char green, unsigned char blue) {
  tyk::core::image::Image image(tyk::core::image::ImageInfo(640, 480, tyk::core::image::BGR));
  for (unsigned row = 0; row < 480; ++row) {
    unsigned char* line = image.data() + row * image.step();
    for (unsigned x = 0; x < 640; ++x) {
      line[3 * x] = blue;
      line[3 * x + 1] = green;
      line[3 * x + 2] = red;
    }
  }
  return image;
}

TEST(LocalCameraBlockDialog, ShowsTheNewestFrameInItsColours) {
  plugin::gui::Interface* const gui = library();
  ASSERT_TRUE(gui);
  DialogHarness harness;
  std::unique_ptr<plugin::gui::UnitWidget> dialog(
      gui->loadUnitWidget("TYK GmbH Local Camera", "dialog", harness.delegate(), false));
  ASSERT_TRUE(dialog);
  EXPECT_EQ(harness.delegate().outputDepths().at("image"), 1u);
  auto* const view = dialog->findChild<tyk::qt::gui::widgets::ImageView*>();
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->image().isNull());

  dialog->resize(660, 500);
  dialog->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get(), 5000));
  harness.update(*dialog, {}, {{"image", Variant(frame(10, 40, 200))}}, {});
  harness.update(*dialog, {}, {{"image", Variant(frame(220, 120, 30))}}, {});
  EXPECT_EQ(view->image().info().width, 640u);
  const QImage shown = view->grab().toImage();
  const QColor centre = shown.pixelColor(shown.width() / 2, shown.height() / 2);
  EXPECT_EQ(centre, QColor(220, 120, 30)) << centre.name().toStdString();
  EXPECT_TRUE(harness.writtenInputs().empty());
  EXPECT_TRUE(DialogHarness::screenshot(*dialog, BLOCK_DIALOG_ARTEFACTS, "local_camera_block"));
}

} // namespace
