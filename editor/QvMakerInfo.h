#pragma once

// The maker's addresses and the About text's first line, kept in one place.
namespace qv::maker
{
    constexpr const char* webSite       = "https://quorvane.com/";
    constexpr const char* manualPage    = "https://quorvane.com/qv-trenzo/manual";
    constexpr const char* contactPage   = "https://quorvane.com/contact";
    constexpr const char* aboutHeadline = "QV-Trenzo by Quorvane, 2025-2026";
}
