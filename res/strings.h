// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's texts (UTF-8). Turkish for everything the program says itself; the
// framework's messages keep their English wording. Texts the user sees are marked with
// TELVARO_TEXT (res/text.h) and shown through desktop::Text, which gives them in the
// language of the run; the English ones are in translations/telvaro_en.ts.
#include <array>
#include <string>
#include <vector>

#include "res/book_tool_texts.h"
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

// A number of days and of marks inside a sentence (%n: the number).
inline constexpr const char* kDayCount = TELVARO_COUNT_TEXT("Telvaro", "%n gün");
inline constexpr const char* kMarkCount = TELVARO_COUNT_TEXT("Telvaro", "%n işaret");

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

// The name of a book that was never saved (shown through res::Translated; the recovery
// journal of such a book is named after the text as written).
inline constexpr const char* kUntitled = TELVARO_TEXT("Telvaro", "adsız");
// The six prayer slots as the user sees them, in slot order.
inline constexpr std::array<const char*, 6> kSlotNames = {
    TELVARO_TEXT("Telvaro", "Sabah"),  TELVARO_TEXT("Telvaro", "Öğle"),
    TELVARO_TEXT("Telvaro", "İkindi"), TELVARO_TEXT("Telvaro", "Akşam"),
    TELVARO_TEXT("Telvaro", "Yatsı"),  TELVARO_TEXT("Telvaro", "Vitir")};

// A new day would not fit in the book.
inline constexpr const char* kBookFullText =
    TELVARO_TEXT("Telvaro",
                 "Kayıt defteri dolu: bir defterde en çok 50.000 gün tutulabilir.\n"
                 "Yeni gün eklenemedi; defterdeki kayıtlar olduğu gibi duruyor.");

// The password asked while a book is read: not given, or wrong. The program ends.
inline constexpr const char* kNoPasswordText =
    TELVARO_TEXT("Telvaro", "Dosyayı Açmak için Şifre girilmelidir...");
inline constexpr const char* kNoPasswordCaption =
    TELVARO_TEXT("Telvaro", "Uygulama Kapatılacak...");
inline constexpr const char* kWrongPasswordText =
    TELVARO_TEXT("Telvaro", "Hatalı Şifre... Uygulama Kapatılacak...");
inline constexpr const char* kWrongPasswordCaption = TELVARO_TEXT("Telvaro", "Hatalı Şifre...");

// Saving in place needs a recovery copy first, and it could not be written (%1: the
// book's file name; %2: where and why, e.g. " (/folder): No space left on device").
inline constexpr const char* kRecoveryCopyFailed = TELVARO_TEXT(
    "Telvaro",
    "“%1” dosyası yerinde yazılmak zorunda; bunun için önce eski hâlinin bir kopyası "
    "kurtarma klasörüne yazılır. Bu kopya yazılamadı%2.\n\nDosyaya dokunulmadı; "
    "değişiklikleriniz bellekte duruyor. Yer açıp yeniden kaydedebilir ya da kitabı başka "
    "bir yere kaydedebilirsiniz.");
// Another program wrote the book since it was read or saved (%1: the file name).
inline constexpr const char* kChangedOnDiskQuestion =
    TELVARO_TEXT("Telvaro",
                 "“%1” dosyası açıldıktan sonra başka bir program tarafından değiştirilmiş. "
                 "Değişikliklerinizi bu dosyanın üzerine yazmak istiyor musunuz?");
// An in-place save of the book was cut short (%1: the file name; %2: the recovery
// copies, one a line).
inline constexpr const char* kInterruptedSaveText = TELVARO_TEXT(
    "Telvaro",
    "“%1” dosyasının bir kaydı yarıda kesilmiş: dosya yerinde yazılırken program durdu. "
    "Dosya şimdi bulunduğu gibi açılıyor; içinde eski ve yeni kayıtlar karışmış "
    "olabilir.\n\nKaydın başlamasından önceki hâlinin tam bir kopyası şurada "
    "duruyor:\n%2\nKopya da bir kayıt dosyasıdır; açıp karşılaştırabilirsiniz. Program "
    "kopyayı silmez: işiniz bitince kendiniz silebilirsiniz.");

// The same, asked when the window can answer (%1: the file name; %2: the copies, one a
// line). The buttons: keep the file as it is, or put the copy back.
inline constexpr const char* kInterruptedSaveQuestion = TELVARO_TEXT(
    "Telvaro",
    "“%1” dosyasının bir kaydı yarıda kesilmiş: dosya yerinde yazılırken program durdu. "
    "Dosyada eski ve yeni kayıtlar karışmış olabilir.\n\nKaydın başlamasından önceki "
    "hâlinin tam bir kopyası şurada duruyor:\n%2\n“Dosyayı Koru”: dosya bulunduğu gibi "
    "açılır. “Kopyayı Geri Yükle”: dosya kaydın başlamasından önceki hâline döner, şimdiki "
    "hâli yedeklenir. İkisinde de kopya yedekler arasına alınır ve buradan kaldırılır. "
    "“Daha Sonra”: hiçbir şey değişmez, bir sonraki açılışta yeniden sorulur.");
