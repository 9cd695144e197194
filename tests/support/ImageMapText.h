// A font as the writer's text, for tests that compare fonts by their files.
#pragma once

#include <sstream>
#include <string>

#include "imagemap/ImageMap.h"

namespace dotsmith::testing {

inline std::string Written(const FontMap& font) {
    std::ostringstream out;
    WriteImageMap(out, font);
    return out.str();
}

}  // namespace dotsmith::testing
