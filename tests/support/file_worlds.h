#pragma once

#include <expected>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "model/problem.h"
#include "platform/files.h"
#include "platform/system_files.h"
#include "platform/utf8_path.h"
#include "tests/support/fake_files.h"
#include "tests/support/test_env.h"

/// A file system to test with, and the means to lay out what a case starts from: the disk, or
/// the in-memory fake the window core's tests run on, so one table of cases shows that the
/// fake answers as the disk does.
class FileWorld {
 public:
  virtual ~FileWorld() = default;
  virtual Files& files() = 0;
  /// An existing, empty folder to work in, ending in '/'.
  virtual std::string root() const = 0;
  virtual void addFile(const std::string& path, uint64_t size) = 0;
  virtual void addFolder(const std::string& path) = 0;
};

class DiskFileWorld : public FileWorld {
 public:
  Files& files() override { return files_; }
  std::string root() const override { return utf8FromPath(folder_.path()) + "/"; }
  void addFile(const std::string& path, uint64_t size) override {
    std::filesystem::create_directories(pathFromUtf8(path).parent_path());
    std::ofstream(pathFromUtf8(path)) << std::string(size, 'x');
  }
  void addFolder(const std::string& path) override {
    std::filesystem::create_directories(pathFromUtf8(path));
  }

 private:
  TempFolder folder_;
  SystemFiles files_;
};

class FakeFileWorld : public FileWorld {
 public:
  FakeFileWorld() { fake.addFolder(root()); }
  Files& files() override { return fake; }
  std::string root() const override { return "/home/user/work/"; }
  void addFile(const std::string& path, uint64_t size) override { fake.addFile(path, size); }
  void addFolder(const std::string& path) override { fake.addFolder(path); }

  FakeFiles fake;
};

/// The text of a call's problem, or "succeeded".
template <typename T>
std::string errorOf(const std::expected<T, Problem>& result) {
  return result ? "succeeded" : problemText(result.error());
}