inline constexpr const char* kKeepBookButton = TELVARO_TEXT("Telvaro", "Dosyayı Koru");
inline constexpr const char* kRestoreCopyButton = TELVARO_TEXT("Telvaro", "Kopyayı Geri Yükle");
// The copy to put back could not be read (%1: the file name; %2: the copy); nothing changed.
inline constexpr const char* kInterruptedSaveUnreadable = TELVARO_TEXT(
    "Telvaro", "“%1” dosyasının kopyası okunamadı; dosyaya da kopyaya da dokunulmadı:\n%2");
// A recovery copy could not be put among the backups (%1: the copy; %2: why); it stays.
inline constexpr const char* kInterruptedSaveCopyKept =
    TELVARO_TEXT("Telvaro", "Kopya yedeklere alınamadı, bu yüzden yerinde bırakıldı:\n%1\n%2");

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
    "Pencerede ayrıca:\n"
    "  Ayarlar > Kaza Borcu...    her vakit için borcunuzu yazar ya da tarihlerden\n"
    "                             hesaplar; borç defterin içinde saklanır\n"
    "  Durum > İlerleme... (Ctrl+I)\n"
    "                             borç, kılınan, kalan, son 30 ve 365 günün hızı,\n"
    "                             bu hızla bitiş tarihi ve son 24 ayın çizelgesi\n"
    "  Dosya > Yedekler...        her kayıtta yerine yenisi yazılan önceki hâller;\n"
    "                             farkları gösterir, seçilen yedeği geri yükler\n"
    "  Dosya > Dışa Aktar...      defteri CSV ya da JSON dosyası olarak yazar\n"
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
    "Yedekler: $XDG_DATA_HOME/Ruvank/Telvaro/backups (yoksa ~/.local/share/...)\n"
    "\n"
    "UYARI: Defterin şifresi dosyanın içinde açık metin olarak durur. Dosyayı\n"
    "okuyabilen herkes şifreyi de okuyabilir; şifre yalnızca programın defteri\n"
    "açmadan önce sormasını sağlar, içeriği korumaz. Defterleri başkalarının\n"
    "okuyamadığı bir klasörde tutun.\n");

// Backups (%1: the book's file name, %2: the backup folder, %3: the system's reason).
inline constexpr const char* kBackupFailedText = TELVARO_TEXT(
    "Telvaro",
    "“%1” kaydedildi, ancak önceki hâlinin yedeği alınamadı (%2): %3.\n\n"
    "Defteriniz yazıldı; yalnızca bu kaydın yedeği yok. Bu ileti program açık kaldıkça bir "
    "daha gösterilmez.");
inline constexpr const char* kBackupFailedCaption = TELVARO_TEXT("Telvaro", "Yedek alınamadı");
// The backups window.
inline constexpr const char* kBackupsTitle = TELVARO_TEXT("Telvaro", "Yedekler");
inline constexpr const char* kBackupsIntro = TELVARO_TEXT(
    "Telvaro",
    "Defter her kaydedildiğinde bir önceki hâli burada saklanır: en yeni 5 yedek her zaman; "
    "son 24 saatte saatte bir, son 7 günde günde bir, 3 aya dek haftada bir, bir yıla dek ayda "
    "bir, daha eskiler yılda bir (en çok 10 yıl). Hepsi birlikte en çok 64 MB tutar.");
inline constexpr const char* kBackupsColumnTime = TELVARO_TEXT("Telvaro", "Tarih ve Saat");
inline constexpr const char* kBackupsColumnDays = TELVARO_TEXT("Telvaro", "Gün");
inline constexpr const char* kBackupsColumnMarks = TELVARO_TEXT("Telvaro", "İşaret");
inline constexpr const char* kBackupsColumnDayDiff =
    TELVARO_TEXT("Telvaro", "Açık defterde gün farkı");
inline constexpr const char* kBackupsColumnMarkDiff =
    TELVARO_TEXT("Telvaro", "Açık defterde işaret farkı");
