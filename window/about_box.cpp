/*
 * Builds the About dialog from its template without an owner, leaving data exchange and messages
 * to CDialog.
 */
#include "window/about_box.h"

CAboutBox::CAboutBox() : CDialog(IDD, nullptr) {}

CAboutBox::~CAboutBox() = default;

void CAboutBox::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }

BEGIN_MESSAGE_MAP(CAboutBox, CDialog)
END_MESSAGE_MAP()
