#pragma once
// Type names as records carry them, compared without their libraries.
//
// A generic runtime type names its arguments with their libraries:
//   System.Collections.Generic.List`1[[ArenaData, Dashline, Version=1.0.0.0, ...]]
// Another writer of the same data names a different library, so the readers compare the
// normalized form, with every library qualification dropped:
//   System.Collections.Generic.List`1[[ArenaData]]

#include <string>
#include <string_view>

namespace platform::serial {

class TypeName {
  public:
    // The name without library qualifications; empty when the brackets do not balance or
    // nest deeper than 32.
    static std::string Normalize(std::string_view name);
};

}  // namespace platform::serial
