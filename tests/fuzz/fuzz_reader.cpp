// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry: any bytes, read as a record file; see reader_check.h.
#include <cstdio>
#include <cstdlib>

#include "reader_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string fault = CheckReaderInput(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "reader fault: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
