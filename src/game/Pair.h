#pragma once
// A plain record of two values.

#include <utility>

namespace sg {

template <class T, class U>
class Pair {
public:
    Pair() : First(), Second() {}
    Pair(T first, U second) : First(std::move(first)), Second(std::move(second)) {}

    T First;
    U Second;
};

}  // namespace sg