// A difference: %1 added, %2 removed.
inline constexpr const char* kBackupsDifference = TELVARO_TEXT("Telvaro", "+%1 / −%2");
inline constexpr const char* kBackupsOtherPassword = TELVARO_TEXT("Telvaro", "başka şifre");
inline constexpr const char* kBackupsUnreadable = TELVARO_TEXT("Telvaro", "okunamadı");
// A cell of the backups list whose figure is still being counted.
inline constexpr const char* kBackupsCounting = TELVARO_TEXT("Telvaro", "sayılıyor…");
inline constexpr const char* kBackupsFolderLabel = TELVARO_TEXT("Telvaro", "Klasör: %1");
inline constexpr const char* kBackupsRestoreButton = TELVARO_TEXT("Telvaro", "&Geri Yükle");
inline constexpr const char* kBackupsOpenFolderButton = TELVARO_TEXT("Telvaro", "&Klasörü Aç");
inline constexpr const char* kBackupsCloseButton = TELVARO_TEXT("Telvaro", "Ka&pat");
inline constexpr const char* kBackupsUntitled = TELVARO_TEXT(
    "Telvaro",
    "Bu defter henüz hiç kaydedilmedi, bu yüzden yedeği yok. Yedekler, kaydedilmiş bir "
    "defter yeniden kaydedildikçe alınır.");
inline constexpr const char* kBackupsNone = TELVARO_TEXT(
    "Telvaro",
    "Bu defterin henüz yedeği yok. Defter her kaydedildiğinde bir önceki hâli yedeklenir.");
// %1: the backup's file, %2: why.
inline constexpr const char* kBackupsRestoreFailed =
    TELVARO_TEXT("Telvaro", "Yedek okunamadı (%1):\n%2");
inline constexpr const char* kBackupsWrongPassword =
    TELVARO_TEXT("Telvaro", "Yedeğin şifresi girilmedi ya da hatalı; geri yükleme yapılmadı.");
inline constexpr const char* kBackupsFolderNotOpened =
    TELVARO_TEXT("Telvaro", "Klasör açılamadı: %1");
// What a restore changes (%1 now, %2 in the copy, %3 lost, %4 gained; numbers as the
// run writes them, %3 and %4 with their noun: kDayCount, kMarkCount).
inline constexpr const char* kRestoreDays = TELVARO_TEXT(
    "Telvaro", "Gün: şimdi %1, yedekte %2. Şimdiki defterden %3 gider, %4 geri gelir.");
inline constexpr const char* kRestoreMarks = TELVARO_TEXT(
    "Telvaro", "İşaret: şimdi %1, yedekte %2. Şimdiki defterden %3 gider, %4 geri gelir.");
inline constexpr const char* kRestoreOtherPassword = TELVARO_TEXT(
    "Telvaro",
    "Şifre: yedeğin şifresi şimdikinden farklı. Geri yükleyip kaydederseniz defter bundan "
    "sonra yedeğin şifresiyle açılır.");
inline constexpr const char* kRestoreNoPassword = TELVARO_TEXT(
    "Telvaro",
    "Şifre: yedeğin şifresi yok. Geri yükleyip kaydederseniz defter bundan sonra şifresiz "
    "açılır.");
inline constexpr const char* kRestoreDebtGone =
    TELVARO_TEXT("Telvaro", "Kaza borcu: yedekte girilmemiş; geri yüklenirse borç bilgisi kalkar.");
inline constexpr const char* kRestoreDebtComes =
    TELVARO_TEXT("Telvaro", "Kaza borcu: yedekte var, şimdiki defterde yok; yedeğinki gelir.");
inline constexpr const char* kRestoreDebtDiffers =
    TELVARO_TEXT("Telvaro", "Kaza borcu: yedekte farklı; yedeğinki geçerli olur.");
inline constexpr const char* kRestoreInitialValues = TELVARO_TEXT(
    "Telvaro", "Daha önce kılınan namazlar (ilk değerler): yedekte farklı; yedeğinki gelir.");
inline constexpr const char* kRestoreSame =
    TELVARO_TEXT("Telvaro", "Bu yedek şimdiki defterle aynı; geri yüklemek bir şey değiştirmez.");
// The comparison of a copy (%1: its date and time, %2: the lines above).
inline constexpr const char* kRestoreCompareTitle = TELVARO_TEXT("Telvaro", "Yedek ile Defter");
inline constexpr const char* kRestoreCompareText =
    TELVARO_TEXT("Telvaro", "%1 tarihli yedek geri yüklenirse:\n\n%2");
inline constexpr const char* kRestoreCompareUnread = TELVARO_TEXT(
    "Telvaro",
    "Bu yedek açılamadı ya da başka bir şifreyle kaydedilmiş; içeriği karşılaştırılamıyor.");
// The question before a restore (%1: the lines above).
inline constexpr const char* kRestoreQuestion = TELVARO_TEXT(
    "Telvaro", "Bu yedek geri yüklenirse:\n\n%1\n\nDosyanın kendisi siz kaydedene dek değişmez.");
