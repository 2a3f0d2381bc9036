#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/path_text.h"

/// A file system held in memory that answers as a POSIX one does, with the same reasons:
/// folders, files, things that are neither (a pipe), files that cannot be read, folders in
/// which nothing can be made or removed, names too long for a folder entry, and a scripted
/// failure per path. Names are absolute paths; any byte but '/' may be in a name (nor '\\' on
/// Windows, where a path may start with a drive).
class FakeFiles : public Files {
 public:
  FakeFiles() { nodes_["/"] = Node{FileKind::Folder, 0, true, true}; }

  /// Every call on `path` itself (not on names below it) fails with this reason, as a disk
  /// error would.
  std::map<std::string, std::string> failures;

  /// A file of `size` bytes at `path`, with every missing folder above it.
  void addFile(const std::string& path, uint64_t size = 0) { add(path, FileKind::File, size); }
  /// A folder at `path`, with every missing folder above it.
  void addFolder(const std::string& path) { add(path, FileKind::Folder, 0); }
  /// Something that is neither a file nor a folder (a pipe, a device).
  void addOther(const std::string& path) { add(path, FileKind::Other, 0); }
  /// The file may no longer be opened for reading.
  void makeUnreadable(const std::string& path) { nodes_.at(normal(path)).readable = false; }
  /// Nothing can be made in or removed from the folder any more.
  void makeReadOnly(const std::string& folder) { nodes_.at(normal(folder)).writable = false; }
  /// The file now holds `size` bytes, as a program writing it would leave it.
  void resize(const std::string& path, uint64_t size) { nodes_.at(normal(path)).size = size; }

