// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/menu.h"

#include <array>

#include "res/resource.h"
#include "res/strings.h"
#include "res/text.h"

namespace telvaro::res {
namespace {

// Static tables behind the main window's menu bar and keyboard shortcuts, handed out as read-only
// spans. A popup points at its item array, and an item and a key meet only through a shared
// command number. The text after a tab is just a label: Ctrl+Y works because kAccelerators also
// pairs it with ID_FILE_NEW, so change both together.
constexpr std::array kFileMenu{
    MenuItem{TELVARO_TEXT("Telvaro", "&Yeni\tCtrl+Y"), ID_FILE_NEW, 0, "yeni"},
    MenuItem{TELVARO_TEXT("Telvaro", "&Aç...\tCtrl+A"), ID_FILE_OPEN, 0, "ac"},
    MenuItem{TELVARO_TEXT("Telvaro", "&Kaydet...\tCtrl+K"), ID_FILE_SAVE, 0, "kaydet"},
    MenuItem{TELVARO_TEXT("Telvaro", "Ye&dekler..."), ID_BACKUPS, 0, "yedekler"},
    MenuItem{TELVARO_TEXT("Telvaro", "Dışa Akta&r..."), ID_EXPORT, 0, "disaAktar"},
    MenuItem{"", 0, kSeparator, "ayrac1"},
    MenuItem{kRecentFilesPlaceholder, ID_FILE_MRU_FILE1, kGrayed, "gecmis"},
    MenuItem{"", 0, kSeparator, "ayrac2"},
    MenuItem{TELVARO_TEXT("Telvaro", "&Çıkış"), ID_APP_EXIT, 0, "cikis"},
};

// The array size is deduced from the list, so an added item needs no count changed.
constexpr std::array kSettingsMenu{
    MenuItem{TELVARO_TEXT("Telvaro", "Dosya Şifresini Değiştir..."), ID_SIFRE_DEGISTIR, 0,
             "sifreDegistir"},
    MenuItem{TELVARO_TEXT("Telvaro", "Daha Önceden Kıldığınız Namazları Ekleyin..."),
             ID_ILK_DEGERLER, 0, "ilkDegerler"},
    MenuItem{kDebtMenuItem, ID_DEBT, 0, "kazaBorcu"},
};

constexpr std::array kStatusMenuItems{
    MenuItem{kProgressMenuItem, ID_PROGRESS, 0, "ilerleme"},
};

constexpr std::array kHelpMenu{
    MenuItem{TELVARO_TEXT("Telvaro", "&Telvaro Hakkında..."), ID_APP_ABOUT, 0, "hakkinda"},
    MenuItem{TELVARO_TEXT("Telvaro", "&Uygulama Kullanım Talimatnamesi..."), ID_TALIMATNAME, 0,
             "talimatname"},
};

// Holds spans into the arrays above, not copies, so those must keep static storage. Mnemonics
// differ across the bar: D is taken by the first popup, so kStatusMenu uses u.
constexpr std::array kMenu{
    PopupMenu{TELVARO_TEXT("Telvaro", "&Dosya"), kFileMenu, "menuDosya"},
    PopupMenu{TELVARO_TEXT("Telvaro", "&Ayarlar"), kSettingsMenu, "menuAyarlar"},
    PopupMenu{kStatusMenu, kStatusMenuItems, "menuDurum"},
    PopupMenu{TELVARO_TEXT("Telvaro", "&Yardım"), kHelpMenu, "menuYardim"},
};

// Each key sequence appears once, but a command may have several: ID_EDIT_COPY has Ctrl+C and
// Ctrl+Ins. Edit, print and pane commands have no menu item here.
constexpr std::array kAccelerators{
    Accelerator{"Ctrl+A", ID_FILE_OPEN},
    Accelerator{"Ctrl+C", ID_EDIT_COPY},
    Accelerator{"Ctrl+K", ID_FILE_SAVE},
    Accelerator{"Ctrl+P", ID_FILE_PRINT},
    Accelerator{"Ctrl+V", ID_EDIT_PASTE},
    Accelerator{"Alt+Backspace", ID_EDIT_UNDO},
    Accelerator{"Shift+Del", ID_EDIT_CUT},
    Accelerator{"F6", ID_NEXT_PANE},
    Accelerator{"Shift+F6", ID_PREV_PANE},
    Accelerator{"Ctrl+Ins", ID_EDIT_COPY},
    Accelerator{"Shift+Ins", ID_EDIT_PASTE},
    Accelerator{"Ctrl+X", ID_EDIT_CUT},
    Accelerator{"Ctrl+Y", ID_FILE_NEW},
    Accelerator{"Ctrl+Z", ID_EDIT_UNDO},
    // Added with the progress window; no key above stands for anything on Ctrl+I.
    Accelerator{"Ctrl+I", ID_PROGRESS},
};

}  // namespace

// The span views a constexpr namespace-scope array, so it stays valid for the whole run and
// callers free nothing.
std::span<const PopupMenu> MainMenu() { return kMenu; }
std::span<const Accelerator> Accelerators() { return kAccelerators; }

}  // namespace telvaro::res
