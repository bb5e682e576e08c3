#pragma once
// The unqualified name of a class ("AudioManager"), for objects named after their type.

#include <string>
#include <typeinfo>

namespace sg {

std::string UnqualifiedTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return UnqualifiedTypeName(typeid(T));
}

}  // namespace sg
