// Thrown by the Java bridge when a class cannot be opened or a field cannot be read; callers that
// need the value catch it.
#pragma once

#include <stdexcept>
#include <string>

namespace lakerace {

class JavaBridgeError : public std::runtime_error {
  public:
    explicit JavaBridgeError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace lakerace
