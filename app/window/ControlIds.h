// Window classes and control ids of Lorvane's two windows. Other processes
// (the end-to-end tests) find the windows by class and read or drive the
// controls by id, so these values are part of the program's outside face.
#pragma once

#define LORVANE_MAINFRM_CLASS L"LorvaneMainfrm"
#define LORVANE_FRMCHOOSE_CLASS L"LorvaneFrmChoose"

// Mainfrm
#define IDC_BROWSEOPEN 101
#define IDC_BROWSESAVE 102
#define IDC_TEXTINPATH 103
#define IDC_TEXTOUTPATH 104
#define IDC_CMDGO 105
#define IDC_CMDABOUT 106
#define IDC_CMDHP 107
#define IDC_CMDNEW 108
#define IDC_CMDEXIT 109
#define IDC_LABINFO 110  // hidden Static holding labInfo's caption
#define IDC_LABEL1 111
#define IDC_LABEL2 112

// Mainfrm's system menu (WM_SYSCOMMAND ids, see tk::ChoiceId): the
// dictionary format i of the core's profile table is IDM_PROFILE + 16 * i;
// the readings, by the library's syllable per character or by whole words.
#define IDM_PROFILE 0x1000
#define IDM_READINGS 0x1400
#define IDM_READINGS_CHAR IDM_READINGS
#define IDM_READINGS_PHRASE (IDM_READINGS + 16)

// FrmChoose: CommOK is IDOK, so that Enter confirms; Option1(i) is
// IDC_OPTION1 + i.
#define IDC_COMMOK 1
#define IDC_OPTION1 200
#define IDC_TEXTHIF 210

// Resources
#define IDI_LORVANE 1
#define IDR_IMAGE1 101
