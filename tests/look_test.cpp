// The staged bitmaps of the main window: each image button has its three state bitmaps at the
// size its place in the window expects, the states can be told apart, and the title image and
// the application icon are there.

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "profiles/picker_panels.h"
#include "tests/support/test_env.h"

namespace {

/// An image button and the size of its bitmaps.
struct ExpectedButton {
  const char* name;
  int width;
  int height;
};

constexpr std::array<ExpectedButton, 17> kButtons{{
    {"bt_dvdopen", 72, 56},
    {"bt_ifo", 72, 56},
    {"bt_remove", 72, 56},
    {"bt_clear", 72, 56},
    {"bt_chapte", 72, 56},
    {"bt_start", 112, 56},
    {"bt_pause", 56, 56},
    {"bt_continue", 56, 56},
    {"Bt_Convertstop", 56, 56},
    {"bt_play", 40, 32},
    {"bt_playstop", 40, 32},
    {"bt_next", 40, 32},
    {"bt_back", 40, 32},
    {"bt_cut", 40, 32},
    {"bt_images", 40, 32},
    {"bt_set", 32, 32},
    {"bt_web", 32, 32},
}};

/// The file name endings of the normal, mouse-over and disabled bitmaps.
constexpr std::array<const char*, 3> kStateSuffixes{"", "on", "D"};

/// Bits per pixel from a BMP file's header, or 0 when the header cannot be read.
int bmpBitsPerPixel(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::array<unsigned char, 30> header{};
  if (!file.read(reinterpret_cast<char*>(header.data()), header.size())) return 0;
  return header[28] | header[29] << 8;
}

QImage loadImage(const std::string& path) {
  return QImage(QString::fromStdString(path));
}

TEST(LookTest, EveryButtonHasThreeDistinctBitmapsOfItsSize) {
  for (const ExpectedButton& button : kButtons) {
    SCOPED_TRACE(button.name);
    std::array<QImage, kStateSuffixes.size()> states;
    for (std::size_t state = 0; state < states.size(); ++state) {
      const std::string path =
          stagedProgramFolder() + "images/" + button.name + kStateSuffixes[state] + ".bmp";
      EXPECT_EQ(bmpBitsPerPixel(path), 24) << path;
      states[state] = loadImage(path);
      ASSERT_FALSE(states[state].isNull()) << path << " does not load";
      EXPECT_EQ(states[state].width(), button.width) << path;
      EXPECT_EQ(states[state].height(), button.height) << path;
    }
    EXPECT_TRUE(states[0] != states[1]) << "normal and mouse-over bitmaps are the same";
    EXPECT_TRUE(states[0] != states[2]) << "normal and disabled bitmaps are the same";
    EXPECT_TRUE(states[1] != states[2]) << "mouse-over and disabled bitmaps are the same";
  }
}

TEST(LookTest, TitleImageAndIconHaveTheirSizes) {
  struct ExpectedImage {
    const char* path;  ///< below the program folder
    int width;
    int height;
    bool transparent;  ///< whether the image keeps an alpha channel
  };
  constexpr std::array<ExpectedImage, 2> kImages{{
      {"images/main/videoconverter.bmp", 200, 30, false},
      {"videoconverter.png", 256, 256, true},
  }};
  for (const ExpectedImage& expected : kImages) {
    SCOPED_TRACE(expected.path);
    const QImage image = loadImage(stagedProgramFolder() + expected.path);
    ASSERT_FALSE(image.isNull()) << "does not load";
    EXPECT_EQ(image.width(), expected.width);
    EXPECT_EQ(image.height(), expected.height);
    EXPECT_EQ(image.hasAlphaChannel(), expected.transparent);
  }
}

/// Whether the right margin of a row's face holds only its background: a label that runs
/// into it has been clipped or squeezed against the edge.
bool rightMarginIsClear(const QImage& image, int faceHeight) {
  constexpr int kMargin = 6;
  const QRgb background = image.pixel(image.width() - 1, 1);
  for (int y = 1; y < faceHeight - 1; ++y) {
    for (int x = image.width() - kMargin; x < image.width(); ++x) {
      if (image.pixel(x, y) != background) return false;
    }
  }
  return true;
}

TEST(LookTest, PickerRowsHaveTheirSizesDistinctHighlightsAndUnclippedLabels) {
  const std::string images = stagedProgramFolder() + "images/";
  for (const PickerPanel& panel : pickerPanels()) {
    for (const PickerRow& row : panel.rows) {
      SCOPED_TRACE(row.number);
      const std::string name = std::to_string(row.number) + ".bmp";
      const QImage normal = loadImage(images + "sub/general/" + name);
      const QImage highlighted = loadImage(images + "sub/move/" + name);
      ASSERT_FALSE(normal.isNull() || highlighted.isNull());
      EXPECT_EQ(normal.size(), QSize(panel.width, row.height));
      EXPECT_EQ(highlighted.size(), normal.size());
      if (row.role != RowRole::Profile && row.role != RowRole::Group) continue;
      EXPECT_TRUE(normal != highlighted);
      if (row.role == RowRole::Profile) {
        EXPECT_TRUE(rightMarginIsClear(normal, std::min(row.height, 48)));
      }
    }
  }
}

TEST(LookTest, CategoryPicturesAndIconsHaveTheirSizes) {
  const std::string images = stagedProgramFolder() + "images/main/";
  for (const PickerCategory& category : pickerCategories()) {
    SCOPED_TRACE(category.number);
    const std::string name(category.bitmap);
    const QImage normal = loadImage(images + "general/" + name);
    const QImage highlighted = loadImage(images + "move/" + name);
    EXPECT_EQ(normal.size(), QSize(kCategoryColumnWidth, category.height));
    EXPECT_EQ(highlighted.size(), normal.size());
    EXPECT_TRUE(normal != highlighted);
    EXPECT_EQ(loadImage(images + std::to_string(category.number) + ".bmp").size(), QSize(48, 48));
  }
}

TEST(LookTest, EveryEditionLinkHasItsTitleImage) {
  int editions = 0;
  for (const auto& entry : std::filesystem::directory_iterator(stagedProgramFolder())) {
    if (!entry.is_symlink() || std::filesystem::read_symlink(entry.path()) != "videoconverter") {
      continue;
    }
    ++editions;
    const std::string title =
        stagedProgramFolder() + "images/main/" + entry.path().filename().string() + ".bmp";
    EXPECT_EQ(loadImage(title).size(), QSize(200, 30)) << title;
  }
  EXPECT_GE(editions, 3);
}

}  // namespace
