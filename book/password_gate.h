#pragma once
// The password question asked in the middle of reading a record file.
#include <optional>
#include <string>

#include "frame/cstring.h"

class PasswordGate {
public:
    virtual ~PasswordGate() = default;
    // Asks for the password; nullopt when the question was not confirmed.
    virtual std::optional<CString> AskPassword() = 0;
    // Shows the message (UTF-8 text and caption) and ends the program. When it returns
    // (as test gates do), the reading stops with CProcessEnd.
    virtual void EndProgram(const std::string& text, const std::string& caption) = 0;
};

inline constexpr const char* kSifreGirilmediMetni = "Dosyayı Açmak için Şifre girilmelidir...";
inline constexpr const char* kSifreGirilmediBasligi = "Uygulama Kapatılacak...";
inline constexpr const char* kHataliSifreMetni = "Hatalı Şifre... Uygulama Kapatılacak...";
inline constexpr const char* kHataliSifreBasligi = "Hatalı Şifre...";
