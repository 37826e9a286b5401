// A failure of the conversion run: its description names what failed and the
// file concerned, in words the user understands. The run shows it after
// "产出错误: " in the status line; the command-line converter prints it.
#pragma once

#include <stdexcept>
#include <string>

class Failure : public std::runtime_error {
 public:
  // description: UTF-8 text.
  explicit Failure(const std::string& description) : std::runtime_error(description) {}
};
