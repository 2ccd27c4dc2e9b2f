// The thread's handle maps and message state: the windows that have an object
// (the permanent map), the temporary wrappers of handles nobody owns, the
// message being handled and the nesting of the framework's message loops.
//
// A window with a C++ object is in the permanent map from Attach or
// SubclassWindow until Detach or its WM_NCDESTROY. FromHandle of a window
// (menu, DC, GDI object) nobody owns gives a temporary wrapper; temporaries are
// deleted when the outermost message loop goes idle (AfxDeleteTempMaps), so a
// pointer to one must not be kept across messages.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/platform.h"

class CWnd;

struct AfxThreadState {
    std::unordered_map<HWND, CWnd*> permanentWindows;
    // The temporary maps that have been used on this thread.
    struct TempMapOps {
        std::function<void()> clear;
        std::function<size_t()> count;
    };
    std::vector<TempMapOps> tempMaps;
    MSG lastSentMsg{};
    // Nesting depth of the framework's message loops on this thread.
    int loopDepth = 0;
};

AfxThreadState& AfxGetThreadState();

// One map of temporary wrappers of type T per thread, keyed by handle. `Field`
// is the wrapper's handle member; it is cleared before a temporary is deleted,
// so that its destructor releases nothing.
template <class T, class H, auto Field>
class AfxTempMap {
public:
    static T* FromHandle(H h) {
        if (h == nullptr)
            return nullptr;
        AfxTempMap& m = Instance();
        auto it = m.m_objects.find(h);
        if (it != m.m_objects.end())
            return it->second.get();
        auto object = std::make_unique<T>();
        object.get()->*Field = h;
        T* p = object.get();
        m.m_objects.emplace(h, std::move(object));
        return p;
    }

    AfxTempMap() = default;
    ~AfxTempMap() { Clear(); }
    AfxTempMap(const AfxTempMap&) = delete;
    AfxTempMap& operator=(const AfxTempMap&) = delete;

private:
    static AfxTempMap& Instance() {
        thread_local AfxTempMap map;
        if (!map.m_registered) {
            map.m_registered = true;
            AfxGetThreadState().tempMaps.push_back(
                {[] { Instance().Clear(); }, [] { return Instance().m_objects.size(); }});
        }
        return map;
    }
    void Clear() {
        // A destructor could ask for new temporaries: take the map out first.
        auto objects = std::move(m_objects);
        m_objects.clear();
        for (auto& entry : objects) entry.second.get()->*Field = nullptr;
    }

    std::unordered_map<H, std::unique_ptr<T>> m_objects;
    bool m_registered = false;
};

// A loop of the framework counts as one level while it runs.
class AfxLoopLevel {
public:
    AfxLoopLevel() { ++AfxGetThreadState().loopDepth; }
    ~AfxLoopLevel() { --AfxGetThreadState().loopDepth; }
    AfxLoopLevel(const AfxLoopLevel&) = delete;
    AfxLoopLevel& operator=(const AfxLoopLevel&) = delete;
};

// Deletes the thread's temporary wrappers (windows, menus, DCs, GDI objects).
void AfxDeleteTempMaps();
// The number of temporary wrappers alive on this thread.
size_t AfxTempObjectCount();

// Idle time of a framework loop: only the outermost one deletes temporaries,
// since an inner loop runs inside a handler that may still hold some.
void AfxLoopIdle();
