// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the start-up programs tell the measuring script: the moment the main window is
// up, on the same monotonic clock the script reads before it launches them, so the
// difference is the time from launch to a shown window.
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace startup {

inline std::int64_t MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// One "key=value" line on stderr, only when TELVARO_REPORT_SHOWN is set.
inline void Report(const char* key, std::int64_t value) {
    if (std::getenv("TELVARO_REPORT_SHOWN") == nullptr) return;
    std::fprintf(stderr, "%s=%lld\n", key, static_cast<long long>(value));
}

}  // namespace startup
