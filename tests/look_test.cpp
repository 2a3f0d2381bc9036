// The staged bitmaps of the main window: each image button has its three state bitmaps at the
// size its place in the window expects, the states can be told apart, and the title image and
// the application icon are there.

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <array>
#include <fstream>
#include <string>

#include "tests/support/test_env.h"

namespace {

/// An image button and the size of its bitmaps.
struct ExpectedButton {
  const char* name;
  int width;
  int height;
};

constexpr std::array<ExpectedButton, 16> kButtons{{
    {"bt_dvdopen", 72, 56},
    {"bt_ifo", 72, 56},
    {"bt_remove", 72, 56},
    {"bt_clear", 72, 56},
    {"bt_chapte", 72, 56},
    {"bt_start", 112, 56},
    {"bt_pause", 56, 56},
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

}  // namespace
