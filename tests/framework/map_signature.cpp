// Built twice by the tests: as is it compiles; with WRONG_HANDLER_SIGNATURE the
// map names a handler of the wrong signature and must not compile.
#include "framework/wnd.h"

class CSignatureWnd : public CWnd {
public:
#ifdef WRONG_HANDLER_SIGNATURE
    void OnLButtonDown(UINT flags, POINT point);
#else
    void OnLButtonDown(UINT flags, CPoint point);
#endif
    DECLARE_MESSAGE_MAP()
};

#ifdef WRONG_HANDLER_SIGNATURE
void CSignatureWnd::OnLButtonDown(UINT, POINT) {}
#else
void CSignatureWnd::OnLButtonDown(UINT, CPoint) {}
#endif

BEGIN_MESSAGE_MAP(CSignatureWnd, CWnd)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()
