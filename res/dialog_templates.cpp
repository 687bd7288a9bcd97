// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/dialog_templates.h"

#include <array>

#include "res/resource.h"
#include "res/strings.h"
#include "res/text.h"

namespace telvaro::res {
namespace {

// Describes the program's six dialogs, the main window's form among them, as constant tables and
// looks one up by its id. Each control array holds one dialog's controls, with positions and sizes
// in dialog units and texts marked for translation. kTemplates joins these arrays to the dialogs'
// sizes, styles and captions, and FindDialogTemplate hands out a pointer into it. The tables are
// compile-time constants with static storage, so nothing has to be set up before a lookup. Within
// an array the order is also the tab order, so moving a line changes how the keyboard walks
// through the dialog.
constexpr const char* kFont = "MS Sans Serif";
// Shared by the form's six prayer check boxes. The text stands left of the box and is
// right-aligned, so the boxes line up in one column although the words differ in length. The rows
// start at y 56 and are 17 units apart, the same steps the figures beside them use.
constexpr unsigned kCheck = kTabStop | kLeftText | kRight | kVCenter;
// Style of the form's twelve counts, which can be focused but not typed into. They stand in two
// columns, x 62 for this month and x 104 for the total, with headings that are one group box title
// spaced out with blanks, so a change of font or wording shifts the headings. Ids run down each
// column in slot order: 1016 to 1021, then 1022 to 1027. Their initialisers spell out resource as
// 0 because fields are filled by position and accessibleName comes after it.
constexpr unsigned kFigure = kReadOnly | kAutoHScroll | kTabStop | kStaticEdge;
// The same as kFigure without kReadOnly, for the six counts the user types in the initial values
// dialog. They run left to right from x 15 in steps of 39, with ids 1015 to 1020. Most of these
// ids also occur on the form with another meaning: 1016 is Öğle here but this month's Sabah there.
// A control id is therefore meaningful only together with its template.
constexpr unsigned kNumberEdit = kAutoHScroll | kTabStop | kStaticEdge;
// Used by both password dialogs. It masks what is typed and draws a plain border in place of the
// static edge. A template has no field for a length limit, so kPasswordMaxLength is not expressed
// here.
constexpr unsigned kPasswordEdit = kBorder | kAutoHScroll | kTabStop | kPassword;
using K = ControlKind;

// The main window's form.
constexpr std::array kForm{
    ControlTemplate{IDC_TARIH, K::DatePicker, "DateTimePicker1", 7, 22, 115, 16,
                    kTabStop | kLongDate | kDropDown | kModalFrameEx, "ctl1000", 0, kDateName},
    ControlTemplate{IDC_SABAH, K::CheckBox, TELVARO_TEXT("Telvaro", "Sabah"), 8, 56, 37, 10, kCheck,
                    "ctl1001"},
    ControlTemplate{IDC_OGLE, K::CheckBox, TELVARO_TEXT("Telvaro", "Öğle"), 8, 73, 37, 10, kCheck,
                    "ctl1002"},
    ControlTemplate{IDC_IKINDI, K::CheckBox, TELVARO_TEXT("Telvaro", "İkindi"), 8, 90, 37, 10,
                    kCheck, "ctl1003"},
    ControlTemplate{IDC_AKSAM, K::CheckBox, TELVARO_TEXT("Telvaro", "Akşam"), 8, 107, 37, 10,
                    kCheck, "ctl1004"},
    ControlTemplate{IDC_YATSI, K::CheckBox, TELVARO_TEXT("Telvaro", "Yatsı"), 8, 124, 37, 10,
                    kCheck, "ctl1005"},
    ControlTemplate{IDC_VITIR, K::CheckBox, TELVARO_TEXT("Telvaro", "Vitir"), 8, 141, 37, 10,
                    kCheck, "ctl1008"},
    ControlTemplate{-1, K::GroupBox,
                    TELVARO_TEXT("Telvaro", "Seçili Gün            Bu Ay          Toplam    "), 7,
                    44, 144, 118, 0, "grup"},
    ControlTemplate{1016, K::Edit, "", 62, 56, 35, 12, kFigure, "ctl1016", 0,
                    TELVARO_TEXT("Telvaro", "Sabah, bu ay")},
    ControlTemplate{1017, K::Edit, "", 62, 73, 35, 12, kFigure, "ctl1017", 0,
                    TELVARO_TEXT("Telvaro", "Öğle, bu ay")},
    ControlTemplate{1018, K::Edit, "", 62, 90, 35, 12, kFigure, "ctl1018", 0,
                    TELVARO_TEXT("Telvaro", "İkindi, bu ay")},
    ControlTemplate{1019, K::Edit, "", 62, 107, 35, 12, kFigure, "ctl1019", 0,
                    TELVARO_TEXT("Telvaro", "Akşam, bu ay")},
    ControlTemplate{1020, K::Edit, "", 62, 124, 35, 12, kFigure, "ctl1020", 0,
                    TELVARO_TEXT("Telvaro", "Yatsı, bu ay")},
    ControlTemplate{1021, K::Edit, "", 62, 141, 35, 12, kFigure, "ctl1021", 0,
                    TELVARO_TEXT("Telvaro", "Vitir, bu ay")},
    ControlTemplate{1022, K::Edit, "", 104, 56, 35, 12, kFigure, "ctl1022", 0,
                    TELVARO_TEXT("Telvaro", "Sabah, toplam")},
    ControlTemplate{1023, K::Edit, "", 104, 73, 35, 12, kFigure, "ctl1023", 0,
                    TELVARO_TEXT("Telvaro", "Öğle, toplam")},
    ControlTemplate{1024, K::Edit, "", 104, 90, 35, 12, kFigure, "ctl1024", 0,
                    TELVARO_TEXT("Telvaro", "İkindi, toplam")},
    ControlTemplate{1025, K::Edit, "", 104, 107, 35, 12, kFigure, "ctl1025", 0,
                    TELVARO_TEXT("Telvaro", "Akşam, toplam")},
    ControlTemplate{1026, K::Edit, "", 104, 124, 35, 12, kFigure, "ctl1026", 0,
                    TELVARO_TEXT("Telvaro", "Yatsı, toplam")},
    ControlTemplate{1027, K::Edit, "", 104, 141, 35, 12, kFigure, "ctl1027", 0,
                    TELVARO_TEXT("Telvaro", "Vitir, toplam")},
    ControlTemplate{-1, K::Icon, "", 129, 23, 20, 20, 0, "simge", IDR_MAINFRAME},
    ControlTemplate{IDC_DOSYA_ADI, K::Static, "Static", 10, 9, 137, 8, kCenter | kTransparent,
                    "ctl1028"},
    ControlTemplate{-1, K::BlackFrame, "", 7, 7, 144, 14, 0, "cerceve"},
};

// The password asked while a record file is opened.
constexpr std::array kPasswordEntry{
    ControlTemplate{IDC_GIRILEN_SIFRE, K::Edit, "", 89, 18, 79, 14, kPasswordEdit, "ctl1000"},
    ControlTemplate{IDOK, K::PushButton, TELVARO_TEXT("Telvaro", "Tamam"), 39, 38, 50, 12,
                    kDefault | kTabStop, "ctl1"},
    ControlTemplate{IDCANCEL, K::PushButton, TELVARO_TEXT("Telvaro", "İptal"), 96, 38, 50, 12,
                    kTabStop, "ctl2"},
    ControlTemplate{-1, K::Static, TELVARO_TEXT("Telvaro", "Dosya Şifresini Giriniz :"), 16, 20, 72,
                    8, kGroup, "etiket"},
    ControlTemplate{-1, K::Icon, "", 158, 38, 21, 20, 0, "simge", IDR_MAINFRAME},
};

// A new password for the book.
constexpr std::array kPasswordChange{
    ControlTemplate{IDC_YENI_SIFRE, K::Edit, "", 109, 16, 79, 14, kPasswordEdit, "ctl1001"},
    ControlTemplate{IDOK, K::PushButton, TELVARO_TEXT("Telvaro", "Tamam"), 48, 54, 50, 12,
                    kDefault | kTabStop, "ctl1"},
    ControlTemplate{IDCANCEL, K::PushButton, TELVARO_TEXT("Telvaro", "İptal"), 106, 54, 50, 12,
                    kTabStop, "ctl2"},
    ControlTemplate{-1, K::Static, TELVARO_TEXT("Telvaro", "Kayıt dosyası için şifre giriniz :"),
                    16, 19, 92, 8, kGroup, "etiket"},
    ControlTemplate{-1, K::Icon, "", 178, 46, 21, 20, 0, "simge", IDR_MAINFRAME},
    ControlTemplate{-1, K::Static,
                    TELVARO_TEXT("Telvaro", "Dilerseniz boş şifre de kullanabilirsiniz..."), 35, 34,
                    135, 13, kBorder | kCenter | kVCenter | kGroup, "not"},
};

// Prayers made up before the book was begun.
constexpr std::array kInitialValues{
    ControlTemplate{1015, K::Edit, "", 15, 38, 34, 12, kNumberEdit, "ctl1015", 0,
                    TELVARO_TEXT("Telvaro", "Sabah, önceden kılınan")},
    ControlTemplate{1016, K::Edit, "", 54, 38, 34, 12, kNumberEdit, "ctl1016", 0,
                    TELVARO_TEXT("Telvaro", "Öğle, önceden kılınan")},
    ControlTemplate{1017, K::Edit, "", 93, 38, 34, 12, kNumberEdit, "ctl1017", 0,
                    TELVARO_TEXT("Telvaro", "İkindi, önceden kılınan")},
    ControlTemplate{1018, K::Edit, "", 132, 38, 34, 12, kNumberEdit, "ctl1018", 0,
                    TELVARO_TEXT("Telvaro", "Akşam, önceden kılınan")},
    ControlTemplate{1019, K::Edit, "", 171, 38, 34, 12, kNumberEdit, "ctl1019", 0,
                    TELVARO_TEXT("Telvaro", "Yatsı, önceden kılınan")},
    ControlTemplate{1020, K::Edit, "", 210, 38, 34, 12, kNumberEdit, "ctl1020", 0,
                    TELVARO_TEXT("Telvaro", "Vitir, önceden kılınan")},
    ControlTemplate{IDOK, K::PushButton, TELVARO_TEXT("Telvaro", "Tamam"), 74, 65, 50, 12,
                    kDefault | kTabStop, "ctl1"},
    ControlTemplate{IDCANCEL, K::PushButton, TELVARO_TEXT("Telvaro", "İptal"), 135, 65, 50, 12,
                    kTabStop, "ctl2"},
    ControlTemplate{-1, K::Icon, "", 231, 57, 21, 20, 0, "simge", IDR_MAINFRAME},
    ControlTemplate{-1, K::Static,
                    TELVARO_TEXT("Telvaro",
                                 "Önceden kıldığınız kaza namazlarını buradan ekleyebilirsiniz...\n"
                                 "Girdiğiniz değerler toplam sütununa eklenecektir..."),
                    7, 7, 245, 17, kCenter, "etiket"},
    ControlTemplate{
        -1, K::GroupBox,
        TELVARO_TEXT("Telvaro",
                     "    sabah           öğle            ikindi           akşam           yatsı"
                     "             vitir"),
        7, 27, 245, 28, 0, "grup"},
};

// The usage instructions.
constexpr std::array kInstructions{
    ControlTemplate{IDOK, K::PushButton, TELVARO_TEXT("Telvaro", "Tamam"), 7, 133, 40, 14,
                    kDefault | kTabStop, "ctl1"},
    ControlTemplate{IDC_TALIMAT, K::Edit, "", 7, 7, 249, 119,
                    kMultiline | kReadOnly | kVScroll | kBorder | kTabStop | kModalFrameEx,
                    "ctl1029", 0, kInstructionsName},
    ControlTemplate{-1, K::Static,
                    TELVARO_TEXT("Telvaro",
                                 "Güncel sürüm ve yardım için: telvaro.example\n"
                                 "Aynı ekibin öteki programları da orada."),
                    52, 129, 167, 18, kCenter, "adres"},
    ControlTemplate{-1, K::Icon, "", 235, 127, 21, 20, 0, "simge", IDR_MAINFRAME},
};

// About.
constexpr std::array kAbout{
    ControlTemplate{-1, K::Icon, "", 7, 7, 21, 20, 0, "simge", IDR_MAINFRAME},
    ControlTemplate{-1, K::Static, TELVARO_TEXT("Telvaro", "Telvaro  sürüm 1.1"), 53, 10, 104, 8,
                    kNoPrefix, "surum"},
    ControlTemplate{-1, K::Static,
                    TELVARO_TEXT("Telvaro", "Telvaro geliştirici ekibi\nKaza namazı kayıt defteri"),
                    37, 20, 133, 35, kCenter, "emek"},
    ControlTemplate{-1, K::Bitmap, "", 177, 7, 53, 50, kSunken, "resim", IDB_HAKKINDA},
    ControlTemplate{-1, K::Static,
                    TELVARO_TEXT("Telvaro",
                                 "Web: telvaro.example\nE-posta: ekip@telvaro.example\n"
                                 "Öneri ve hata bildirimleriniz için yazınız"),
                    37, 55, 137, 27, kCenter, "adresler"},
};

// The control arrays must stay above this table and at namespace scope: each entry keeps only a
// span over its array, and a constexpr span needs an object with static storage. Width and height
// are written by hand and do not follow the controls. On the form the group box ends at 7 + 144 =
// 151 and 44 + 118 = 162, which leaves a margin of 7 in a dialog of 158 by 169. The About box
// alone has a caption; the other entries leave it empty and give an accessible name instead.
constexpr std::array kTemplates{
    DialogTemplate{IDD_ABOUTBOX, 237, 91, kModalFrame | kCaption | kSysMenu,
                   TELVARO_TEXT("Telvaro", "Telvaro 1.1 Hakkında..."), kFont, 8, kAbout},
    DialogTemplate{IDD_TELVARO_FORM, 158, 169, kChild, "", kFont, 8, kForm, kFormName},
    DialogTemplate{IDD_SIFRE_GIRIS, 186, 65, kModalFrame, "", kFont, 8, kPasswordEntry,
                   kPasswordEntryName},
    DialogTemplate{IDD_SIFRE_DEGISTIR, 206, 73, kModalFrame, "", kFont, 8, kPasswordChange,
                   kPasswordChangeName},
    DialogTemplate{IDD_ILK_DEGERLER, 260, 84, kModalFrame, "", kFont, 8, kInitialValues,
                   kInitialValuesName},
    DialogTemplate{IDD_TALIMATNAME, 263, 154, kModalFrame, "", kFont, 8, kInstructions,
                   kInstructionsName},
};

}  // namespace

// Searches the table from the top, which is cheap for six entries and lets them stand in any
// order. The result points into constant static data, so it stays valid for the whole run, and the
// caller must not free it. Looking up 131 passes 100 and 101 and returns the third entry.
const DialogTemplate* FindDialogTemplate(int id) {
    // The reference matters: with a copy, the address returned below would belong to a loop
    // variable that is gone after the return.
    for (const DialogTemplate& t : kTemplates) {
        // The first match wins, so a second entry with the same id would never be found.
        if (t.id == id) return &t;
    }
    // Reached for ids of other resources too, such as the bitmap's 136, so callers have to check
    // the result before using it.
    return nullptr;
}

}  // namespace telvaro::res
