// GDI objects and device contexts over their handles. Who releases a handle
// is told by the type: a GDI object wrapper and a CDC own what they created or
// were given with Attach and release it in their destructor; a CDCHandle is a
// DC the system lends, never released; FromHandle gives temporary wrappers
// (see handlemap.h) that never release the handle. What a drawing pass selects
// into a DC, or the clipping it narrows, it puts back with CScopedSelect and
// CScopedClip. The DCs of a window (CPaintDC, CClientDC, CWindowDC) are in wnd.h.
#pragma once

#include "base/codepage.h"
#include "framework/platform.h"
#include "framework/string.h"
#include "framework/types.h"

class CGdiObject {
public:
    HGDIOBJ m_hObject = nullptr;

    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject() { DeleteObject(); }

    // Temporary wrapper (see handlemap.h); null for a null handle.
    static CGdiObject* FromHandle(HGDIOBJ h);

    // Null while no object is attached.
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }
    // Takes ownership of `h`; FALSE when the wrapper already holds an object.
    BOOL Attach(HGDIOBJ h) {
        if (m_hObject != nullptr || h == nullptr)
            return FALSE;
        m_hObject = h;
        return TRUE;
    }
    HGDIOBJ Detach() {
        HGDIOBJ h = m_hObject;
        m_hObject = nullptr;
        return h;
    }
    BOOL DeleteObject() {
        if (m_hObject == nullptr)
            return FALSE;
        return ::DeleteObject(Detach());
    }
    // A font's LOGFONTA carries its face name in GBK.
    int GetObject(int size, LPVOID buffer) const;
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    static CPen* FromHandle(HPEN h);
    BOOL CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    static CBrush* FromHandle(HBRUSH h);
    BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
    BOOL CreatePatternBrush(HBITMAP bitmap) { return Attach(::CreatePatternBrush(bitmap)); }
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

class CDC;

class CBitmap : public CGdiObject {
public:
    static CBitmap* FromHandle(HBITMAP h);
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
        return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
    }
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    // From the resource module (AfxGetResourceHandle).
    BOOL LoadBitmap(UINT id);
    BOOL LoadBitmap(LPCSTR name);
    int GetBitmap(BITMAP* info) const { return ::GetObjectW(m_hObject, sizeof(BITMAP), info); }
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};

class CRgn : public CGdiObject {
public:
    static CRgn* FromHandle(HRGN h);
    BOOL CreateRectRgn(int l, int t, int r, int b) { return Attach(::CreateRectRgn(l, t, r, b)); }
    BOOL CreateRectRgnIndirect(LPCRECT rect) { return Attach(::CreateRectRgnIndirect(rect)); }
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
};

class CFont : public CGdiObject {
public:
    static CFont* FromHandle(HFONT h);
    // The face name is GBK.
    BOOL CreateFontIndirect(const LOGFONTA* font);
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};

// A device context that belongs to the wrapper: the DC CreateCompatibleDC made
// or Attach gave it is deleted with it (DeleteDC).
class CDC {
public:
    HDC m_hDC = nullptr;

    CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC() { DeleteDC(); }

