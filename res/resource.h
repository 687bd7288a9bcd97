// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Resource and command identifiers of the window program. They stay at global scope,
// under the names the window program has always used for them.

// Icons, menu, accelerators and the document template string share this id.
inline constexpr int IDR_MAINFRAME = 128;
// The document icon (the same tally in blue).
inline constexpr int IDR_TELVARTYPE = 129;
inline constexpr int IDB_HAKKINDA = 136;

// Dialog templates.
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_TELVARO_FORM = 101;
inline constexpr int IDD_SIFRE_GIRIS = 131;
inline constexpr int IDD_SIFRE_DEGISTIR = 132;
inline constexpr int IDD_ILK_DEGERLER = 134;
inline constexpr int IDD_TALIMATNAME = 135;

// Standard buttons of a dialog.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// Controls of the form.
inline constexpr int IDC_TARIH = 1000;
inline constexpr int IDC_SABAH = 1001;
inline constexpr int IDC_OGLE = 1002;
inline constexpr int IDC_IKINDI = 1003;
inline constexpr int IDC_AKSAM = 1004;
inline constexpr int IDC_YATSI = 1005;
inline constexpr int IDC_VITIR = 1008;
inline constexpr int IDC_BUAY_SABAH = 1016;    // .. 1021 in slot order
inline constexpr int IDC_TOPLAM_SABAH = 1022;  // .. 1027 in slot order
inline constexpr int IDC_DOSYA_ADI = 1028;

// Controls of the dialogs.
inline constexpr int IDC_GIRILEN_SIFRE = 1000;
inline constexpr int IDC_YENI_SIFRE = 1001;
inline constexpr int IDC_ILK_SABAH = 1015;  // .. 1020 in slot order
inline constexpr int IDC_TALIMAT = 1029;

// Commands.
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_FILE_PRINT = 57607;
inline constexpr int ID_FILE_MRU_FILE1 = 57616;
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_CUT = 57635;
inline constexpr int ID_EDIT_PASTE = 57637;
inline constexpr int ID_EDIT_UNDO = 57643;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_NEXT_PANE = 57680;
inline constexpr int ID_PREV_PANE = 57681;
inline constexpr int ID_SIFRE_DEGISTIR = 32771;
inline constexpr int ID_ILK_DEGERLER = 32772;
inline constexpr int ID_TALIMATNAME = 32773;
// Commands added later: the kaza debt and progress, the backups and the export.
inline constexpr int ID_DEBT = 32774;
inline constexpr int ID_PROGRESS = 32775;
inline constexpr int ID_BACKUPS = 32776;
inline constexpr int ID_EXPORT = 32777;

// The application title.
inline constexpr int AFX_IDS_APP_TITLE = 57344;
