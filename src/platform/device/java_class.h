// A Java class opened through the platform's Java bridge. Destroying it releases the class
// handle, so a read that throws still releases it.
#pragma once

#include <string_view>

namespace lakerace {

class JavaClass {
  public:
    virtual ~JavaClass() = default;
    // Throws JavaBridgeError when the class has no such static int field or the read fails.
    virtual int get_static_int(std::string_view field) const = 0;
};

}  // namespace lakerace
