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

// FrmChoose: CommOK is IDOK, so that Enter confirms; Option1(i) is
// IDC_OPTION1 + i.
#define IDC_COMMOK 1
#define IDC_OPTION1 200
#define IDC_TEXTHIF 210

// Resources
#define IDI_LORVANE 1
#define IDR_IMAGE1 101
