#pragma once
// The plain class name of a type ("GameMgr" for game::GameMgr), as singletons name their objects.

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

namespace game {

template <class T>
std::string TypeName() {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(T).name();
    std::free(demangled);
    if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
    return name;
}

}  // namespace game