  /// Copies the names, kinds and sizes of a folder tree on the disk under the same names.
  void mirror(const std::string& realFolder) {
    addFolder(realFolder);
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(realFolder, error)) {
      // Named with '/' between levels, as the fake's own paths are, on every system.
      const std::u8string generic = entry.path().generic_u8string();
      const std::string path(generic.begin(), generic.end());
      if (entry.is_directory(error)) {
        addFolder(path);
      } else if (entry.is_regular_file(error)) {
        addFile(path, entry.file_size(error));
      } else {
        addOther(path);
      }
    }
  }

  /// The size of the file at `path`, or nothing when no file has that name.
  std::optional<uint64_t> sizeOf(const std::string& path) const {
    const auto found = nodes_.find(normal(path));
    if (found == nodes_.end() || found->second.kind != FileKind::File) return std::nullopt;
    return found->second.size;
  }

  std::expected<FileStatus, Problem> stat(const std::string& path) override {
    const std::string name = normal(path);
    if (auto reached = reach(name); !reached)
      return std::unexpected(Problem{path, reached.error()});
    const auto found = nodes_.find(name);
    if (found == nodes_.end()) return std::unexpected(Problem{path, kMissing});
    const Node& node = found->second;
    return FileStatus{node.kind, node.kind == FileKind::File ? node.size : 0, node.readable};
  }

  bool exists(const std::string& path) override {
    const std::string name = normal(path);
    return reach(name) && nodes_.contains(name);
  }

  std::expected<void, Problem> makeFolders(const std::string& folder) override {
    const std::string name = normal(folder);
    for (size_t slash = name.find('/', 1);; slash = name.find('/', slash + 1)) {
      const std::string level = name.substr(0, slash);
      const auto found = nodes_.find(level);
      if (found != nodes_.end() && !failures.contains(level)) {
        if (found->second.kind != FileKind::Folder)
          return std::unexpected(Problem{"", level + " is a file, not a folder"});
      } else if (const auto made = makeEntry(level, FileKind::Folder); !made) {
        return std::unexpected(Problem{level, "cannot make the folder (" + made.error() + ")"});
      }
      if (slash == std::string::npos) return {};
    }
  }

  std::expected<bool, Problem> createExclusive(const std::string& path) override {
    const std::string name = normal(path);
    if (nodes_.contains(name) && !failures.contains(name) && reach(name)) return false;
    if (const auto made = makeEntry(name, FileKind::File); !made)
      return std::unexpected(Problem{path, "cannot create the file (" + made.error() + ")"});
    return true;
  }

  std::expected<void, Problem> remove(const std::string& path) override {
    const std::string name = normal(path);
    const auto removable = [&]() -> std::expected<void, std::string> {
      if (auto reached = reach(name); !reached) return reached;
      const auto found = nodes_.find(name);
      if (found == nodes_.end()) return std::unexpected(kMissing);
      if (!nodes_.at(parentOf(name)).writable) return std::unexpected(kDenied);
      if (found->second.kind == FileKind::Folder && !childrenOf(name).empty())
        return std::unexpected(std::string("Directory not empty"));
      return {};
    }();
    if (!removable)
      return std::unexpected(Problem{path, "cannot remove it (" + removable.error() + ")"});
    nodes_.erase(name);
    return {};
  }

  std::expected<std::vector<std::string>, Problem> list(const std::string& folder) override {
    const std::string name = normal(folder);
    const auto listable = [&]() -> std::expected<void, std::string> {
      if (auto reached = reach(name); !reached) return reached;
      const auto found = nodes_.find(name);
      if (found == nodes_.end()) return std::unexpected(kMissing);
      if (found->second.kind != FileKind::Folder) return std::unexpected(kNotFolder);
      return {};
    }();
    if (!listable)
      return std::unexpected(Problem{folder, "cannot list it (" + listable.error() + ")"});
    return childrenOf(name);
  }

 private:
  struct Node {
    FileKind kind = FileKind::File;
    uint64_t size = 0;
    bool readable = true;
    bool writable = true;  ///< for a folder: entries may be made in it and removed from it
  };

  inline static const std::string kMissing = "No such file or directory";
  inline static const std::string kNotFolder = "Not a directory";
  inline static const std::string kDenied = "Permission denied";
  /// The longest name of one folder entry, in bytes.
  static constexpr size_t kLongestName = 255;

  /// `path` with repeated and trailing '/' dropped (the root stays "/"). On Windows '\'
  /// separates too, and a drive is the first level below the root: "C:\x" is "/C:/x".
  static std::string normal(const std::string& path) {
    const bool drive = isPathSeparator('\\') && path.size() >= 2 && path[1] == ':';
    std::string name = drive ? "/" : "";
    for (const char given : path) {
      const char c = isPathSeparator(given) ? '/' : given;
      if (c != '/' || name.empty() || name.back() != '/') name += c;
    }
    if (name.size() > 1 && name.back() == '/') name.pop_back();
    return name;
  }

  static std::string parentOf(const std::string& name) {
    const size_t slash = name.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : name.substr(0, slash);
  }

  /// Whether a lookup of `name` gets as far as its last part: every level above it is a
  /// folder and no part is longer than a folder entry may be.
  std::expected<void, std::string> reach(const std::string& name) const {
    if (const auto failed = failures.find(name); failed != failures.end())
      return std::unexpected(failed->second);
    if (!name.starts_with('/')) return std::unexpected(kMissing);  // only absolute names exist
    size_t start = 1;
    for (size_t slash = name.find('/', 1);; slash = name.find('/', slash + 1)) {
      const size_t end = slash == std::string::npos ? name.size() : slash;
      if (end - start > kLongestName) return std::unexpected(std::string("File name too long"));
      if (slash == std::string::npos) return {};
      const auto level = nodes_.find(name.substr(0, slash));
      if (level == nodes_.end()) return std::unexpected(kMissing);
      if (level->second.kind != FileKind::Folder) return std::unexpected(kNotFolder);
      start = slash + 1;
    }
  }

  /// Makes the entry `name`, which does not exist yet, in its folder.
  std::expected<void, std::string> makeEntry(const std::string& name, FileKind kind) {
    if (auto reached = reach(name); !reached) return reached;
    if (!nodes_.at(parentOf(name)).writable) return std::unexpected(kDenied);
    nodes_[name] = Node{kind, 0, true, true};
    return {};
  }

  void add(const std::string& path, FileKind kind, uint64_t size) {
    const std::string name = normal(path);
    for (size_t slash = name.find('/', 1); slash != std::string::npos;
         slash = name.find('/', slash + 1)) {
      nodes_.try_emplace(name.substr(0, slash), Node{FileKind::Folder, 0, true, true});
    }
    nodes_[name] = Node{kind, size, true, true};
  }

  std::vector<std::string> childrenOf(const std::string& folder) const {
    const std::string prefix = folder == "/" ? "/" : folder + "/";
    std::vector<std::string> names;
    for (auto it = nodes_.lower_bound(prefix); it != nodes_.end() && it->first.starts_with(prefix);
         ++it) {
      const std::string rest = it->first.substr(prefix.size());
      if (!rest.empty() && rest.find('/') == std::string::npos) names.push_back(rest);
    }
    return names;
  }

  std::map<std::string, Node> nodes_;
};
