/*
 * Keeps one state per thread and clears or counts that thread's temporary maps through it.
 */
#include "framework/handlemap.h"

AfxThreadState& AfxGetThreadState() {
    thread_local AfxThreadState state;
    return state;
}

void AfxDeleteTempMaps() {
    for (auto& map : AfxGetThreadState().tempMaps) map.clear();
}

size_t AfxTempObjectCount() {
    size_t n = 0;
    for (auto& map : AfxGetThreadState().tempMaps) n += map.count();
    return n;
}

void AfxLoopIdle() {
    // Depth 0, outside any framework loop, clears too.
    if (AfxGetThreadState().loopDepth <= 1)
        AfxDeleteTempMaps();
}
