// The program's texts are GBK (code page 936) whatever the system's ANSI code
// page is: where a text leaves the program in another encoding (a file, the
// clipboard) it is converted from 936 explicitly.
#pragma once

#include <string>
#include <string_view>

#include "framework/platform.h"

// UTF-16 of a GBK text; bytes that are no GBK become U+FFFD (or the system's
// replacement), as MultiByteToWideChar has it.
std::wstring AfxWideFromGbk(std::string_view gbk);
// UTF-8 of a GBK text.
std::string AfxUtf8FromGbk(std::string_view gbk);