    // Temporary wrapper; null for a null handle.
    static CDC* FromHandle(HDC h);

    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }
    // Takes ownership of `h`; FALSE when the wrapper already holds a DC.
    BOOL Attach(HDC h) {
        if (m_hDC != nullptr || h == nullptr)
            return FALSE;
        m_hDC = h;
        return TRUE;
    }
    // Gives the DC back to the caller, who releases it from then on.
    HDC Detach() {
        HDC h = m_hDC;
        m_hDC = nullptr;
        return h;
    }
    BOOL CreateCompatibleDC(CDC* dc) {
        if (m_hDC != nullptr)
            return FALSE;
        m_hDC = ::CreateCompatibleDC(dc ? dc->m_hDC : nullptr);
        return m_hDC != nullptr;
    }
    BOOL DeleteDC() {
        if (m_hDC == nullptr)
            return FALSE;
        return ::DeleteDC(Detach());
    }

    int SaveDC() { return ::SaveDC(m_hDC); }
    BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }

    // Each returns the object selected before, as a temporary wrapper.
    CPen* SelectObject(CPen* pen) { return CPen::FromHandle(static_cast<HPEN>(Select(pen))); }
    CBrush* SelectObject(CBrush* brush) { return CBrush::FromHandle(static_cast<HBRUSH>(Select(brush))); }
    CFont* SelectObject(CFont* font) { return CFont::FromHandle(static_cast<HFONT>(Select(font))); }
    CBitmap* SelectObject(CBitmap* bitmap) { return CBitmap::FromHandle(static_cast<HBITMAP>(Select(bitmap))); }
    CGdiObject* SelectObject(CGdiObject* object) { return CGdiObject::FromHandle(Select(object)); }
    CGdiObject* SelectStockObject(int index) {
        return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
    }
    // A null region removes the clipping region.
    int SelectClipRgn(CRgn* rgn) { return ::SelectClipRgn(m_hDC, rgn ? static_cast<HRGN>(rgn->m_hObject) : nullptr); }

    CPoint MoveTo(int x, int y) {
        POINT old{0, 0};
        ::MoveToEx(m_hDC, x, y, &old);
        return CPoint(old);
    }
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    BOOL Rectangle(LPCRECT r) { return ::Rectangle(m_hDC, r->left, r->top, r->right, r->bottom); }
    BOOL PatBlt(int x, int y, int w, int h, DWORD rop) { return ::PatBlt(m_hDC, x, y, w, h, rop); }

    // A null brush draws nothing.
    void FillRect(LPCRECT rect, CBrush* brush) { ::FillRect(m_hDC, rect, brush ? HBRUSH(*brush) : nullptr); }
    void FrameRect(LPCRECT rect, CBrush* brush) { ::FrameRect(m_hDC, rect, brush ? HBRUSH(*brush) : nullptr); }
    // Fills with `color` through an opaque ExtTextOut; the background colour
    // stays set to `color` afterwards.
    void FillSolidRect(LPCRECT rect, COLORREF color) {
        ::SetBkColor(m_hDC, color);
        ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
    }
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
        RECT r{x, y, x + cx, y + cy};
        FillSolidRect(&r, color);
    }
    // One-pixel frame: top and left edges in `topLeft`, bottom and right in `bottomRight`.
    void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight) {
        Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
    }
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
        FillSolidRect(x, y, cx - 1, 1, topLeft);
        FillSolidRect(x, y, 1, cy - 1, topLeft);
        FillSolidRect(x + cx, y, -1, cy, bottomRight);
        FillSolidRect(x, y + cy, cx, -1, bottomRight);
    }

    // Texts are GBK; `count` is in bytes (-1: up to the terminator).
    int DrawText(LPCSTR text, int count, LPRECT rect, UINT format) {
        const CWideText wide(text, count);
        return ::DrawTextW(m_hDC, wide, wide.Length(), rect, format);
    }
    int DrawText(const CString& text, LPRECT rect, UINT format) {
        return DrawText(text, text.GetLength(), rect, format);
    }
    BOOL TextOut(int x, int y, LPCSTR text, int count) {
        const CWideText wide(text, count);
        return ::TextOutW(m_hDC, x, y, wide, wide.Length());
    }
    CSize GetTextExtent(LPCSTR text, int count) const {
        const CWideText wide(text, count);
        SIZE s{0, 0};
        ::GetTextExtentPoint32W(m_hDC, wide, wide.Length(), &s);
        return CSize(s);
    }
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }

    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int GetBkMode() const { return ::GetBkMode(m_hDC); }
    COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
    COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }

    BOOL BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop) {
        return ::BitBlt(m_hDC, x, y, width, height, src ? src->m_hDC : nullptr, xSrc, ySrc, rop);
    }
    // DrawStateW with DST_BITMAP / DST_ICON added to `flags`.
    BOOL DrawState(CPoint pt, CSize size, HBITMAP bitmap, UINT flags, HBRUSH brush = nullptr) {
        return ::DrawStateW(m_hDC, brush, nullptr, reinterpret_cast<LPARAM>(bitmap), 0, pt.x, pt.y, size.cx, size.cy,
                            flags | DST_BITMAP);
    }
    BOOL DrawState(CPoint pt, CSize size, HICON icon, UINT flags, HBRUSH brush = nullptr) {
        return ::DrawStateW(m_hDC, brush, nullptr, reinterpret_cast<LPARAM>(icon), 0, pt.x, pt.y, size.cx, size.cy,
                            flags | DST_ICON);
    }
    BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }
    BOOL DrawIcon(POINT p, HICON icon) { return ::DrawIcon(m_hDC, p.x, p.y, icon); }

    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF GetPixel(POINT p) const { return ::GetPixel(m_hDC, p.x, p.y); }
    COLORREF SetPixel(int x, int y, COLORREF color) { return ::SetPixel(m_hDC, x, y, color); }
    COLORREF SetPixel(POINT p, COLORREF color) { return ::SetPixel(m_hDC, p.x, p.y, color); }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

private:
    HGDIOBJ Select(CGdiObject* object) { return ::SelectObject(m_hDC, object ? object->m_hObject : nullptr); }
};

// A DC the system lends for one drawing pass (the hDC of a DRAWITEMSTRUCT or of
// an NMCUSTOMDRAW): usable as a CDC, never released by the wrapper.
class CDCHandle : public CDC {
public:
    explicit CDCHandle(HDC dc) { m_hDC = dc; }
    ~CDCHandle() override { m_hDC = nullptr; }
};

// Selects a GDI object into a DC for as long as it lives, and the object it
// replaced back when it goes, on every path out of the scope. Declare the
// object before the selection, so that it is still alive when it is put back.
class CScopedSelect {
public:
    CScopedSelect(HDC dc, HGDIOBJ object) : m_hDC(dc), m_hOld(::SelectObject(dc, object)) {}
    ~CScopedSelect() {
        if (m_hOld != nullptr)
            ::SelectObject(m_hDC, m_hOld);
    }
    CScopedSelect(const CScopedSelect&) = delete;
    CScopedSelect& operator=(const CScopedSelect&) = delete;

private:
    HDC m_hDC;
    HGDIOBJ m_hOld;
};

// Narrows a DC's clipping to a region (the DC keeps its own copy of it) for as
// long as it lives, and puts back the clipping it replaced, or none, when it
// goes, on every path out of the scope.
class CScopedClip {
public:
    CScopedClip(HDC dc, HRGN region);
    ~CScopedClip();
    CScopedClip(const CScopedClip&) = delete;
    CScopedClip& operator=(const CScopedClip&) = delete;

private:
    HDC m_hDC;
    HRGN m_hOld;  // null: the DC had no clipping region
};
