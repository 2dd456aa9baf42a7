#pragma once

// The working state of one clip configuration in one window of one running behaviour. The
// configuration asset is shared by every avatar that runs it; what a window changes while it
// is open lives here, so two avatars (or two windows) using the same asset never disturb each
// other. Kinds that keep more state derive from it.
class BehaviorClipState {
public:
    virtual ~BehaviorClipState() = default;
    // The window's span, written at every window start.
    float begin = 0.f;
    float duration = 0.f;
    bool ifClipOver = false;
};
