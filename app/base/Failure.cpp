/*
 * Describes any captured failure in UTF-8 by rethrowing it; catch order matters, since Failure and
 * std::length_error also derive from std::exception.
 */
#include "Failure.h"

#include <new>

namespace lorvane {

std::string DescribeFailure(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const Failure& known) {
    return known.what();
  } catch (const std::bad_alloc&) {
    return "内存不足";
  } catch (const std::length_error&) {
    return kTooMuchText;
  } catch (const std::exception& other) {
    return std::string("内部错误：") + other.what();
  } catch (...) {
    return "内部错误";
  }
}

}  // namespace lorvane
