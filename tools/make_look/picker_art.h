#pragma once

#include <QImage>

// The pictures of the profile picker: category pictures, profile buttons, page links, the
// backdrop and the category icons. Every picture exists in a normal and, where the mouse
// highlights it, a highlighted look.

/// The category picture of category `number` (1..13) at `width` x `height`.
QImage paintCategory(int number, int width, int height, bool highlighted);

/// The row picture of button `number` at `width` x `height`: a profile's name and extension,
/// a group button's label, or the plain face of a blank row or filler.
QImage paintPickerRow(int number, int width, int height, bool highlighted);

/// A plain picture in the picker's colours (footer, backdrop), with an outline when `framed`.
QImage paintPickerPlain(int width, int height, bool framed);

/// A page link of the bottom strip, pointing forward or back.
QImage paintPageLink(int width, int height, bool forward);

/// The 48 x 48 icon of category `number` shown beside the selected profile.
QImage paintCategoryIcon(int number);