inline constexpr const char* kRestoreUnsaved =
    TELVARO_TEXT("Telvaro",
                 "Defterde kaydedilmemiş işaretler var: geri yükleme onları da yedeğin içeriğiyle "
                 "değiştirir. Önce kaydederseniz şimdiki hâl dosyada kalır ve sonraki kayıtta "
                 "yedeklenir.");
inline constexpr const char* kRestoreConfirmButton = TELVARO_TEXT("Telvaro", "&Geri Yükle");
inline constexpr const char* kRestoreSaveFirstButton =
    TELVARO_TEXT("Telvaro", "&Önce Kaydet, Sonra Geri Yükle");
inline constexpr const char* kRestoreCancelButton = TELVARO_TEXT("Telvaro", "İptal");
inline constexpr const char* kBackupsCompareButton = TELVARO_TEXT("Telvaro", "&Farkları Göster");
inline constexpr const char* kBackupsRestoredUndo = TELVARO_TEXT(
    "Telvaro",
    "Yedek geri yüklendi; defter kaydedilmemiş olarak işaretlendi, dosyanın kendisi henüz "
    "değişmedi.\n\nKaydettiğinizde dosyanın şimdiki hâli de yedeklere konur: bu geri "
    "yüklemeyi geri almak için Dosya > Yedekler... penceresinde en yeni yedeği seçip Geri "
    "Yükle'ye basın. Kaydetmeden kapatıp \"Hayır\" derseniz dosya olduğu gibi kalır.");

// Export.
inline constexpr const char* kExportTitle = TELVARO_TEXT("Telvaro", "Dışa Aktar");
inline constexpr const char* kExportCsvFilter = TELVARO_TEXT("Telvaro", "CSV dosyası (*.csv)");
inline constexpr const char* kExportJsonFilter = TELVARO_TEXT("Telvaro", "JSON dosyası (*.json)");
// A file another program held locked for longer than the program waits (%1: the path;
// %2: the program, as "name (PID n)").
inline constexpr const char* kBookInUse = TELVARO_TEXT(
    "Telvaro",
    "“%1” dosyasını şu anda başka bir program kullanıyor. Biraz bekleyip yeniden deneyin; "
    "dosyaya dokunulmadı.");
inline constexpr const char* kBookInUseBy =
    TELVARO_TEXT("Telvaro",
                 "“%1” dosyasını şu anda başka bir program kullanıyor: %2. Biraz bekleyip yeniden "
                 "deneyin; dosyaya dokunulmadı.");
// An export never replaces a record book (%1: the name chosen).
// The export's own question before it replaces a file that is not a book (%1: its name).
inline constexpr const char* kExportReplaceQuestion = TELVARO_TEXT(
    "Telvaro", "“%1” zaten var. Değiştirmek istiyor musunuz?\n\nŞimdiki hâli yedeklere konur.");
inline constexpr const char* kExportOverBook =
    TELVARO_TEXT("Telvaro",
                 "“%1” bir kayıt defteri; dışa aktarma bir defterin üzerine yazmaz.\n\nDosyaya "
                 "dokunulmadı. Dışa aktarmak için başka bir ad seçin.");

// The kaza debt: the prayers still owed, entered or computed from dates.
inline constexpr const char* kDebtMenuItem = TELVARO_TEXT("Telvaro", "Kaza Borcu...");
inline constexpr const char* kDebtCaption = TELVARO_TEXT("Telvaro", "Kaza Borcu");
inline constexpr const char* kDebtIntro = TELVARO_TEXT(
    "Telvaro",
    "Her vakit için kaç namaz borcunuz olduğunu doğrudan yazabilir ya da aşağıdaki\n"
    "tarihlerden hesaplatabilirsiniz. Hesaplanan sayılar da sonradan değiştirilebilir.");
inline constexpr const char* kDebtComputeGroup = TELVARO_TEXT("Telvaro", "Tarihlerden hesapla");
inline constexpr const char* kDebtStartLabel =
    TELVARO_TEXT("Telvaro", "Başlangıç (namazın farz olduğu gün):");
inline constexpr const char* kDebtBirthGroup =
    TELVARO_TEXT("Telvaro", "Başlangıcı doğum tarihinden bul");
inline constexpr const char* kDebtBirthLabel = TELVARO_TEXT("Telvaro", "Doğum tarihi:");
inline constexpr const char* kDebtAgeLabel = TELVARO_TEXT("Telvaro", "Ergenlik yaşı:");
inline constexpr const char* kDebtLunar = TELVARO_TEXT("Telvaro", "Hicrî (kamerî) yıl");
inline constexpr const char* kDebtSolar = TELVARO_TEXT("Telvaro", "Miladî (güneş) yılı");
inline constexpr const char* kDebtAgeHint = TELVARO_TEXT(
    "Telvaro",
    "Yaygın uygulama: ergenlik yaşı hicrî (kamerî) yılla sayılır; kızlarda 9, erkeklerde "
    "12 yaş alt sınırdır, hiçbir belirti görülmediyse 15 yaş esas alınır.");
