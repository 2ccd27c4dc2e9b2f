/*
 * Turns handles into temporary wrappers, and creates, loads and queries GDI objects, converting
 * GBK names for the wide API. Each wrapper type has its own map per thread, so one handle asked
 * for as CPen and as CGdiObject gives two wrappers. Creation hands its result to Attach, which
 * answers FALSE for the null of a failed call.
 */
#include "framework/gdi.h"

#include "framework/handlemap.h"
#include "framework/module.h"

CGdiObject* CGdiObject::FromHandle(HGDIOBJ h) {
    return AfxTempMap<CGdiObject, HGDIOBJ, &CGdiObject::m_hObject>::FromHandle(h);
}
CPen* CPen::FromHandle(HPEN h) { return AfxTempMap<CPen, HGDIOBJ, &CPen::m_hObject>::FromHandle(h); }
CBrush* CBrush::FromHandle(HBRUSH h) { return AfxTempMap<CBrush, HGDIOBJ, &CBrush::m_hObject>::FromHandle(h); }
CBitmap* CBitmap::FromHandle(HBITMAP h) { return AfxTempMap<CBitmap, HGDIOBJ, &CBitmap::m_hObject>::FromHandle(h); }
CRgn* CRgn::FromHandle(HRGN h) { return AfxTempMap<CRgn, HGDIOBJ, &CRgn::m_hObject>::FromHandle(h); }
CFont* CFont::FromHandle(HFONT h) { return AfxTempMap<CFont, HGDIOBJ, &CFont::m_hObject>::FromHandle(h); }
CDC* CDC::FromHandle(HDC h) { return AfxTempMap<CDC, HDC, &CDC::m_hDC>::FromHandle(h); }

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}

BOOL CBitmap::LoadBitmap(UINT id) { return LoadBitmap(MAKEINTRESOURCEA(id)); }

BOOL CBitmap::LoadBitmap(LPCSTR name) {
    return Attach(::LoadBitmapW(AfxFindResourceHandle(name, RT_BITMAP), CWideText(name)));
}

int CGdiObject::GetObject(int size, LPVOID buffer) const {
    // Only a font read into a buffer with room for a LOGFONTA is converted.
    if (buffer == nullptr || ::GetObjectType(m_hObject) != OBJ_FONT || size < static_cast<int>(sizeof(LOGFONTA)))
        return ::GetObjectW(m_hObject, size, buffer);
    LOGFONTW wide{};
    if (::GetObjectW(m_hObject, sizeof(wide), &wide) == 0)
        return 0;
    *static_cast<LOGFONTA*>(buffer) = AfxGbkFont(wide);
    return sizeof(LOGFONTA);
}

BOOL CFont::CreateFontIndirect(const LOGFONTA* font) {
    const LOGFONTW wide = AfxWideFont(*font);
    return Attach(::CreateFontIndirectW(&wide));
}

CScopedClip::CScopedClip(HDC dc, HRGN region) : m_hDC(dc), m_hOld(::CreateRectRgn(0, 0, 0, 0)) {
    // GetClipRgn copies into an existing region, hence the empty one made first. It returns 1 only
    // when the DC has a clipping region; otherwise m_hOld becomes null, and selecting that in the
    // destructor removes the clipping.
    if (m_hOld != nullptr && ::GetClipRgn(dc, m_hOld) != 1) {
        ::DeleteObject(m_hOld);
        m_hOld = nullptr;
    }
    ::SelectClipRgn(dc, region);
}

CScopedClip::~CScopedClip() {
    ::SelectClipRgn(m_hDC, m_hOld);
    if (m_hOld != nullptr)
        ::DeleteObject(m_hOld);
}
