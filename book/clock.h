#pragma once
// "Now" for the month count, injectable so the count can be tested for any month.
#include <functional>

struct YilAy {
    int yil;  // four-digit year
    int ay;   // 1..12
};

using Clock = std::function<YilAy()>;

// The system clock in local time.
YilAy SistemSaati();