inline constexpr const char* kDebtApplyBirth = TELVARO_TEXT("Telvaro", "Başlangıcı Bul");
inline constexpr const char* kDebtEndLabel =
    TELVARO_TEXT("Telvaro", "Bitiş (namazlarınızı düzenli kılmaya başladığınız gün):");
inline constexpr const char* kDebtLeftOutLabel =
    TELVARO_TEXT("Telvaro", "Sayılmayacak gün (yolculuk, hayız, nifas vb.):");
inline constexpr const char* kDebtComputeButton = TELVARO_TEXT("Telvaro", "Hesapla");
inline constexpr const char* kDebtCountsGroup =
    TELVARO_TEXT("Telvaro", "Kaza borcu (her vakit için namaz sayısı)");
inline constexpr const char* kDebtOkButton = TELVARO_TEXT("Telvaro", "Tamam");
inline constexpr const char* kDebtClearButton = TELVARO_TEXT("Telvaro", "Temizle");
inline constexpr const char* kDebtCancelButton = TELVARO_TEXT("Telvaro", "İptal");
inline constexpr const char* kDebtEndBeforeStart = TELVARO_TEXT(
    "Telvaro", "Bitiş tarihi başlangıç tarihinden önce olamaz.\nLütfen tarihleri düzeltin.");
inline constexpr const char* kDebtTooManyLeftOut = TELVARO_TEXT(
    "Telvaro", "Sayılmayacak gün sayısı, iki tarih arasındaki gün sayısından fazla olamaz.");
inline constexpr const char* kDebtTooLarge =
    TELVARO_TEXT("Telvaro", "Bu tarihler arasındaki gün sayısı çok büyük.");
inline constexpr const char* kDebtNegative =
    TELVARO_TEXT("Telvaro", "Kaza borcu eksi bir sayı olamaz.");
inline constexpr const char* kDebtLeftOutNegative =
    TELVARO_TEXT("Telvaro", "Sayılmayacak gün sayısı eksi olamaz.");
inline constexpr const char* kDebtBadBirth = TELVARO_TEXT(
    "Telvaro",
    "Bu doğum tarihi ve yaşla bulunan başlangıç gösterilebilecek tarihlerin dışında kalıyor.");
// The debt dialog's boxes (%1: the largest number a box takes, as the run writes it).
inline constexpr const char* kDebtNotANumber =
    TELVARO_TEXT("Telvaro", "Lütfen bir tam sayı girin (en çok %1).");
inline constexpr const char* kDebtCountTooLarge =
    TELVARO_TEXT("Telvaro", "Kaza borcu en çok %1 olabilir.");
inline constexpr const char* kDebtLeftOutTooLarge =
    TELVARO_TEXT("Telvaro", "Sayılmayacak gün sayısı en çok %1 olabilir.");
inline constexpr const char* kDebtClearQuestion = TELVARO_TEXT(
    "Telvaro",
    "Kaza borcu bu defterden silinsin mi?\n\nKalan sayılar ve bitiş tahminleri, borç yeniden "
    "girilene dek gösterilmez. İptal her şeyi olduğu gibi bırakır.");
// A book whose owed counts were damaged in the file.
// The trailing block: a save refused before it wrote a block that would read back as
// damaged, and a book whose block a newer program wrote.
inline constexpr const char* kBlockTooLargeText =
    TELVARO_TEXT("Telvaro",
                 "Defter kaydedilmedi: kayıtların ardındaki ek bilgiler (%1 bayt) bu sürümün geri "
                 "okuyabileceği sınırı (%2 bayt) aşıyor.\n\nDosyaya dokunulmadı; değişiklikleriniz "
                 "bellekte duruyor.");
inline constexpr const char* kNewerBlockText = TELVARO_TEXT(
    "Telvaro",
    "Bu defter Telvaro'nun daha yeni bir sürümüyle yazılmış. Bu sürümün okuyamadığı ek "
    "bilgileri (kaza borcu gibi) kayıtta olduğu gibi korunur.\nBu sürümde Ayarlar > Kaza "
    "Borcu... ile kaza borcu girerseniz o bilgilerin yerini bu sürümünkiler alır.");
inline constexpr const char* kDebtUnreadable = TELVARO_TEXT(
    "Telvaro",
    "Bu defterdeki kaza borcu bilgisi bozuk olduğu için okunamadı.\n"
    "Defterin kayıtları her zamanki gibi açıldı. Kaza borcunu Ayarlar > Kaza Borcu...\n"
    "ile yeniden girebilirsiniz; girmezseniz bir sonraki kayıtta bozuk bilgi silinir.");

