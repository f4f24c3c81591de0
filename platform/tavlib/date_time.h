// The current date and time, to the millisecond.

#pragma once

#include "win32/system.h"

namespace Tavlib301 {

struct STimeZone {
    enum Zone { TZ_Local };
};

class SDateTime {
public:
    static SDateTime GetCurrentDateTime() noexcept {
        SDateTime now;
        GetLocalTime(&now.m_local);
        return now;
    }

    WORD GetYear(STimeZone::Zone) const noexcept { return m_local.wYear; }
    WORD GetMonth(STimeZone::Zone) const noexcept { return m_local.wMonth; }
    WORD GetDay(STimeZone::Zone) const noexcept { return m_local.wDay; }
    WORD GetHour(STimeZone::Zone) const noexcept { return m_local.wHour; }
    WORD GetMinute(STimeZone::Zone) const noexcept { return m_local.wMinute; }
    WORD GetSecond(STimeZone::Zone) const noexcept { return m_local.wSecond; }
    WORD GetMillisecond(STimeZone::Zone) const noexcept { return m_local.wMilliseconds; }

private:
    SYSTEMTIME m_local{};
};

}  // namespace Tavlib301
