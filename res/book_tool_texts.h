// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// telvaro-book's commands: the help of each (two spaces before the command line, six
// before its description, a line break at the end) and the messages of the commands that
// write a book. Messages are printed after "telvaro-book: ".
#include "res/text.h"

namespace telvaro::res {

// Holds the Turkish wording of a command-line tool as constants, with no logic of its own: first a
// usage block for each command, then the prompts and refusals. The blocks are self-contained,
// while some of the later messages carry a %1 that has to be filled in before printing. The usage
// texts also state a contract (JSON keys, number ranges, exit status, what stays untouched on
// failure), so a change in a command's behaviour needs a matching change here.
inline constexpr const char* kBookToolHelpShow = TELVARO_TEXT(
    "Telvaro",
    "  telvaro-book show DOSYA [--today YYYY-AA-GG]\n"
    "      Defteri tek bir JSON nesnesi olarak yazar: ilk değerler (\"initial\"),\n"
    "      günler (\"records\", tablodaki sırayla; her birinde \"day\", \"month\",\n"
    "      \"year\" ve altı işaret), bu ayın sütunu (\"this_month\") ve toplam sütunu\n"
    "      (\"total\"); sayılar Sabah, Öğle, İkindi, Akşam, Yatsı, Vitir sırasıyladır.\n"
    "      Bu ay, --today ile verilen günün ayıdır; verilmezse sistem saatinin ayı.\n"
    "      Defterde kaza borcu varsa \"owed\" (borç) ve \"remaining\" (borç eksi\n"
    "      toplam; sıfır ya da eksi: tamamlandı) de yazılır.\n");
// The header names and the row labels "ilk" and "borc" are literal file content, so a translation
// must keep them. The debt row is there only when the book has a debt: the first day is then on
// line four, otherwise on line three, so a reader should go by the first column and not count
// rows.
inline constexpr const char* kBookToolHelpExport = TELVARO_TEXT(
    "Telvaro",
    "  telvaro-book export DOSYA --csv [--semicolon]\n"
    "      Defteri CSV olarak yazar. İlk satır başlıktır (tarih,sabah,ogle,ikindi,\n"
    "      aksam,yatsi,vitir); ardından ilk sütunu \"ilk\" olan satırda ilk değerler,\n"
    "      defterde kaza borcu varsa ilk sütunu \"borc\" olan satırda borç, sonra her\n"
    "      gün için bir satır: YYYY-AA-GG tarihi ve altı işaret. --semicolon ile\n"
    "      alanlar noktalı virgülle ayrılır ve dosya UTF-8 BOM ile başlar (Türkçe\n"
    "      ayarlı hesap tabloları böyle açar).\n");
// The order of the two names matters: the first is read, the second is written.
inline constexpr const char* kBookToolHelpCopy =
    TELVARO_TEXT("Telvaro",
                 "  telvaro-book copy GİRDİ ÇIKTI\n"
                 "      GİRDİ defterini okuyup ÇIKTI dosyasına güvenli biçimde kaydeder: yazma\n"
                 "      yarıda kalırsa var olan ÇIKTI dosyası olduğu gibi kalır.\n");
// Two usage forms share this string because --set and --clear are alternatives. The range starts
// at 0, unlike that of `initial`, which also takes negative numbers.
inline constexpr const char* kBookToolHelpDebt =
    TELVARO_TEXT("Telvaro",
                 "  telvaro-book owed DOSYA --set A,B,C,D,E,F\n"
                 "      Altı vaktin kaza borcunu (Sabah, Öğle, İkindi, Akşam, Yatsı, Vitir\n"
                 "      sırasıyla, her biri 0 ile 2147483647 arası) deftere yazar ve DOSYA'yı\n"
                 "      güvenli biçimde kaydeder.\n"
                 "  telvaro-book owed DOSYA --clear\n"
                 "      Kaza borcunu defterden siler ve DOSYA'yı güvenli biçimde kaydeder.\n");
// The names are joined by commas without spaces, so that the list stays one shell argument. Oruç
// is a seventh name beside the six prayers.
inline constexpr const char* kBookToolHelpMark = TELVARO_TEXT(
    "Telvaro",
    "  telvaro-book mark DOSYA --date YYYY-AA-GG|--today [--set VAKİTLER] [--clear VAKİTLER]\n"
    "      O günün verilen vakitlerini (virgülle ayrılmış: Sabah,Öğle,İkindi,Akşam,\n"
    "      Yatsı,Vitir; kaza orucu için Oruç) işaretler ya da işaretlerini kaldırır ve\n"
    "      DOSYA'yı güvenli biçimde kaydeder. Gün zaten öyleyse hiçbir şey yazılmaz.\n");
// The base decides what a missing mark means. If the base and one copy have a mark and the other
// copy lacks it, the mark was removed and goes; without a base that cannot be told from a mark
// never made, so it stays. The last sentence holds for every command that writes a book, not for
// merge alone.
inline constexpr const char* kBookToolHelpMerge = TELVARO_TEXT(
    "Telvaro",
    "  telvaro-book merge DOSYA KOPYA... [--base TABAN]\n"
    "      Defterin başka kopyalarını (eşitleme programlarının çakışma kopyaları gibi)\n"
    "      deftere birleştirir ve DOSYA'yı güvenli biçimde kaydeder. TABAN, iki\n"
    "      kopyanın ortak önceki hâlidir: verilirse bir tarafta değişen her şey alınır;\n"
    "      verilmezse iki taraftaki bütün işaretler tutulur. İki kopya aynı şeyi farklı\n"
    "      değiştirmişse hiçbir şey yazılmaz, çıkış durumu 1'dir ve farklar standart\n"
    "      hataya yazılır. Şifresi farklı bir kopyanın şifresi sonraki satırdan okunur.\n"
    "      Defteri yazan her komut, kaydederken dosyanın okunduğundan beri değişip\n"
    "      değişmediğine bakar; değişmişse öbür programın yazdıklarını önce birleştirir.\n");
// The backslash before udcXX is doubled so that one is printed; a single one would start a
// universal character name, and XX are not hexadecimal digits, so it would not compile.
inline constexpr const char* kBookToolHelpBackups = TELVARO_TEXT(
    "Telvaro",
    "  telvaro-book backups DOSYA\n"
    "      Defterin yedeklerini (her kaydetmede defterin bir önceki hâli) yeniden\n"
    "      eskiye tek bir JSON dizisi olarak yazar: yol, zaman (UTC), gün ve işaret\n"
    "      sayısı. Yedekler şifreyle okunur; şifresi başka olan ya da okunamayan\n"
    "      yedekte gün ve işaret null'dur, \"reason\" \"password\" ya da \"unreadable\"\n"
    "      olur ve \"error\" nedenini söyler. UTF-8 olmayan bir yol baytı \\udcXX\n"
    "      olarak yazılır (XX baytın onaltılık değeri). Defter dosyasının var olması\n"
    "      gerekmez.\n");
// The mode 0600 gives the owner reading and writing and everyone else nothing.
inline constexpr const char* kBookToolHelpNew =
    TELVARO_TEXT("Telvaro",
                 "  telvaro-book new DOSYA\n"
                 "      Boş bir defter oluşturur (yalnızca sahibi okuyup yazabilir: 0600). Şifre\n"
                 "      standart girdinin ilk satırıdır; uçbirimde iki kez sorulur. Var olan bir\n"
                 "      dosyanın üzerine yazmaz.\n");
// In a pipe the order is fixed: line one is the current password, line two the new one. The limit
// of 15 is spelled out here, while kBookToolPasswordTooLong takes it as %1, so a new limit must be
// edited here by hand.
inline constexpr const char* kBookToolHelpPassword =
    TELVARO_TEXT("Telvaro",
                 "  telvaro-book password DOSYA\n"
                 "      Defterin şifresini değiştirir: önce şimdiki, sonra yeni şifre (bir boruda\n"
                 "      standart girdinin ilk iki satırı; uçbirimde yeni şifre iki kez sorulur).\n"
                 "      Şifre en çok 15 harftir ve Türkçe kod sayfasında yazılabilmelidir.\n");
// The values replace the old ones and are not added: 5 set over 3 gives 5, not 8. The range is
// that of a signed 32-bit number and is repeated in kBookToolBadInitial.
inline constexpr const char* kBookToolHelpInitial =
    TELVARO_TEXT("Telvaro",
                 "  telvaro-book initial DOSYA --set A,B,C,D,E,F\n"
                 "      Daha önceden kılınan namazları (ilk değerler; Sabah, Öğle, İkindi,\n"
                 "      Akşam, Yatsı, Vitir sırasıyla, her biri -2147483648 ile 2147483647\n"
                 "      arası) eskilerinin yerine yazar ve DOSYA'yı güvenli biçimde kaydeder.\n");
// What remains is the debt less the total column: 1000 owed and 400 made up leave 600. Without a
// debt there is nothing to subtract from, hence the nulls.
inline constexpr const char* kBookToolHelpStats = TELVARO_TEXT(
    "Telvaro",
    "  telvaro-book stats DOSYA [--today YYYY-AA-GG]\n"
    "      İlerleme penceresinin sayılarını tek bir JSON nesnesi olarak yazar:\n"
    "      \"today\", borç (\"owed\"), kılınan (\"made_up\": toplam sütunu), kalan\n"
    "      (\"remaining\"), son 30 ve 365 günün işaretleri (\"last30\", \"last365\") ve\n"
    "      bu hızlarla bitiş tarihleri (\"finish30\", \"finish365\"; YYYY-AA-GG ya da\n"
    "      null). Borcu olmayan defterde owed, remaining ve bitiş tarihleri null'dur.\n");

// The two ways a reading ends at the password (the window program's texts say that
// the program closes; here only the command ends).
inline constexpr const char* kBookToolWrongPassword = TELVARO_TEXT("Telvaro", "hatalı şifre");
// Kept apart from the wrong password: here none was entered at all.
inline constexpr const char* kBookToolNoPassword = TELVARO_TEXT("Telvaro", "şifre girilmedi");
// A new password: asked twice at a terminal.
inline constexpr const char* kBookToolNewPasswordPrompt = TELVARO_TEXT("Telvaro", "Yeni şifre: ");
// The space at the end keeps the typed text off the colon, and there is no line break, so the
// answer stays on the same line.
inline constexpr const char* kBookToolRepeatPasswordPrompt =
    TELVARO_TEXT("Telvaro", "Yeni şifre (tekrar): ");
// Tells the user that the book is unchanged, so it fits only where nothing has been written yet.
inline constexpr const char* kBookToolPasswordsDiffer =
    TELVARO_TEXT("Telvaro", "yeni şifreler birbirini tutmuyor; defter değişmedi");
// %1: the longest password in letters.
inline constexpr const char* kBookToolPasswordTooLong =
    TELVARO_TEXT("Telvaro", "yeni şifre çok uzun: en çok %1 harf olabilir; defter değişmedi");
// Concerns letters the code page lacks: "ş" is in it, a Cyrillic "я" is not.
inline constexpr const char* kBookToolPasswordNotCp1254 = TELVARO_TEXT(
    "Telvaro", "yeni şifrede Türkçe kod sayfasında olmayan bir harf var; defter değişmedi");
// The same three for the password of a book `new` was to make: nothing was written.
inline constexpr const char* kBookToolNewBookPasswordsDiffer =
    TELVARO_TEXT("Telvaro", "yeni şifreler birbirini tutmuyor; defter oluşturulmadı");
// %1 is the limit as a number: 15 gives "en çok 15 harf olabilir".
inline constexpr const char* kBookToolNewBookPasswordTooLong =
    TELVARO_TEXT("Telvaro", "yeni şifre çok uzun: en çok %1 harf olabilir; defter oluşturulmadı");
// Differs from kBookToolPasswordNotCp1254 only in its ending, since there is no earlier book that
// could be called unchanged.
inline constexpr const char* kBookToolNewBookPasswordNotCp1254 = TELVARO_TEXT(
    "Telvaro", "yeni şifrede Türkçe kod sayfasında olmayan bir harf var; defter oluşturulmadı");
// %1: the file named.
inline constexpr const char* kBookToolAlreadyExists =
    TELVARO_TEXT("Telvaro", "%1 zaten var; new yeni bir defter yazar, var olanın üzerine yazmaz");
// %1 is the rejected value. The space that ends the second literal is needed, as adjacent literals
// are joined with nothing between them.
inline constexpr const char* kBookToolBadInitial = TELVARO_TEXT(
    "Telvaro",
    "geçersiz ilk değerler: %1 (virgülle ayrılmış, -2147483648 ile 2147483647 arası altı "
    "tam sayı bekleniyor)");
// The option and its six letters repeat the usage line in kBookToolHelpInitial; keep the two
// alike.
inline constexpr const char* kBookToolInitialNeedsSet =
    TELVARO_TEXT("Telvaro", "initial için --set A,B,C,D,E,F verilmeli");
// %1 is the option itself: "--set bir değer bekliyor".
inline constexpr const char* kBookToolOptionNeedsValue =
    TELVARO_TEXT("Telvaro", "%1 bir değer bekliyor");

}  // namespace telvaro::res