// The Toplam figures' tooltip: what remains of the debt (%1: the count).
inline constexpr const char* kRemainingTip = TELVARO_TEXT("Telvaro", "Kalan: %1");
inline constexpr const char* kRemainingDoneTip = TELVARO_TEXT("Telvaro", "Kalan: yok, tamamlandı");
inline constexpr const char* kRemainingNoDebtTip =
    TELVARO_TEXT("Telvaro", "Kalan sayısı için kaza borcunu girin (Ayarlar > Kaza Borcu...)");

// The progress window.
inline constexpr const char* kStatusMenu = TELVARO_TEXT("Telvaro", "D&urum");
inline constexpr const char* kProgressMenuItem = TELVARO_TEXT("Telvaro", "İlerleme...\tCtrl+I");
inline constexpr const char* kProgressCaption = TELVARO_TEXT("Telvaro", "İlerleme");
inline constexpr const char* kProgressPrayer = TELVARO_TEXT("Telvaro", "Vakit");
inline constexpr const char* kProgressDebt = TELVARO_TEXT("Telvaro", "Borç");
inline constexpr const char* kProgressDone = TELVARO_TEXT("Telvaro", "Kılınan");
inline constexpr const char* kProgressRemaining = TELVARO_TEXT("Telvaro", "Kalan");
inline constexpr const char* kProgressBar = TELVARO_TEXT("Telvaro", "İlerleme");
inline constexpr const char* kProgressLast30 = TELVARO_TEXT("Telvaro", "Son 30 gün");
inline constexpr const char* kProgressLast365 = TELVARO_TEXT("Telvaro", "Son 365 gün");
inline constexpr const char* kProgressFinish30 = TELVARO_TEXT("Telvaro", "Bitiş (30 günlük hızla)");
inline constexpr const char* kProgressFinish365 =
    TELVARO_TEXT("Telvaro", "Bitiş (365 günlük hızla)");
inline constexpr const char* kProgressCompleted = TELVARO_TEXT("Telvaro", "tamamlandı");
inline constexpr const char* kProgressNoPace = TELVARO_TEXT("Telvaro", "—");
inline constexpr const char* kProgressNoPaceTip =
    TELVARO_TEXT("Telvaro", "Bu sürede kılınan yok; bitiş tahmin edilemez.");
// Pace figure: %1 marks in the period, %2 a day on average.
inline constexpr const char* kProgressPace = TELVARO_TEXT("Telvaro", "%1 (günde %2)");
inline constexpr const char* kProgressNoDebt = TELVARO_TEXT(
    "Telvaro",
    "Kaza borcunuz henüz girilmedi. Kalan sayıyı ve bitiş tarihini görmek için borcunuzu "
    "girin.");
inline constexpr const char* kProgressEnterDebt = TELVARO_TEXT("Telvaro", "Kaza Borcunu Gir...");
inline constexpr const char* kProgressChangeDebt =
    TELVARO_TEXT("Telvaro", "Kaza Borcunu Değiştir...");
inline constexpr const char* kProgressChartTitle =
    TELVARO_TEXT("Telvaro", "Son 24 ayda aylara göre kılınan kaza namazları");
inline constexpr const char* kProgressClose = TELVARO_TEXT("Telvaro", "Kapat");
// The chart's accessible summary of one month (%1: month and year, %2: the six counts).
inline constexpr const char* kProgressChartMonth = TELVARO_TEXT("Telvaro", "%1: %2");
// Slower paces (%1 marks in the period, %2 a week / a month on average), shown when the
// daily rate would read 0.
inline constexpr const char* kProgressPaceWeek = TELVARO_TEXT("Telvaro", "%1 (haftada %2)");
inline constexpr const char* kProgressPaceMonth = TELVARO_TEXT("Telvaro", "%1 (ayda %2)");
// A share made up (%1: the number, one decimal).
inline constexpr const char* kProgressPercent = TELVARO_TEXT("Telvaro", "%%1");
// A pace whose finish lies past any date the calendar shows.
inline constexpr const char* kProgressTooFar = TELVARO_TEXT("Telvaro", "çok uzak");
inline constexpr const char* kProgressTooFarTip =
    TELVARO_TEXT("Telvaro", "Bu hızla bitiş 9999 yılından sonraya düşüyor; bir tarih verilemez.");

// The drop-down calendar: a day's marks (%1: the prayers marked, comma separated).
inline constexpr const char* kCalendarDayTip =
    TELVARO_TEXT("Telvaro", "Kılınan kaza namazları: %1");

