#pragma once
#include <cstddef>
#include <string_view>

/** A run of `count` parameters that share an ID prefix, a range and a default. Members of a run
    are numbered from 1 after the prefix ("grid_slicestep1"); a count of 1 is a single parameter
    whose ID is the prefix itself. */
struct QvParamFamily
{
    const char* idPrefix;
    const char* title;
    int count;
    float start, end, interval, defaultValue;

    /** The top of a range that counts `count` choices from 0. */
    static constexpr float last (int count) noexcept { return (float) (count - 1); }

    /** The member (0-based) that `id` names, or -1. Only the IDs the family makes count: no
        leading zero, no number outside 1..count. */
    constexpr int memberOf (std::string_view id) const noexcept
    {
        const std::string_view prefix (idPrefix);

        if (id.substr (0, prefix.size()) != prefix)
            return -1;

        const auto number = id.substr (prefix.size());

        if (count == 1)
            return number.empty() ? 0 : -1;

        if (number.empty() || number.size() > 3 || number[0] == '0')
            return -1;

        int n = 0;
        for (const auto c : number)
        {
            if (c < '0' || c > '9')
                return -1;

            n = n * 10 + (c - '0');
        }

        return n <= count ? n - 1 : -1;
    }

    /** How many parameters a table of families makes. */
    template <std::size_t N>
    static constexpr int total (const QvParamFamily (&families)[N]) noexcept
    {
        int sum = 0;
        for (const auto& family : families)
            sum += family.count;
        return sum;
    }

    /** The index of the first parameter of the family with this ID prefix, or -1. */
    template <std::size_t N>
    static constexpr int firstIndexIn (const QvParamFamily (&families)[N], std::string_view idPrefix) noexcept
    {
        int first = 0;
        for (const auto& family : families)
        {
            if (idPrefix == family.idPrefix)
                return first;

            first += family.count;
        }

        return -1;
    }

    /** The index of the parameter `id` in a table of families laid out in order, or -1. */
    template <std::size_t N>
    static constexpr int indexIn (const QvParamFamily (&families)[N], std::string_view id) noexcept
    {
        int first = 0;
        for (const auto& family : families)
        {
            if (const auto member = family.memberOf (id); member >= 0)
                return first + member;

            first += family.count;
        }

        return -1;
    }
};
