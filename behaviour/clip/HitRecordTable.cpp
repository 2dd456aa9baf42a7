/*
 * Decides by linear search over the stored records whether a hit counts, and writes the record in
 * the same call when it does.
 */
#include "behaviour/clip/HitRecordTable.h"

HitRecordTable::Record* HitRecordTable::find(const SceneObject* target) {
    for (Record& r : m_records)
        if (r.target.get() == target) return &r;
    return nullptr;
}

const HitRecordTable::Record* HitRecordTable::Find(const SceneObject* target) const {
    // A destroyed target reads as null, so a null query would match its leftover record.
    if (!target) return nullptr;
    for (const Record& r : m_records)
        if (r.target.get() == target) return &r;
    return nullptr;
}

bool HitRecordTable::TryHit(SceneObject* target, int frame, int maxCount, int minInterval) {
    if (!target) return false;
    Record* r = find(target);
    if (!r) {
        m_records.push_back({target, 1, frame});
        return true;
    }
    // With maxCount 3 and minInterval 5, a first hit in frame 10 refuses frame 14 and accepts
    // frame 15.
    if (r->count >= maxCount || frame < r->frame + minInterval) return false;
    ++r->count;
    r->frame = frame;
    return true;
}

bool HitRecordTable::TryHitOncePerFrame(SceneObject* target, int frame, int maxCount, int& lastHitFrame) {
    if (!target) return false;
    Record* r = find(target);
    if (!r) {
        m_records.push_back({target, 1, frame});
        lastHitFrame = frame;
        return true;
    }
    if (r->count >= maxCount || lastHitFrame == frame) return false;
    ++r->count;
    r->frame = frame;
    lastHitFrame = frame;
    return true;
}