// The recent-file place in the File menu while the list is empty.
inline constexpr const char* kRecentFilesPlaceholder =
    TELVARO_TEXT("Telvaro", "Geçmiş Dosyalar...");

// The recovery journal of unsaved changes could not be written (%1: why).
inline constexpr const char* kJournalWriteFailed =
    TELVARO_TEXT("Telvaro",
                 "Kaydedilmemiş değişikliklerin kurtarma kaydı yazılamadı: %1\n"
                 "Program beklenmedik biçimde kapanırsa bu değişiklikler "
                 "kaybolur; defteri kaydetmeniz önerilir.");
// A recovery journal could not be read (%1: its file, %2: why). Yes removes it; No keeps
// it, to be offered again at the next start.
inline constexpr const char* kJournalReadFailed = TELVARO_TEXT(
    "Telvaro",
    "Kurtarma kaydı okunamadı: %2\n(%1)\n\nİçindeki değişiklikler geri getirilemiyor. "
    "Kurtarma kaydı silinsin mi?\n\nHayır derseniz dosyası yerinde kalır ve bir sonraki "
    "başlangıçta yeniden sorulur.");
// Why a journal could not be read, for the message above.
inline constexpr const char* kJournalCut = TELVARO_TEXT(
    "Telvaro",
    "dosya yarıda kesilmiş; kaydedilmemiş değişikliklerin ancak bir kısmı yazılabilmiş.");
inline constexpr const char* kJournalDamaged =
    TELVARO_TEXT("Telvaro", "dosya bozuk; bir kurtarma kaydında olması gerekenleri tutmuyor.");
// A journal restored onto a file that changed since its book was read (%1: the file).
inline constexpr const char* kJournalMerged = TELVARO_TEXT(
    "Telvaro",
    "“%1” kurtarma kaydı yazıldıktan sonra değişmiş. Kurtarılan değişiklikler dosyanın "
    "şimdiki hâliyle birleştirildi; kaydettiğinizde ikisi de dosyada olacak.");
inline constexpr const char* kJournalOtherBook = TELVARO_TEXT(
    "Telvaro",
    "“%1” dosyası artık başka bir defter (şifresi ya da biçimi farklı). Kurtarılan defter "
    "ona yazılmayacak: kaydedilmemiş yeni bir defter olarak açıldı; başka bir adla "
    "kaydedin.\n\nDosyaya dokunulmadı.");
// %1: the book, %n: the places changed two ways.
inline constexpr const char* kJournalConflict =
    TELVARO_COUNT_TEXT("Telvaro",
                       "Kurtarılan değişiklikler ile “%1” dosyasının şimdiki hâli %n yerde farklı "
                       "değiştirilmiş. Bu yerlerde hangisi kalsın?");
inline constexpr const char* kJournalKeepRecovered = TELVARO_TEXT("Telvaro", "Kurtarılanlar");
inline constexpr const char* kJournalKeepFile = TELVARO_TEXT("Telvaro", "Dosyadakiler");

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

// The window program on its command line (after "telvaro: "): a switch it does not
// know (%1, as given), and a start without any display to show the window on.
inline constexpr const char* kUnknownSwitchIgnored = TELVARO_TEXT(
    "Telvaro", "bilinmeyen seçenek yok sayıldı: %1 (telvaro --help seçenekleri listeler)");
inline constexpr const char* kNoDisplay = TELVARO_TEXT(
    "Telvaro",
    "ekran bulunamadı: Telvaro bir pencere programıdır ve bir masaüstü oturumunda çalışır\n"
    "(DISPLAY ya da WAYLAND_DISPLAY ayarlı değil). telvaro --help ve --version ekransız\n"
    "da çalışır; defterler için ekransız araç: telvaro-book.");

// telvaro-book, the command-line companion: its help and messages come in the language of
// the run. What scripts read (standard output, the exit status) is the same in every
// language; the texts of each command are in res/book_tool_texts.h.
// The help's frame around the commands' own texts (%1: the commands' texts).
inline constexpr const char* kBookToolUsage =
    TELVARO_TEXT("Telvaro",
                 "Kullanım: telvaro-book KOMUT DOSYA [SEÇENEK...]\n"
                 "\n"
                 "%1"
                 "  telvaro-book KOMUT --help   (ya da telvaro-book help KOMUT)\n"
                 "      Yalnızca o komutun yardımını yazar.\n"
                 "  telvaro-book --help\n"
                 "  telvaro-book --version\n"
                 "\n"
                 "Şifre standart girdinin ilk satırından okunur (boş satır: boş şifre). Standart\n"
                 "girdi bir uçbirimse şifre ekrana yansıtılmadan sorulur. Şifre hiçbir zaman\n"
                 "yazdırılmaz.\n"
                 "\n"
                 "Yardım ve iletiler ortamın dilindedir (TELVARO_LANG, LANGUAGE, LC_ALL,\n"
                 "LC_MESSAGES, LANG; Türkçe ya da İngilizce). Her ileti standart hataya\n"
                 "\"telvaro-book: \" ile başlayarak yazılır. Betikler iletileri değil, çıkış\n"
                 "durumunu ve standart çıktıyı okumalıdır: JSON ve CSV her dilde aynıdır.\n"
                 "\n"
                 "Çıkış durumu:\n"
                 "  0   başarılı\n"
                 "  1   dosya okunamadı ya da yazılamadı (ileti standart hatada)\n"
                 "  2   şifre girilmedi, hatalı ya da yeni şifre kullanılamaz\n"
                 "  64  kullanım hatası\n");
