#pragma once
// Whole numbers in Portuguese words, as a grown-up reads them: 23 -> "vinte e três".

#include <string>

namespace cid {

class NumberWords {
public:
    // 0..999; other numbers are written in digits.
    static std::string Of(int n);
};

}  // namespace cid
