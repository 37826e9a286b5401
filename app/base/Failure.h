// A failure of a conversion: its description names what failed and the file
// concerned, in words the user understands. The window shows it after
// "产出错误: " in the status line; the command-line converter prints it.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace lorvane {

// What a run reports when its text outgrows the largest string the program
// can make (std::length_error): a lack of memory, in the user's words.
inline constexpr char kTooMuchText[] = "内存不足：文本超出了本程序能容纳的大小";

class Failure : public std::runtime_error {
 public:
  // description: UTF-8 text.
  explicit Failure(const std::string& description) : std::runtime_error(description) {}
};

// The one description of any failure, in UTF-8: a Failure's own, a lack of
// memory in the user's words, anything else as an internal error.
std::string DescribeFailure(std::exception_ptr failure);

}  // namespace lorvane
