#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <array>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "platform/Application.h"
#include "platform/gtk/Glue.h"

namespace platform {
namespace {

// By the time an exception is caught its stack is unwound, so it is recorded at each throw.
thread_local std::array<void*, 24> throwStack;
thread_local int throwStackDepth = 0;

std::string Demangle(const char* name) {
    const Owned<char, std::free> plain(abi::__cxa_demangle(name, nullptr, nullptr, nullptr));
    return plain ? plain.get() : name;
}

std::string DescribeFrame(void* address) {
    Dl_info info{};
    if (!dladdr(address, &info)) return "?";
    if (info.dli_sname) {
        const std::string name = Demangle(info.dli_sname);
        return name.substr(0, name.find('('));
    }
    std::ostringstream place;
    place << FolderItem(info.dli_fname).filename().string() << "+0x" << std::hex
          << static_cast<char*>(address) - static_cast<char*>(info.dli_fbase);
    return place.str();
}

}  // namespace

void ReportCurrentException() noexcept {
    try {
        RuntimeException error{Demangle(abi::__cxa_current_exception_type()->name()), {}};
        for (int i = 1; i < throwStackDepth; ++i)
            error.stack.push_back(DescribeFrame(throwStack.at(i)));
        Application::Current().Event_UnhandledException(error);
    } catch (...) {
        std::cerr << "An exception could not be reported.\n";
    }
}

}  // namespace platform

// Stands in front of the C++ run time's own function, for the libraries' throws as well as ours.
extern "C" void __cxxabiv1::__cxa_throw(void* object, std::type_info* type,
                                        void (*destroy)(void*)) {
    using Throw = void (*)(void*, std::type_info*, void (*)(void*));
    static const auto next = reinterpret_cast<Throw>(dlsym(RTLD_NEXT, "__cxa_throw"));
    platform::throwStackDepth = backtrace(platform::throwStack.data(), platform::throwStack.size());
    next(object, type, destroy);
    std::abort();
}
