// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's texts (UTF-8). Turkish for everything the program says itself; the
// framework's messages keep their English wording.
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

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
inline constexpr const char* kOpenTitle = "Open";
inline constexpr const char* kSaveAsTitle = "Save As";
inline constexpr const char* kAllFilesFilter = "All Files (*.*)";

// Input checks of the dialogs.
inline constexpr const char* kParseIntMessage = "Please enter an integer.";
inline constexpr const char* kMaxCharsMessage = "Please enter no more than %1 characters.";
inline constexpr int kPasswordMaxLength = 15;

// Change password.
inline constexpr const char* kPasswordChangedText =
    "Şifre Değiştirme İşleminin Tamamlanması İçin Kayıt Dosyasını Kaydetmeniz "
    "Gerekmektedir !...";
inline constexpr const char* kPasswordChangedCaption = "Şifre Değiştirme...";

// Initial values stored.
inline constexpr const char* kInitialValuesStoredText =
    "İlk değerlerin kayıt dosyasına eklenmesi işleminin\n"
    "tamamlanması için kayıt dosyasını kaydetmeniz gerekmektedir.";
inline constexpr const char* kInitialValuesStoredCaption = "ilk değerler ...";

// Files of another program's making: Save asks before writing over them.
inline constexpr const char* kOverwriteButton = "Üzerine Yaz";
inline constexpr const char* kSaveAsButton = "Farklı Kaydet...";
inline constexpr const char* kCancelButton = "İptal";

// Save As: the chosen folder does not exist (%1: the folder).
inline constexpr const char* kFolderNotFound =
    "“%1” klasörü bulunamadı. Lütfen var olan bir klasör seçin.";

// The name of a book that was never saved.
inline constexpr const char* kUntitled = "adsız";
// The six prayer slots as the user sees them, in slot order.
inline constexpr std::array<const char*, 6> kSlotNames = {"Sabah", "Öğle",  "İkindi",
                                                          "Akşam", "Yatsı", "Vitir"};

// A new day would not fit in the book.
inline constexpr const char* kBookFullText =
    "Kayıt defteri dolu: bir defterde en çok 50.000 gün tutulabilir.\n"
    "Yeni gün eklenemedi; defterdeki kayıtlar olduğu gibi duruyor.";

// The password asked while a book is read: not given, or wrong. The program ends.
inline constexpr const char* kNoPasswordText = "Dosyayı Açmak için Şifre girilmelidir...";
inline constexpr const char* kNoPasswordCaption = "Uygulama Kapatılacak...";
inline constexpr const char* kWrongPasswordText = "Hatalı Şifre... Uygulama Kapatılacak...";
inline constexpr const char* kWrongPasswordCaption = "Hatalı Şifre...";

// Saving in place needs a recovery copy first, and it could not be written (%1: the
// book's file name; %2: where and why, e.g. " (/folder): No space left on device").
inline constexpr const char* kRecoveryCopyFailed =
    "“%1” dosyası yerinde yazılmak zorunda; bunun için önce eski hâlinin bir kopyası "
    "kurtarma klasörüne yazılır. Bu kopya yazılamadı%2.\n\nDosyaya dokunulmadı; "
    "değişiklikleriniz bellekte duruyor. Yer açıp yeniden kaydedebilir ya da kitabı başka "
    "bir yere kaydedebilirsiniz.";
// Another program wrote the book since it was read or saved (%1: the file name).
inline constexpr const char* kChangedOnDiskQuestion =
    "“%1” dosyası açıldıktan sonra başka bir program tarafından değiştirilmiş. "
    "Değişikliklerinizi bu dosyanın üzerine yazmak istiyor musunuz?";
// An in-place save of the book was cut short (%1: the file name; %2: the recovery
// copies, one a line).
inline constexpr const char* kInterruptedSaveText =
    "“%1” dosyasının bir kaydı yarıda kesilmiş: dosya yerinde yazılırken program durdu. "
    "Dosya şimdi bulunduğu gibi açılıyor; içinde eski ve yeni kayıtlar karışmış "
    "olabilir.\n\nKaydın başlamasından önceki hâlinin tam bir kopyası şurada "
    "duruyor:\n%2\nKopya da bir kayıt dosyasıdır; açıp karşılaştırabilirsiniz. Program "
    "kopyayı silmez: işiniz bitince kendiniz silebilirsiniz.";

