// Orvanta::IAudioFileCreator: how plug-ins create and write audio files. The
// host makes one through its host classes by the interface's identifier; the
// plug-in sets a path and the format, then writes through the accessor of
// createWriter. Used by one thread at a time.
#pragma once

#include "base/funknown.h"

namespace Orvanta {

class IAudioStreamAccessor;

class IAudioFileCreator : public FUnknown {
public:
    static constexpr FUID iid{0xA03CBE81, 0xE5DB473E, 0xA9082368, 0x6A34D4BF};

    // [owner] The number of audio formats the host knows.
    virtual int32 getFileTypeCount() = 0;
    // [owner] The name of format index into buffer of size bytes; false out
    // of range, without a type, or when the name does not fit.
    virtual bool getFileTypeName(int32 index, char* buffer, int32 size) = 0;
    // [owner] The file's path, given as a host path object; false for any other object.
    virtual bool setPathObject(FUnknown* path) = 0;
    virtual bool setSampleFormat(int32 format) = 0;
    virtual bool setSampleSize(int32 bits) = 0;
    virtual bool setChannelCount(int32 channels) = 0;
    virtual bool setSampleRate(float rate) = 0;
    // [owner] A new accessor writing the new file, one reference for the
    // caller; null when the file cannot be created.
    virtual IAudioStreamAccessor* createWriter() = 0;

protected:
    ~IAudioFileCreator() = default;
};

}  // namespace Orvanta
