#pragma once
// The program's texts (UTF-8). Turkish for everything the program says itself; the
// framework's messages keep their English wording.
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

// Unregistering.
inline constexpr const char* kUnregisteredMessage =
    "System registry entries have been removed and the INI file (if any) was deleted.";
// Unregistering could not remove everything; saying it was removed would be untrue.
inline constexpr const char* kUnregisterFailed =
    "Sistem kayıtları ya da ayar dosyası tamamen silinemedi. Dosya izinlerini denetleyip "
    "işlemi yeniden deneyin.";
// A print form without a file has nothing to open.
inline constexpr const char* kNoFileToPrint = "Yazdırılacak dosya belirtilmedi.";

// The desktop entry's description of the program.
inline constexpr const char* kDesktopGenericName = "Kaza namazı defteri";
inline constexpr const char* kDesktopComment = "Kılınan kaza namazlarını gün gün işaretleyip sayar";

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

// The kaza debt: the prayers still owed, entered or computed from dates.
inline constexpr const char* kDebtMenuItem = "Kaza Borcu...";
inline constexpr const char* kDebtCaption = "Kaza Borcu";
inline constexpr const char* kDebtIntro =
    "Her vakit için kaç namaz borcunuz olduğunu doğrudan yazabilir ya da aşağıdaki\n"
    "tarihlerden hesaplatabilirsiniz. Hesaplanan sayılar da sonradan değiştirilebilir.";
inline constexpr const char* kDebtComputeGroup = "Tarihlerden hesapla";
inline constexpr const char* kDebtStartLabel = "Başlangıç (namazın farz olduğu gün):";
inline constexpr const char* kDebtBirthGroup = "Başlangıcı doğum tarihinden bul";
inline constexpr const char* kDebtBirthLabel = "Doğum tarihi:";
inline constexpr const char* kDebtAgeLabel = "Ergenlik yaşı:";
inline constexpr const char* kDebtLunar = "Hicrî (kamerî) yıl";
inline constexpr const char* kDebtSolar = "Miladî (güneş) yılı";
inline constexpr const char* kDebtAgeHint =
    "Yaygın uygulama: ergenlik yaşı hicrî (kamerî) yılla sayılır; kızlarda 9, erkeklerde\n"
    "12 yaş alt sınırdır, hiçbir belirti görülmediyse 15 yaş esas alınır.";
inline constexpr const char* kDebtApplyBirth = "Başlangıcı Bul";
inline constexpr const char* kDebtEndLabel =
    "Bitiş (namazlarınızı düzenli kılmaya başladığınız gün):";
inline constexpr const char* kDebtLeftOutLabel = "Sayılmayacak gün (yolculuk, hayız, nifas vb.):";
inline constexpr const char* kDebtComputeButton = "Hesapla";
inline constexpr const char* kDebtCountsGroup = "Kaza borcu (her vakit için namaz sayısı)";
inline constexpr const char* kDebtOkButton = "Tamam";
inline constexpr const char* kDebtClearButton = "Temizle";
inline constexpr const char* kDebtCancelButton = "İptal";
inline constexpr const char* kDebtEndBeforeStart =
    "Bitiş tarihi başlangıç tarihinden önce olamaz.\nLütfen tarihleri düzeltin.";
inline constexpr const char* kDebtTooManyLeftOut =
    "Sayılmayacak gün sayısı, iki tarih arasındaki gün sayısından fazla olamaz.";
inline constexpr const char* kDebtTooLarge = "Bu tarihler arasındaki gün sayısı çok büyük.";
inline constexpr const char* kDebtNegative = "Kaza borcu eksi bir sayı olamaz.";
inline constexpr const char* kDebtLeftOutNegative = "Sayılmayacak gün sayısı eksi olamaz.";
inline constexpr const char* kDebtBadBirth =
    "Bu doğum tarihi ve yaşla bulunan başlangıç gösterilebilecek tarihlerin dışında kalıyor.";
// A book whose owed counts were damaged in the file.
inline constexpr const char* kDebtUnreadable =
    "Bu defterdeki kaza borcu bilgisi bozuk olduğu için okunamadı.\n"
    "Defterin kayıtları her zamanki gibi açıldı. Kaza borcunu Ayarlar > Kaza Borcu...\n"
    "ile yeniden girebilirsiniz; girmezseniz bir sonraki kayıtta bozuk bilgi silinir.";

// The Toplam figures' tooltip: what remains of the debt (%1: the count).
inline constexpr const char* kRemainingTip = "Kalan: %1";
inline constexpr const char* kRemainingDoneTip = "Kalan: yok, tamamlandı";
inline constexpr const char* kRemainingNoDebtTip =
    "Kalan sayısı için kaza borcunu girin (Ayarlar > Kaza Borcu...)";

// The progress window.
inline constexpr const char* kStatusMenu = "&Durum";
inline constexpr const char* kProgressMenuItem = "İlerleme...\tCtrl+I";
inline constexpr const char* kProgressCaption = "İlerleme";
inline constexpr const char* kProgressPrayer = "Vakit";
inline constexpr const char* kProgressOwed = "Borç";
inline constexpr const char* kProgressDone = "Kılınan";
inline constexpr const char* kProgressRemaining = "Kalan";
inline constexpr const char* kProgressBar = "İlerleme";
inline constexpr const char* kProgressLast30 = "Son 30 gün";
inline constexpr const char* kProgressLast365 = "Son 365 gün";
inline constexpr const char* kProgressFinish30 = "Bitiş (30 günlük hızla)";
inline constexpr const char* kProgressFinish365 = "Bitiş (365 günlük hızla)";
inline constexpr const char* kProgressCompleted = "tamamlandı";
inline constexpr const char* kProgressNoPace = "—";
inline constexpr const char* kProgressNoPaceTip = "Bu sürede kılınan yok; bitiş tahmin edilemez.";
// Pace figure: %1 marks in the period, %2 a day on average.
inline constexpr const char* kProgressPace = "%1 (günde %2)";
inline constexpr const char* kProgressNoDebt =
    "Kaza borcunuz henüz girilmedi. Kalan sayıyı ve bitiş tarihini görmek için borcunuzu "
    "girin.";
inline constexpr const char* kProgressEnterDebt = "Kaza Borcunu Gir...";
inline constexpr const char* kProgressChangeDebt = "Kaza Borcunu Değiştir...";
inline constexpr const char* kProgressChartTitle = "Son 24 ayda aylara göre kılınan kaza namazları";
inline constexpr const char* kProgressClose = "Kapat";
// The chart's accessible summary of one month (%1: month and year, %2: the six counts).
inline constexpr const char* kProgressChartMonth = "%1: %2";

// The drop-down calendar: a day's marks (%1: the prayers marked, comma separated).
inline constexpr const char* kCalendarDayTip = "Kılınan kaza namazları: %1";

// The recent-file place in the File menu while the list is empty.
inline constexpr const char* kRecentFilesPlaceholder = "Geçmiş Dosyalar...";

// The usage instructions: seven paragraphs separated by CR LF, none after the last.
const std::string& Instructions();
// The seven paragraphs one by one.
const std::vector<std::string>& InstructionParagraphs();

}  // namespace telvaro::res
