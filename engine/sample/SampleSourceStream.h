#pragma once
#include <juce_core/juce_core.h>

/** A sample file as a format reader reads it, noting when the reader asked for bytes past the
    end: a decoder does so only once it has used up everything the file holds, so whatever it
    delivers after that is the silence readers pad with, not the file's sound.

    It also hands out bytes only within an allowance: a decoder that searches for frames which are
    not there (a FLAC or Ogg decoder in gigabytes of zeros) meets what looks like the end of the
    file after a bounded amount, rather than reading the whole file. */
class SampleSourceStream : public juce::InputStream
{
public:
    explicit SampleSourceStream (const juce::File& file) : in (file) {}

    bool failedToOpen() const noexcept { return in.failedToOpen(); }

    /** True once a read or an end check found nothing left since the last `clearRanDry`. */
    bool ranDry() const noexcept { return dry; }
    void clearRanDry() noexcept { dry = false; }

    /** From now on at most `numBytes` more are read; past them the file seems to end. */
    void allowBytes (juce::int64 numBytes) noexcept { allowance = juce::jmax ((juce::int64) 0, numBytes); }

    juce::int64 getTotalLength() override { return in.getTotalLength(); }
    juce::int64 getPosition() override { return in.getPosition(); }
    bool setPosition (juce::int64 newPosition) override { return in.setPosition (newPosition); }

    bool isExhausted() override
    {
        const auto exhausted = allowance <= 0 || in.isExhausted();
        dry = dry || exhausted;
        return exhausted;
    }

    int read (void* destBuffer, int maxBytesToRead) override
    {
        const auto wanted = (int) juce::jmin ((juce::int64) juce::jmax (0, maxBytesToRead), allowance);
        const auto got = wanted > 0 ? in.read (destBuffer, wanted) : 0;
        allowance -= juce::jmax (0, got);
        dry = dry || (got <= 0 && maxBytesToRead > 0);
        return got;
    }

private:
    juce::FileInputStream in;
    juce::int64 allowance = std::numeric_limits<juce::int64>::max();
    bool dry = false;

    JUCE_DECLARE_NON_COPYABLE (SampleSourceStream)
};
