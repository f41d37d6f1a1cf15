#include "platform/app/application.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#endif

#include <chrono>
#include <cstdlib>

namespace platform {

std::string Application::LanguageFromEnvironment() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v && std::string(v) != "C" && std::string(v) != "POSIX") return v;
    }
    return "en_US";
}

NetworkReachability Application::internetReachability() {
    if (state().forceOffline) return NetworkReachability::NotReachable;
    if (state().forceOnline) return NetworkReachability::ViaLocalAreaNetwork;
    // Screens ask every frame and payouts ask often; listing the interfaces is a system call
    // with allocations, so its answer is kept for a few seconds of real time.
    using Clock = std::chrono::steady_clock;
    static Clock::time_point probedAt;
    static bool probed = false;
    static NetworkReachability last = NetworkReachability::NotReachable;
    const Clock::time_point now = Clock::now();
    if (probed && now - probedAt < std::chrono::seconds(kReachabilityRefreshSec)) return last;
    probed = true;
    probedAt = now;
    last = ProbeReachability();
    return last;
}

NetworkReachability Application::ProbeReachability() {
#ifdef __EMSCRIPTEN__
    // The browser knows whether it is online.
    // clang-format off
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) ? NetworkReachability::ViaLocalAreaNetwork
                                                            : NetworkReachability::NotReachable;
    // clang-format on
#else
    // Reachable when any interface other than loopback is up with an address.
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP)) continue;
        up = true;
        break;
    }
    freeifaddrs(list);
    return up ? NetworkReachability::ViaLocalAreaNetwork : NetworkReachability::NotReachable;
#endif
}

}  // namespace platform
