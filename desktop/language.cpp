// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/language.h"

#include <QTranslator>
#include <algorithm>
#include <climits>

#include "desktop/platform.h"
#include "res/text.h"

// Qt's resource initialiser must be called from the global namespace; the translation
// lives in a static library, whose resources are not registered on their own.
static void InitTranslationResources() { Q_INIT_RESOURCE(telvaro_i18n); }

namespace telvaro::desktop {
namespace {

Language g_language = Language::Turkish;
// The program's translation, once loaded; it lives as long as the process, since texts
// are looked up until the very end (the last message box, the exit status's message).
QTranslator* g_translator = nullptr;

bool NamesTurkish(const QString& locale) {
    // "tr", "tr_TR", "tr_TR.UTF-8", "tr_TR@euro" ... but not "tra" or "trk".
    return locale.size() >= 2 &&
           locale.left(2).compare(QLatin1String("tr"), Qt::CaseInsensitive) == 0 &&
           (locale.size() == 2 || !locale.at(2).isLetter());
}

// The translation of `source`, in the form for `count` (-1: a text without a count);
// empty when there is none.
QString Translation(const char* source, int count) {
    if (g_language == Language::Turkish || !g_translator) return {};
    return g_translator->translate(res::kTextContext, source, nullptr, count);
}

std::string LookUp(const char* source, int count) {
    const QString t = Translation(source, count);
    return t.isEmpty() ? std::string(source) : t.toStdString();
}

}  // namespace

QString ProcessEnvironment(const char* name) { return qEnvironmentVariable(name); }

std::optional<Language> LanguageFromOption(const QString& value) {
    const QString v = value.trimmed().toLower();
    if (v == QLatin1String("tr")) return Language::Turkish;
    if (v == QLatin1String("en")) return Language::English;
    return std::nullopt;
}

Language DesktopLanguage(const EnvironmentLookup& env) {
    QString locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = env(name);
        if (!locale.isEmpty()) break;
    }
    // Windows sets none of these: its users choose the language of their desktop.
    if (locale.isEmpty() && env("LANGUAGE").isEmpty()) {
        if (const std::optional<bool> turkish = platform::DesktopLanguageIsTurkish())
            return *turkish ? Language::Turkish : Language::English;
    }
    const bool plainC = locale.isEmpty() || locale == QLatin1String("C") ||
                        locale.startsWith(QLatin1String("C.")) || locale == QLatin1String("POSIX");
    if (!plainC) {
        const QString list = env("LANGUAGE");
        const QString first = list.section(QLatin1Char(':'), 0, 0);
        if (!first.isEmpty()) return NamesTurkish(first) ? Language::Turkish : Language::English;
    }
    return NamesTurkish(locale) ? Language::Turkish : Language::English;
}

Language ChooseLanguage(const QString& option, const EnvironmentLookup& env) {
    if (auto chosen = LanguageFromOption(option)) return *chosen;
    if (auto chosen = LanguageFromOption(env("TELVARO_LANG"))) return *chosen;
    return DesktopLanguage(env);
}

bool UseLanguage(Language language) {
    InitTranslationResources();
    g_language = language;
    if (language == Language::Turkish) {
        // The texts are written in Turkish: nothing to look up.
        res::SetTextLookup(nullptr);
        return true;
    }
    if (!g_translator) {
        auto* translator = new QTranslator;
        if (!translator->load(QStringLiteral(":/i18n/telvaro_en.qm"))) {
            delete translator;
            g_language = Language::Turkish;
            return false;
        }
        g_translator = translator;
    }
    res::SetTextLookup(&LookUp);
    return true;
}

Language CurrentLanguage() { return g_language; }

QString Text(const char* source) {
    const QString t = Translation(source, -1);
    return t.isEmpty() ? QString::fromUtf8(source) : t;
}

QString CountText(const char* source, qlonglong count) {
    // A shift of -1 day takes the form of 1.
    const qlonglong size = count < 0 ? -count : count;
    QString t = Translation(source, static_cast<int>(std::min<qlonglong>(size, INT_MAX)));
    if (t.isEmpty()) t = QString::fromUtf8(source);
    return t.replace(QLatin1String("%n"), LocaleOf(g_language).toString(count));
}

QLocale LocaleOf(Language language) {
    return language == Language::Turkish ? QLocale(QLocale::Turkish, QLocale::Turkey)
                                         : QLocale(QLocale::English, QLocale::UnitedStates);
}

}  // namespace telvaro::desktop
