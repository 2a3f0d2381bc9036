#pragma once

#include <string>

/// The answer to a question box.
enum class Answer { Yes, No };

/// Modal message boxes. The core never shows UI itself; it asks this seam.
class Prompter {
 public:
  virtual ~Prompter() = default;
  virtual void warning(const std::string& text) = 0;      ///< warning, one OK button
  virtual void information(const std::string& text) = 0;  ///< information, one OK button
  virtual void error(const std::string& text) = 0;        ///< the application's error box
  virtual Answer confirm(const std::string& text) = 0;    ///< confirmation, Yes and No
  virtual Answer question(const std::string& text) = 0;   ///< information, Yes and No
};
