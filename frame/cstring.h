// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A CString is a byte string in the Windows-1254 code page, exactly as such text
// stands in a record file (the book's password). Texts meant for people are UTF-8
// std::string everywhere else; conversion happens in cp1254.h.
#include <string>

using CString = std::string;
