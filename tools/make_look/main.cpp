// Writes every bitmap of the main window into a program folder.
//
//   make_look <program folder> [title name...]
//
// Writes images/<button><state>.bmp for each image button and state, images/main/<title
// name>.bmp for each title name ("videoconverter" when none is given), the profile picker's
// pictures (images/main/general/ and images/main/move/ for the categories, images/sub/general/
// and images/sub/move/ for the rows, images/main/<category>.bmp for the category icons) and the
// application icon videoconverter.png. Exit status: 0 written, 1 a file cannot be written, 2 wrong
// arguments.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <iostream>
#include <string_view>

#include "profiles/picker_panels.h"
#include "tools/make_look/app_icon.h"
#include "tools/make_look/button_face.h"
#include "tools/make_look/buttons.h"
#include "tools/make_look/picker_art.h"
#include "tools/make_look/title_image.h"

namespace {

/// `text` (UTF-8) as a QString.
QString toQString(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

/// A title name becomes a file name, so it may not leave the title folder.
bool isPlainName(const QString& name) {
  return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QStringLiteral(".") &&
         name != QStringLiteral("..");
}

/// Saves `image` to `path` in `format`; says so on stderr and returns false when it cannot.
bool save(const QImage& image, const QString& path, const char* format) {
  if (image.save(path, format)) return true;
  std::cerr << path.toStdString() << ": cannot write the image\n";
  return false;
}

/// The folders the pictures go to, below the program folder.
constexpr std::array<const char*, 5> kFolders{"images/main", "images/main/general",
                                              "images/main/move", "images/sub/general",
                                              "images/sub/move"};

/// Writes the pictures of the profile picker into `folder`.
bool writePicker(const QDir& folder) {
  bool written = true;
  const auto write = [&](const QImage& image, const QString& path) {
    written &= save(image, folder.filePath(path), "BMP");
  };
  for (const PickerCategory& category : pickerCategories()) {
    const QString name = toQString(category.bitmap);
    write(paintCategory(category.number, kCategoryColumnWidth, category.height, false),
          "images/main/general/" + name);
    write(paintCategory(category.number, kCategoryColumnWidth, category.height, true),
          "images/main/move/" + name);
    write(paintCategoryIcon(category.number),
          QStringLiteral("images/main/%1.bmp").arg(category.number));
  }
  write(paintPickerPlain(kCategoryColumnWidth, kCategoryFooterHeight, false),
        "images/main/general/" + toQString(kCategoryFooter) + ".bmp");
  int backdropWidth = 0;
  for (const PickerPanel& panel : pickerPanels()) {
    backdropWidth = std::max(backdropWidth, panel.width);
    for (const PickerRow& row : panel.rows) {
      const QString name = QStringLiteral("%1.bmp").arg(row.number);
      write(paintPickerRow(row.number, panel.width, row.height, false),
            "images/sub/general/" + name);
      write(paintPickerRow(row.number, panel.width, row.height, true), "images/sub/move/" + name);
    }
    if (!panel.link.name.empty()) {
      const bool forward = panel.link.target == "pl_video2" || panel.link.target == "pl_audio2";
      write(paintPageLink(panel.width, kStripHeight, forward),
            "images/sub/general/" + toQString(panel.link.name) + ".bmp");
    }
  }
  write(paintPickerPlain(backdropWidth, kCategoryColumnHeight, true),
        "images/sub/general/Image13.bmp");
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  // Painting needs fonts, not a screen: the tool runs the same on a build machine without one.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);

  QStringList arguments = application.arguments().mid(1);
  if (arguments.isEmpty()) {
    std::cerr << "usage: make_look <program folder> [title name...]\n";
    return 2;
  }
  const QDir folder(arguments.takeFirst());
  if (arguments.isEmpty()) arguments.append(QStringLiteral("videoconverter"));
  for (const QString& titleName : arguments) {
    if (!isPlainName(titleName)) {
      std::cerr << "make_look: '" << titleName.toStdString() << "' is not a file name\n";
      return 2;
    }
  }
  for (const char* subfolder : kFolders) {
    if (!folder.mkpath(QString::fromLatin1(subfolder))) {
      std::cerr << folder.path().toStdString() << ": cannot create " << subfolder << "\n";
      return 1;
    }
  }

  bool written = true;
  for (const ButtonDesign& design : buttonDesigns()) {
    for (const ButtonState state : kButtonStates) {
      const QString fileName = toQString(design.name) + toQString(stateSuffix(state)) + ".bmp";
      written &= save(paintButton(design, state), folder.filePath("images/" + fileName), "BMP");
    }
  }
  for (const QString& titleName : arguments) {
    written &= save(paintTitle(productName(titleName)),
                    folder.filePath("images/main/" + titleName + ".bmp"), "BMP");
  }
  written &= writePicker(folder);
  written &= save(paintAppIcon(), folder.filePath(QStringLiteral("videoconverter.png")), "PNG");
  return written ? 0 : 1;
}
