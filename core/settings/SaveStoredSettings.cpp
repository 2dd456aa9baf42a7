/*
 * Flushes the stored settings and counts the failures in a row in one shared record, which a
 * successful flush or a service reset clears.
 */
#include "core/settings/SaveStoredSettings.h"

#include "core/display/SaveNotice.h"
#include "engine/app/Services.h"
#include "engine/base/Log.h"
#include "engine/settings/Settings.h"

namespace {
struct Count {
    int failed = 0;
    bool told = false;
};
Count& count() {
    static Count c;
    return c;
}
} // namespace

bool SaveStoredSettings() {
    Count& c = count();
    if (eng::Settings::flush()) {
        c = {};
        return true;
    }
    ++c.failed;
    // told is set only once a notice was there to show it, so without one the next failure tries
    // again.
    if (c.failed >= StoredSettingsSave::failedSavesToTell && !c.told) {
        if (SaveNotice* notice = SaveNotice::Instance()) {
            eng::logError("{} saves in a row failed; the player is told", c.failed);
            notice->ShowSaveFailure();
            c.told = true;
        }
    }
    return false;
}

int StoredSettingsSave::FailedInARow() { return count().failed; }

ENG_SERVICE_RESET(SaveStoredSettings, [] { count() = {}; })
