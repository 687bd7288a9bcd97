#pragma once
// The program's texts (UTF-8). Turkish for everything the program says itself; the
// framework's messages keep their English wording. Texts the user sees are marked with
// TELVARO_TEXT (res/text.h) and shown through desktop::Text, which gives them in the
// language of the run; the English ones are in translations/telvaro_en.ts.
#include <string>
#include <vector>

#include "res/text.h"

namespace telvaro::res {

// Application title: caption of every framework message box, and the application name
// of the profile, the state folders and the open-request socket.
inline constexpr const char* kAppTitle = "Telvaro";
// The organisation the profile and the program's folders are kept under.
inline constexpr const char* kOrganisation = "Ruvank";
// The extension of record files.
inline constexpr const char* kDocumentExtension = ".nmz";

// The fields of the document template: window title, document name, file-new name, filter
// name, filter extension, file type id, file type name.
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
inline constexpr const char* kOpenTitle = TELVARO_TEXT("Telvaro", "Open");
inline constexpr const char* kSaveAsTitle = TELVARO_TEXT("Telvaro", "Save As");
inline constexpr const char* kAllFilesFilter = TELVARO_TEXT("Telvaro", "All Files (*.*)");

// Input checks of the dialogs.
inline constexpr const char* kParseIntMessage = TELVARO_TEXT("Telvaro", "Please enter an integer.");
inline constexpr const char* kMaxCharsMessage =
    TELVARO_TEXT("Telvaro", "Please enter no more than %1 characters.");
inline constexpr int kPasswordMaxLength = 15;

// Change password.
inline constexpr const char* kPasswordChangedText =
    TELVARO_TEXT("Telvaro",
                 "Şifre Değiştirme İşleminin Tamamlanması İçin Kayıt Dosyasını Kaydetmeniz "
                 "Gerekmektedir !...");
inline constexpr const char* kPasswordChangedCaption =
    TELVARO_TEXT("Telvaro", "Şifre Değiştirme...");

// Initial values stored.
inline constexpr const char* kInitialValuesStoredText =
    TELVARO_TEXT("Telvaro",
                 "İlk değerlerin kayıt dosyasına eklenmesi işleminin\n"
                 "tamamlanması için kayıt dosyasını kaydetmeniz gerekmektedir.");
inline constexpr const char* kInitialValuesStoredCaption =
    TELVARO_TEXT("Telvaro", "ilk değerler ...");

// Files of another program's making: Save asks before writing over them.
inline constexpr const char* kOverwriteButton = TELVARO_TEXT("Telvaro", "Üzerine Yaz");
inline constexpr const char* kSaveAsButton = TELVARO_TEXT("Telvaro", "Farklı Kaydet...");
inline constexpr const char* kCancelButton = TELVARO_TEXT("Telvaro", "İptal");

// Save As: the chosen folder does not exist (%1: the folder).
inline constexpr const char* kFolderNotFound =
    TELVARO_TEXT("Telvaro", "“%1” klasörü bulunamadı. Lütfen var olan bir klasör seçin.");

// Unregistering.
inline constexpr const char* kUnregisteredMessage = TELVARO_TEXT(
    "Telvaro", "System registry entries have been removed and the INI file (if any) was deleted.");
// Unregistering could not remove everything; saying it was removed would be untrue.
inline constexpr const char* kUnregisterFailed = TELVARO_TEXT(
    "Telvaro",
    "Sistem kayıtları ya da ayar dosyası tamamen silinemedi. Dosya izinlerini denetleyip "
    "işlemi yeniden deneyin.");
// A print form without a file has nothing to open.
inline constexpr const char* kNoFileToPrint =
    TELVARO_TEXT("Telvaro", "Yazdırılacak dosya belirtilmedi.");

// The desktop entry's description of the program.
inline constexpr const char* kDesktopGenericName = "Kaza namazı defteri";
inline constexpr const char* kDesktopComment = "Kılınan kaza namazlarını gün gün işaretleyip sayar";

// The command line's help (%1: the folder of the profile).
inline constexpr const char* kUsageText = TELVARO_TEXT(
    "Telvaro",
    "Kullanım: telvaro [SEÇENEKLER] [DEFTER.nmz]\n"
    "\n"
    "Telvaro, kılınan kaza namazlarını gün gün işaretleyip sayar. DEFTER.nmz\n"
    "verilirse önce şifresi sorulur, sonra pencere o defterle açılır; verilmezse\n"
    "boş bir defterle açılır. Program zaten çalışıyorsa dosya ona gönderilir\n"
    "(kaydedilmemiş değişiklik ve şifre soruları orada gelir) ve bu çağrı hemen\n"
    "biter.\n"
    "\n"
    "Seçenekler:\n"
    "  -p DEFTER.nmz        defteri pencereyi göstermeden açar; hiçbir şey\n"
    "                       yazdırılmaz, program sonra biter\n"
    "  -pt DEFTER.nmz YAZICI SÜRÜCÜ BAĞLANTI\n"
    "                       -p gibi (yazıcı adları kullanılmaz)\n"
    "  -dde                 başka bir program açma istekleri göndermek üzere başlatır\n"
    "  -Unregister, -Unregserver\n"
    "                       masaüstü kaydını (.nmz dosya türü, simgeler) ve ayar\n"
    "                       dosyasını siler, sonra biter\n"
    "  -Embedding, -Automation\n"
    "                       başka bir programın başlattığını bildirir (-Unregister ile\n"
    "                       birlikte ileti göstermez)\n"
    "  --help               bu yardımı yazar\n"
    "  --version            sürümü yazar\n"
    "  --lang tr|en         Türkçe ya da İngilizce konuşur (TELVARO_LANG=tr|en de\n"
    "                       seçer; ikisi de yoksa masaüstünün dili)\n"
    "\n"
    "\"p\", \"pt\" ve \"dde\" küçük harfle yazılmalıdır; diğerlerinde büyük-küçük\n"
    "harf fark etmez.\n"
    "\n"
    "Ayarlar (son açılan dört defter): %1/Ruvank/Telvaro.conf\n"
    "Açma istekleri: $XDG_RUNTIME_DIR/telvaro (yoksa ~/.cache/Ruvank/Telvaro/telvaro)\n"
    "\n"
    "UYARI: Defterin şifresi dosyanın içinde açık metin olarak durur. Dosyayı\n"
    "okuyabilen herkes şifreyi de okuyabilir; şifre yalnızca programın defteri\n"
    "açmadan önce sormasını sağlar, içeriği korumaz.\n"
    "WARNING: a book's password is stored in the file in the clear. Anyone who can\n"
    "read the file can read the password; it does not protect the content.\n");

// The recent-file place in the File menu while the list is empty.
inline constexpr const char* kRecentFilesPlaceholder =
    TELVARO_TEXT("Telvaro", "Geçmiş Dosyalar...");

// The recovery journal of unsaved changes could not be written (%1: why).
inline constexpr const char* kJournalWriteFailed =
    TELVARO_TEXT("Telvaro",
                 "Kaydedilmemiş değişikliklerin kurtarma kaydı yazılamadı: %1\n"
                 "Program beklenmedik biçimde kapanırsa bu değişiklikler "
                 "kaybolur; defteri kaydetmeniz önerilir.");
// A recovery journal could not be read (%1: its file, %2: why).
inline constexpr const char* kJournalReadFailed =
    TELVARO_TEXT("Telvaro", "Kurtarma kaydı okunamadı; dosyası silinmedi (%1).\n%2");

// The recovery question (%1: the book, %2: when its changes were kept, %3: where it is).
inline constexpr const char* kRecoveryQuestion =
    TELVARO_TEXT("Telvaro",
                 "\"%1\" defterinde kaydedilmemiş değişiklikler bulundu (%2 tarihinde saklanmış). "
                 "Program bu değişiklikler kaydedilmeden kapanmış.\n\n%3\n\n"
                 "Kurtar: defter bu haliyle açılır ve kaydedilmemiş olarak işaretlenir; dosyanın "
                 "kendisi siz kaydedene dek değişmez.\n"
                 "At: bu değişiklikler silinir.\n"
                 "Daha Sonra: değişiklikler saklanmaya devam eder.");
inline constexpr const char* kRecoveryNeverSaved =
    TELVARO_TEXT("Telvaro", "Bu defter hiç kaydedilmemişti.");
// %1: the book's path.
inline constexpr const char* kRecoveryBookFile = TELVARO_TEXT("Telvaro", "Dosya: %1");
// The format of the moment the changes were kept, as QDateTime writes it.
inline constexpr const char* kRecoveryTimeFormat = TELVARO_TEXT("Telvaro", "d MMMM yyyy HH:mm");
inline constexpr const char* kRestoreButton = TELVARO_TEXT("Telvaro", "&Kurtar");
inline constexpr const char* kDiscardButton = TELVARO_TEXT("Telvaro", "&At");
inline constexpr const char* kLaterButton = TELVARO_TEXT("Telvaro", "&Daha Sonra");

// A new password with letters the file's code page cannot hold (%1: those letters).
inline constexpr const char* kUnrepresentablePassword =
    TELVARO_TEXT("Telvaro",
                 "Şifrede kullanılamayan karakterler var: %1\n\n"
                 "Lütfen yalnızca Türkçe klavyedeki harf, rakam ve işaretleri kullanın.");

// What a screen reader says for the controls and windows that show no text of their own.
inline constexpr const char* kDateName = TELVARO_TEXT("Telvaro", "Tarih");
inline constexpr const char* kPasswordEntryName = TELVARO_TEXT("Telvaro", "Şifre Girişi");
inline constexpr const char* kPasswordChangeName = TELVARO_TEXT("Telvaro", "Şifre Değiştir");
inline constexpr const char* kInitialValuesName = TELVARO_TEXT("Telvaro", "İlk Değerler");
inline constexpr const char* kInstructionsName = TELVARO_TEXT("Telvaro", "Talimatname");
inline constexpr const char* kFormName = TELVARO_TEXT("Telvaro", "Seçili gün");

// The usage instructions: seven paragraphs separated by CR LF, none after the last.
const std::string& Instructions();
// The seven paragraphs one by one.
const std::vector<std::string>& InstructionParagraphs();

}  // namespace telvaro::res
