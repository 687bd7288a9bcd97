/*
 * Turns the program's arguments into one CommandLineInfo and supplies the help and version texts.
 * Parsing is a single pass that sorts the arguments into switches and plain words; the plain words
 * get their meaning only after it, since that depends on the form chosen. A file name may
 * therefore stand before or after the switches. Nothing here prints or opens a book: the results
 * go back to the caller.
 */
#include "shell/desktop/command_line.h"

#include <QStandardPaths>
#include <optional>

#ifndef TELVARO_VERSION
#error "TELVARO_VERSION must be defined by the build"
#endif

namespace telvaro::desktop {
namespace {

// Letter case ignored for ASCII letters only: the result must not depend on the user's
// language (in Turkish, "I" lowers to "ı", not "i").
bool EqualsAsciiNoCase(const QString& a, QLatin1StringView b) {
    // Equal lengths let one index serve both strings, so b.at(i) stays in range.
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a.at(i).unicode();
        // Going through unsigned char keeps a Latin-1 byte above 127 from being sign-extended:
        // 0xE9 gives U+00E9, not U+FFE9.
        const char16_t y = static_cast<unsigned char>(b.at(i).toLatin1());
        const auto lower = [](char16_t c) -> char16_t {
            return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
        };
        if (lower(x) != lower(y)) return false;
    }
    return true;
}

bool IsSwitch(const QString& arg, bool windowsSwitches) {
    // front() needs a character. An empty argument counts as a plain word and keeps its position:
    // -pt a.nmz "" D leaves the printer name empty and D is still the driver.
    if (arg.isEmpty()) return false;
    // Without windowsSwitches, "/home/a.nmz" is a path, not a switch. A lone "-" is a switch with
    // an empty name, which matches nothing and is ignored.
    return arg.front() == u'-' || (windowsSwitches && arg.front() == u'/');
}

// The form a switch chooses, if it is a form switch.
std::optional<ShellCommand> FormOf(const QString& name) {
    // These three compare exactly, so "-P" chooses no form.
    if (name == u"p") return ShellCommand::FilePrint;
    if (name == u"pt") return ShellCommand::FilePrintTo;
    if (name == u"dde") return ShellCommand::FileDDE;
    if (EqualsAsciiNoCase(name, QLatin1StringView("Unregister")) ||
        EqualsAsciiNoCase(name, QLatin1StringView("Unregserver")))
        return ShellCommand::AppUnregister;
    return std::nullopt;
}

}  // namespace

CommandLineInfo ParseCommandLine(const QStringList& argsWithoutProgram, bool windowsSwitches) {
    CommandLineInfo info;
    std::optional<ShellCommand> form;
    QStringList plain;

    for (const QString& arg : argsWithoutProgram) {
        if (!IsSwitch(arg, windowsSwitches)) {
            plain.append(arg);
            continue;
        }
        // One leading character goes, so "--help" is compared as "-help", while "--p" becomes "-p"
        // and matches no form.
        const QString name = arg.mid(1);
        if (auto f = FormOf(name)) {
            // The last form switch wins, but ddeStart stays set: "-dde -p" ends as FilePrint with
            // ddeStart true.
            form = *f;
            if (*f == ShellCommand::FileDDE) info.ddeStart = true;
        } else if (EqualsAsciiNoCase(name, QLatin1StringView("Embedding"))) {
            info.runEmbedded = true;
        } else if (EqualsAsciiNoCase(name, QLatin1StringView("Automation"))) {
            info.runAutomated = true;
        } else if (name == u"-help" || name == u"help" || name == u"h" || name == u"?") {
            info.showHelp = true;
        } else if (name == u"-version" || name == u"version") {
            info.showVersion = true;
        }
        // Any other switch is ignored.
    }

    if (!plain.isEmpty()) info.fileName = plain.at(0);
    if (form) {
        // A form switch needs no file name to take effect: "-p" alone gives FilePrint with
        // fileName empty.
        info.shellCommand = *form;
    } else {
        info.shellCommand =
            info.fileName.isEmpty() ? ShellCommand::FileNew : ShellCommand::FileOpen;
    }
    // Later plain words count for this form only, by position; missing ones leave their fields
    // untouched.
    if (info.shellCommand == ShellCommand::FilePrintTo) {
        if (plain.size() > 1) info.printerName = plain.at(1);
        if (plain.size() > 2) info.driverName = plain.at(2);
        if (plain.size() > 3) info.portName = plain.at(3);
    }
    return info;
}

QString UsageText() {
    // This location carries no organization or program name, so the text adds its own subfolders
    // after %1.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QString text = QString::fromUtf8(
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
        "read the file can read the password; it does not protect the content.\n");
    // writableLocation returns an empty string when it finds no folder.
    return text.arg(config.isEmpty() ? QStringLiteral("~/.config") : config);
}

QString VersionText() {
    // The macro must expand to a string literal.
    return QStringLiteral("Telvaro %1\n").arg(QLatin1StringView(TELVARO_VERSION));
}

}  // namespace telvaro::desktop
