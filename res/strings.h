#pragma once
// The program's texts (UTF-8). Turkish for everything the program says itself; the
// framework's messages keep their English wording.
#include <string>
#include <vector>

namespace res {

// Application title: caption of every framework message box.
inline constexpr const char* kAppTitle = "Telvaro";

// The document template string: window title, document name, file-new name, filter
// name, filter extension, file type id, file type name.
inline constexpr const char* kDocTemplateString =
    "Telvaro\n\nTelvar\nTelvar Files (*.nmz)\n.nmz\nTelvaro.Document\nTelvar Document";
enum DocString {
    windowTitle,
    docName,
    fileNewName,
    filterName,
    filterExt,
    regFileTypeId,
    regFileTypeName
};
// One field of the document template string.
std::string GetDocString(DocString index);

// File dialogs.
inline constexpr const char* kOpenTitle = "Open";
inline constexpr const char* kSaveAsTitle = "Save As";
inline constexpr const char* kAllFilesFilter = "All Files (*.*)";

// Input checks of the dialogs.
inline constexpr const char* kParseIntMessage = "Please enter an integer.";
inline constexpr const char* kMaxCharsMessage = "Please enter no more than %1 characters.";
inline constexpr int kSifreAzamiUzunluk = 15;

// Change password.
inline constexpr const char* kSifreDegistiMetni =
    "Şifre Değiştirme İşleminin Tamamlanması İçin Kayıt Dosyasını Kaydetmeniz "
    "Gerekmektedir !...";
inline constexpr const char* kSifreDegistiBasligi = "Şifre Değiştirme...";

// Initial values stored.
inline constexpr const char* kIlkDegerlerMetni =
    "İlk değerlerin kayıt dosyasına eklenmesi işleminin\n"
    "tamamlanması için kayıt dosyasını kaydetmeniz gerekmektedir.";
inline constexpr const char* kIlkDegerlerBasligi = "ilk değerler ...";

// The recent-file place in the File menu while the list is empty.
inline constexpr const char* kGecmisDosyalar = "Geçmiş Dosyalar...";

// The usage instructions: seven paragraphs separated by CR LF, none after the last.
const std::string& Talimatname();
// The seven paragraphs one by one.
const std::vector<std::string>& TalimatnameSatirlari();

}  // namespace res
