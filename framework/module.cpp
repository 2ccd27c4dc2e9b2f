/*
 * Holds the module handles and the main window's location for the whole process. An unset resource
 * handle falls back to the instance, and an unset instance to the program's own module.
 */
#include "framework/module.h"

#include "base/codepage.h"

namespace {
HINSTANCE g_instance = nullptr;
HINSTANCE g_resourceHandle = nullptr;
// Points at the owner's pointer, so a change there is seen without registering again; the owner
// must outlive the registration.
CWnd** g_mainWnd = nullptr;
}  // namespace

HINSTANCE AfxGetInstanceHandle() { return g_instance != nullptr ? g_instance : ::GetModuleHandleW(nullptr); }

void AfxSetInstanceHandle(HINSTANCE instance) { g_instance = instance; }

HINSTANCE AfxGetResourceHandle() { return g_resourceHandle != nullptr ? g_resourceHandle : AfxGetInstanceHandle(); }

void AfxSetResourceHandle(HINSTANCE instance) { g_resourceHandle = instance; }

HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type) {
    HINSTANCE resources = AfxGetResourceHandle();
    if (::FindResourceW(resources, CWideText(name), CWideText(type)) != nullptr)
        return resources;
    // Returned without a search, so the resource may be absent here too.
    return AfxGetInstanceHandle();
}

void AfxSetMainWndSlot(CWnd** slot) { g_mainWnd = slot; }

CWnd* AfxGetMainWnd() { return g_mainWnd != nullptr ? *g_mainWnd : nullptr; }

void AfxForgetMainWnd(const CWnd* wnd) {
    if (g_mainWnd != nullptr && *g_mainWnd == wnd)
        *g_mainWnd = nullptr;
}
