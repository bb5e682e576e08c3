/*
 * Turns a type_info into a readable class name without its enclosing scopes.
 */
#include "platform/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>

namespace sg {

std::string UnqualifiedTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangled text comes from malloc; freeing null does nothing.
    std::free(demangled);
    size_t templateStart = name.find('<');
    // Searching back from the first '<' turns sg::Box<sg::Item> into Box<sg::Item>.
    size_t scope = name.rfind("::", templateStart);
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace sg