// The help of one command (%1: that command's text).
inline constexpr const char* kBookToolCommandUsage =
    TELVARO_TEXT("Telvaro",
                 "Kullanım:\n"
                 "%1"
                 "\n"
                 "Çıkış durumu: 0 başarılı, 1 dosya hatası, 2 şifre, 64 kullanım hatası.\n"
                 "Bütün komutlar: telvaro-book --help\n");
// The book opened, but the block with its owed counts could not be read: said once, and
// the book is shown (or saved, without them) as it stands.
inline constexpr const char* kBookToolDebtUnreadable =
    TELVARO_TEXT("Telvaro",
                 "kaza borcu bilgisi okunamadı (dosyanın sonundaki borç bölümü bozuk ya da\n"
                 "eksik); defter borç bilgisi olmadan açıldı.");
inline constexpr const char* kBookToolNewerBlock =
    TELVARO_TEXT("Telvaro",
                 "bu defter Telvaro'nun daha yeni bir sürümüyle yazılmış; okunamayan ek\n"
                 "bilgileri olduğu gibi korunur, ama 'owed' ile borç girilirse yerlerini bu "
                 "sürümünkiler alır.");
// Wrong usage (after "telvaro-book: "; %1: what was given).
inline constexpr const char* kBookToolNoCommand = TELVARO_TEXT("Telvaro", "komut verilmedi");
inline constexpr const char* kBookToolSetNeedsCounts =
    TELVARO_TEXT("Telvaro", "--set altı sayı bekliyor (A,B,C,D,E,F)");
inline constexpr const char* kBookToolBadDebt = TELVARO_TEXT(
    "Telvaro",
    "geçersiz borç: %1 (virgülle ayrılmış, 0 ile 2147483647 arası altı tam sayı bekleniyor)");
inline constexpr const char* kBookToolTodayNeedsDate =
    TELVARO_TEXT("Telvaro", "--today bir tarih bekliyor (YYYY-AA-GG)");
inline constexpr const char* kBookToolBadDate =
    TELVARO_TEXT("Telvaro", "geçersiz tarih: %1 (YYYY-AA-GG bekleniyor)");
inline constexpr const char* kBookToolUnknownOption =
    TELVARO_TEXT("Telvaro", "bilinmeyen seçenek: %1");
inline constexpr const char* kBookToolUnknownCommand =
    TELVARO_TEXT("Telvaro", "bilinmeyen komut: %1");
inline constexpr const char* kBookToolCopyNeedsTwo =
    TELVARO_TEXT("Telvaro", "copy bir girdi ve bir çıktı dosyası bekliyor");
inline constexpr const char* kBookToolNeedsFile = TELVARO_TEXT("Telvaro", "%1 bir dosya bekliyor");
inline constexpr const char* kBookToolExportNeedsFormat =
    TELVARO_TEXT("Telvaro", "export için biçim verilmedi (--csv)");
inline constexpr const char* kBookToolDebtNeedsOne =
    TELVARO_TEXT("Telvaro", "owed için --set ya da --clear seçeneklerinden biri verilmeli");
// Failures (after "telvaro-book: "; %1: the system's reason).
inline constexpr const char* kBookToolOutputFailed =
    TELVARO_TEXT("Telvaro", "çıktı yazılamadı: %1");
inline constexpr const char* kBookToolNoMemory = TELVARO_TEXT("Telvaro", "bellek yetmedi.");
inline constexpr const char* kBookToolUnexpected = TELVARO_TEXT("Telvaro", "beklenmeyen hata: %1");
// The password at the terminal, and a first line of standard input too long to be one
// (%1: the limit in bytes).
inline constexpr const char* kBookToolPasswordPrompt = TELVARO_TEXT("Telvaro", "Şifre: ");
inline constexpr const char* kBookToolPasswordLineTooLong =
    TELVARO_TEXT("Telvaro", "Şifre satırı çok uzun: en çok %1 bayt okunur.");

}  // namespace telvaro::res
