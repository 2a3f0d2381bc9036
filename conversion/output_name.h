#pragma once

#include <functional>
#include <string>
#include <string_view>

/// The output folder for the text of `ed_output`: made absolute (the encoder runs in the
/// program folder, so a relative folder would mean another place to it) and ending in '/'.
/// Empty when the text is empty.
std::string outputFolderFromText(std::string_view text);

/// A row title made safe as a file name inside the output folder: path separators ('/' and
/// '\\') become '_', and a title that is empty, "." or ".." becomes "output".
std::string safeFileTitle(std::string_view title);

/// The title with its extension changed: the part from its last '.' is replaced by
/// `extension`, and a title without '.' gets `extension` appended.
std::string titleWithExtension(std::string_view title, std::string_view extension);

/// The first output path in `folder` (ending in '/') that `exists` reports free:
/// folder + title with the extension changed, then folder + title + "_" + n + extension for
/// n = 1, 2, 3 … with the title used whole. The title is made safe first.
std::string freeOutputPath(std::string_view folder, std::string_view title,
                           std::string_view extension,
                           const std::function<bool(const std::string& path)>& exists);

/// Whether anything, even a dangling link, already has this name.
bool pathTaken(const std::string& path);
