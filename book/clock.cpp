#include "book/clock.h"

#include <ctime>

YilAy SistemSaati() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1};
}
