
/*
 * Checks that an image can be viewed through an OpenCV IplImage header which points at the image's
 * own pixels, so the view depends on the image's storage and carries its padded row length.
 */
#include <gtest/gtest.h>
#include <opencv2/core/core_c.h>

#include "tyk/core/Exception.h"
#include "tyk/core/image/Image.h"
#include "tyk/core/image/ImageInfo.h"
#include "tyk/core/image/OpenCV.h"

using namespace tyk::core;
using namespace tyk::core::image;

TEST(OpenCVViewTest, LendsThePixelsWithoutCopying) {
  const Image image(ImageInfo(10, 5, Gray));
  const image::OpenCV view(image);
  const IplImage* header = view;
  ASSERT_NE(nullptr, header);
  EXPECT_EQ(10, header->width);
  EXPECT_EQ(5, header->height);
  EXPECT_EQ(1, header->nChannels);
  EXPECT_EQ(IPL_DEPTH_8U, header->depth);
  EXPECT_EQ(12, header->widthStep);
  // The size counts padding: 5 rows of 12 bytes, not 5 * 10.
  EXPECT_EQ(60, header->imageSize);
  EXPECT_EQ(image.constData_s(), header->imageData);
  EXPECT_EQ(image.constData_s(), header->imageDataOrigin);

  const Image color(ImageInfo(7, 3, BGRA));
  const image::OpenCV colorView(color);
  EXPECT_EQ(4, static_cast<IplImage*>(colorView)->nChannels);
  EXPECT_EQ(28, static_cast<IplImage*>(colorView)->widthStep);

  // A null image has no pixels to lend, so creating the view throws.
  EXPECT_THROW(image::OpenCV{Image()}, Exception);
}
