#pragma once
#include <juce_core/juce_core.h>

/** A sample file as a format reader reads it, noting when the reader asked for bytes past the
    end: a decoder does so only once it has used up everything the file holds, so whatever it
    delivers after that is the silence readers pad with, not the file's sound. */
class SampleSourceStream : public juce::InputStream
{
public:
    explicit SampleSourceStream (const juce::File& file) : in (file) {}

    bool failedToOpen() const noexcept { return in.failedToOpen(); }

    /** True once a read or an end check found nothing left since the last `clearRanDry`. */
    bool ranDry() const noexcept { return dry; }
    void clearRanDry() noexcept { dry = false; }

    juce::int64 getTotalLength() override { return in.getTotalLength(); }
    juce::int64 getPosition() override { return in.getPosition(); }
    bool setPosition (juce::int64 newPosition) override { return in.setPosition (newPosition); }

    bool isExhausted() override
    {
        const auto exhausted = in.isExhausted();
        dry = dry || exhausted;
        return exhausted;
    }

    int read (void* destBuffer, int maxBytesToRead) override
    {
        const auto got = in.read (destBuffer, maxBytesToRead);
        dry = dry || (got <= 0 && maxBytesToRead > 0);
        return got;
    }

private:
    juce::FileInputStream in;
    bool dry = false;

    JUCE_DECLARE_NON_COPYABLE (SampleSourceStream)
};