// Puts the arguments in place of %1, %2 ... (up to %9) in one pass: a "%1" inside an
// argument stays as it is.
std::string Format(const char* text, std::initializer_list<std::string> args);

// Unregistering.
inline constexpr const char* kUnregisteredMessage =
    "System registry entries have been removed and the INI file (if any) was deleted.";
// Unregistering could not remove everything; saying it was removed would be untrue.
inline constexpr const char* kUnregisterFailed =
    "Sistem kayıtları ya da ayar dosyası tamamen silinemedi. Dosya izinlerini denetleyip "
    "işlemi yeniden deneyin.";
// A print form without a file has nothing to open.
inline constexpr const char* kNoFileToPrint = "Yazdırılacak dosya belirtilmedi.";

// The command line's help (%1: the folder of the profile).
inline constexpr const char* kUsageText =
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
    "read the file can read the password; it does not protect the content.\n";

// Backups (%1: the book's file name, %2: the backup folder, %3: the system's reason).
inline constexpr const char* kBackupFailedText =
    "“%1” kaydedildi, ancak önceki hâlinin yedeği alınamadı (%2): %3.\n\n"
    "Defteriniz yazıldı; yalnızca bu kaydın yedeği yok. Bu ileti program açık kaldıkça bir "
    "daha gösterilmez.";
inline constexpr const char* kBackupFailedCaption = "Yedek alınamadı";
// The backups window.
inline constexpr const char* kBackupsTitle = "Yedekler";
inline constexpr const char* kBackupsIntro =
    "Defter her kaydedildiğinde bir önceki hâli burada saklanır: son 7 günün hepsi, 3 aya "
    "dek haftada bir, bir yıla dek ayda bir, daha eskiler yılda bir.";
inline constexpr const char* kBackupsColumnTime = "Tarih ve Saat";
inline constexpr const char* kBackupsColumnDays = "Gün";
inline constexpr const char* kBackupsColumnMarks = "İşaret";
inline constexpr const char* kBackupsColumnDayDiff = "Açık defterde gün farkı";
inline constexpr const char* kBackupsColumnMarkDiff = "Açık defterde işaret farkı";
// A difference: %1 added, %2 removed.
inline constexpr const char* kBackupsDifference = "+%1 / −%2";
inline constexpr const char* kBackupsOtherPassword = "başka şifre";
inline constexpr const char* kBackupsUnreadable = "okunamadı";
inline constexpr const char* kBackupsFolderLabel = "Klasör: %1";
inline constexpr const char* kBackupsRestoreButton = "&Geri Yükle";
inline constexpr const char* kBackupsOpenFolderButton = "&Klasörü Aç";
inline constexpr const char* kBackupsCloseButton = "Ka&pat";
inline constexpr const char* kBackupsUntitled =
    "Bu defter henüz hiç kaydedilmedi, bu yüzden yedeği yok. Yedekler, kaydedilmiş bir "
    "defter yeniden kaydedildikçe alınır.";
inline constexpr const char* kBackupsNone =
    "Bu defterin henüz yedeği yok. Defter her kaydedildiğinde bir önceki hâli yedeklenir.";
inline constexpr const char* kBackupsRestored =
    "Yedek geri yüklendi. Defter kaydedilmemiş olarak işaretlendi: Kaydet ile kendi dosyasına "
    "yazılır, dosyanın şimdiki hâli de yedeklenir.";
// %1: the backup's file, %2: why.
inline constexpr const char* kBackupsRestoreFailed = "Yedek okunamadı (%1):\n%2";
inline constexpr const char* kBackupsWrongPassword =
    "Yedeğin şifresi girilmedi ya da hatalı; geri yükleme yapılmadı.";
inline constexpr const char* kBackupsFolderNotOpened = "Klasör açılamadı: %1";
// Export.
inline constexpr const char* kExportTitle = "Dışa Aktar";
inline constexpr const char* kExportCsvFilter = "CSV dosyası (*.csv)";
inline constexpr const char* kExportJsonFilter = "JSON dosyası (*.json)";

// The recent-file place in the File menu while the list is empty.
inline constexpr const char* kRecentFilesPlaceholder = "Geçmiş Dosyalar...";

// The usage instructions: seven paragraphs separated by CR LF, none after the last.
const std::string& Instructions();
// The seven paragraphs one by one.
const std::vector<std::string>& InstructionParagraphs();

}  // namespace telvaro::res
